/*
 * Holds the settings of one symbol, encodes its text and paints the result. Setters and settings
 * objects report through Changed, which fires the update event unless a copy is running. A paint
 * runs from PaintBarcode into PaintSymbol, which encodes afresh, lays out captions and quiet zone
 * in an unrotated frame and hands the rest to the matrix or bar painter. Encode leaves its result
 * in FLines, and for QR Code in the matrix, so both describe the last text encoded. Errors travel
 * as BarcodeException up to PaintBarcode, which keeps the message for RaisePaintError.
 */
#include "barcode/component.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "barcode/ean13.h"
#include "barcode/error_display.h"
#include "barcode/matrix_paint.h"
#include "barcode/paint_helpers.h"
#include "barcode/qr_driver.h"
#include "barcode/settings.h"
#include "barcode/symbol_paint.h"
#include "platform/graphics/canvas.h"

namespace liveqr {

namespace {

// The unrotated frame in which captions, quiet zone and symbol are laid out:
// the drawing rectangle's width and height measured along the turned axes,
// centred on the drawing rectangle. For 90 and 270 degrees the two exchange.
TRect InnerRect(const TRect& rect, const TPoint& centre, std::int32_t angle) {
  // Solves for the two side lengths e and f from the tangent of the angle. At 0 degrees t is 0, so
  // e is the width and f the height. At 90 degrees t is huge but finite, t * d comes to the
  // height, and a 200 x 100 rectangle gives e = 100 and f = 200. At 45 degrees the divisor 1 - t *
  // t would vanish; SetAngle stores multiples of 90 only. Halving truncates, so an odd side of 101
  // yields 100.
  const long double width = RectWidth(rect);
  const long double height = RectHeight(rect);
  const long double pi = std::acos(-1.0L);
  const long double t = std::tan(angle * pi / 180.0L);
  const long double d = (width - height * t) / (1.0L - t * t);
  // nearbyint rounds halves to even in the default rounding mode.
  const auto e = static_cast<std::int32_t>(std::nearbyint(std::sqrt(d * d + (t * d) * (t * d))));
  const auto f = static_cast<std::int32_t>(
      std::nearbyint(std::sqrt((width - d) * (width - d) + (height - t * d) * (height - t * d))));
  return TRect{centre.X - e / 2, centre.Y - f / 2, centre.X + e / 2, centre.Y + f / 2};
}

}  // namespace

TBarcodeComponent::TBarcodeComponent()
    : FErrorInfo(this),
      FCaptionUpper(this, ckUpper),
      FCaptionBottom(this, ckBottom),
      FCaptionHuman(this, ckHuman),
      FQuietZone(this),
      FParams(this) {
  FHorzLines.SetOnChange([this] { Changed(); });
}

TBarcodeComponent::~TBarcodeComponent() {
  // A client may unregister while it is told, so the list is taken first.
  const std::vector<IFreeNotification*> clients = std::move(FFreeNotifies);
  for (IFreeNotification* client : clients) client->Notification(this);
}

void TBarcodeComponent::FreeNotification(IFreeNotification* client) {
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), client) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(client);
  }
}

void TBarcodeComponent::RemoveFreeNotification(IFreeNotification* client) {
  FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), client),
                      FFreeNotifies.end());
}

// Holds the component's notifications while a copy runs, so that the copy
// notifies once, at its end, however many settings objects it copies.
class TBarcodeComponent::TUpdateHold {
 public:
  explicit TUpdateHold(TBarcodeComponent& component) : FComponent(component) {
    ++FComponent.FUpdateHold;
  }
  // Also runs when a copy throws, so the component does not stay silent. A counter instead of a
  // flag lets holds nest.
  ~TUpdateHold() { --FComponent.FUpdateHold; }
  TUpdateHold(const TUpdateHold&) = delete;
  TUpdateHold& operator=(const TUpdateHold&) = delete;

 private:
  TBarcodeComponent& FComponent;
};

void TBarcodeComponent::Assign(const TBarcodeComponent& source) {
  {
    TUpdateHold hold(*this);
    AssignSettings(source);
  }
  // Must come after the hold has ended: Changed does not remember calls made during it.
  Changed();
}

void TBarcodeComponent::AssignSettings(const TBarcodeComponent& source) {
  CopySettings(source);
  FErrorInfo.Assign(source.FErrorInfo);
  FHorzLines.Assign(source.FHorzLines);
}

void TBarcodeComponent::CopyFrom(const TBarcodeComponent* source) {
  if (source == nullptr) return;
  {
    TUpdateHold hold(*this);
    CopySettings(*source);
  }
  Changed();
}

// The Assign calls below notify on their own, so callers take a TUpdateHold first.
void TBarcodeComponent::CopySettings(const TBarcodeComponent& source) {
  FBarcodeSymbology = source.FBarcodeSymbology;
  FBarCode = source.FBarCode;
  FAngle = source.FAngle;
  FBackgroundColor = source.FBackgroundColor;
  FLinesColor = source.FLinesColor;
  FOptions = source.FOptions;
  FCaptionUpper.Assign(source.FCaptionUpper);
  FCaptionBottom.Assign(source.FCaptionBottom);
  FCaptionHuman.Assign(source.FCaptionHuman);
  FQuietZone.Assign(source.FQuietZone);
  FParams.Assign(source.FParams);
}

std::string TBarcodeComponent::GetAbout() const {
  return "LiveQR barcode component: QR Code and Micro QR symbols";
}

void TBarcodeComponent::SetBarCode(const std::string& value) {
  if (value == FBarCode) return;
  FBarCode = value;
  // With the option set, "977121010700" is stored as "9771210107001". Texts of another length or
  // with other characters are stored as given.
  if (FBarcodeSymbology == bcEan13 && FOptions.Contains(boAutoCheckDigit) &&
      FBarCode.size() == 12 && FBarCode.find_first_not_of("0123456789") == std::string::npos) {
    FBarCode += Ean13CheckDigit(FBarCode);
  }
  Changed();
  if (FOnChangeBarCode) FOnChangeBarCode(this);
}

void TBarcodeComponent::SetBarcodeSymbology(TBarcodeSymbology value) {
  if (value == FBarcodeSymbology || value == bcCodablockF || value == bcCode16K) return;
  // Written before the text, so that SetBarCode applies the check digit rule of the new symbology
  // and handlers already see it. SetBarCode does nothing when the sample equals the current text;
  // the Changed at the end reports the switch in that case too.
  FBarcodeSymbology = value;
  SetBarCode(GetSymbologyInfo(value).SampleValue);
  if (FOnChangeTypCode) FOnChangeTypCode(this);
  Changed();
}

void TBarcodeComponent::SetBackgroundColor(TColor value) {
  if (ChangeSetting(FBackgroundColor, value)) Changed();
}

void TBarcodeComponent::SetLinesColor(TColor value) {
  if (ChangeSetting(FLinesColor, value)) Changed();
}

void TBarcodeComponent::SetOptions(TBarcodeOptions value) {
  if (ChangeSetting(FOptions, value)) Changed();
}

void TBarcodeComponent::SetAngle(std::int32_t value) {
  if (value == FAngle) return;
  // The division truncates towards zero and the remainder keeps the sign, so the stored angle is a
  // multiple of 90 from -270 to 270.
  FAngle = value / 90 * 90 % 360;
  Changed();
}

std::string TBarcodeComponent::Encode(const std::string& text) {
  ++FEncodeCount;
  // Cleared before the checks, so a text that fails leaves no lines of an earlier one. A
  // successful run adds exactly one line, which is empty for QR Code because its result goes into
  // the matrix.
  FLines.clear();
  CheckBarcode(text);
  std::string result;
  switch (FBarcodeSymbology) {
    case bcNone:
      break;
    case bcEan13:
      result = EncodeEan13(*this, text);
      break;
    case bcQRCode:
      EncodeQRCode(*this, text);
      break;
    default:
      RaiseError(erNotSupported, 0, "", 0);
  }
  FLines.push_back(result);
  return result;
}

std::int32_t TBarcodeComponent::MinWidth() {
  Encode(FBarCode);
  return FLines.empty() ? 100 : static_cast<std::int32_t>(FLines.front().size());
}

void TBarcodeComponent::GetBarcodeInfo(TBarCodeInfo& info) const {
  info = GetSymbologyInfo(FBarcodeSymbology);
}

void TBarcodeComponent::PaintBarcode(TCanvas& canvas, const TRect& rect) {
  FErrorInfo.Clear();
  FPaintError.reset();
  TCanvasStateGuard state(canvas);
  try {
    PaintSymbol(canvas, rect);
  } catch (const BarcodeException& e) {
    // Kept before ProcessError runs, because that may raise in turn. The canvas guard is still
    // active here, so what the error display changes is restored as well.
    FPaintError = e.what();
    ProcessError(FErrorInfo, canvas, rect);
  }
}

void TBarcodeComponent::RaisePaintError() const {
  if (FPaintError) throw BarcodeException(*FPaintError);
}

void TBarcodeComponent::PaintSymbol(TCanvas& canvas, const TRect& rect) {
  if (FBarCode.empty()) RaiseError(erEmptyCode, 0, "", 0);
  TBarCodeInfo info;
  GetBarcodeInfo(info);
  if (!info.Supported) RaiseError(erNotSupported, 0, "", 0);

  const TPoint centre = RectCenter(rect);
  if (FOptions.Contains(boTransparent)) {
    canvas.SetBkMode(TRANSPARENT);
  } else {
    const TColor light = SymbolColours(*this).Light;
    canvas.GetBrush().SetColor(light);
    canvas.GetBrush().SetStyle(bsSolid);
    canvas.GetPen().SetColor(light);
    FillRotatedRect(canvas, rect, centre, true, FAngle);
    canvas.SetBkMode(OPAQUE);
  }

  TRect inner = InnerRect(rect, centre, FAngle);
  // The background is already filled at this point, so a text that fails to encode leaves it on
  // the canvas.
  Encode(FBarCode);
  if (FLines.empty()) RaiseError(erErrorInBarCode, 0, "", 0);
  const std::string& pattern = FLines.front();
  // Leading spaces of the pattern move the left edge by one unit each. For an empty pattern the
  // search finds nothing, and min turns that into a shift of 0.
  inner.Left += static_cast<std::int32_t>(std::min(pattern.find_first_not_of(' '), pattern.size()));

  // The captions go first because they take their height off inner; the quiet zone and the symbol
  // get what remains. All parts turn about the centre of the full rectangle, not of the shrunken
  // one. The pattern refers into FLines, so nothing before PaintBars may encode again.
  FCaptionUpper.Paint(canvas, inner, centre, RectWidth(inner));
  FCaptionBottom.Paint(canvas, inner, centre, RectWidth(inner));
  FQuietZone.Paint(canvas, inner);

  switch (FBarcodeSymbology) {
    case bcNone:
      break;
    case bcQRCode:
    case bcDataMatrix:
      PaintMatrix(FMatrix, canvas, inner, centre, *this);
      break;
    default:
      PaintBars(canvas, inner, centre, *this, pattern);
  }
}

void TBarcodeComponent::RaiseError(TBarcodeErrorCode code, std::int32_t idx,
                                   const std::string& errorChar, std::int32_t helpIndex) {
  // SetError has to throw: this method is declared noreturn, and callers go on as if the line
  // after it cannot be reached.
  FErrorInfo.SetError(code, idx, errorChar, helpIndex);
}

void TBarcodeComponent::RaiseErrorRecord(const TErrRecord& record) {
  FErrorInfo.SetErrorRecord(record);
}

void TBarcodeComponent::Changed() {
  if (FUpdateHold == 0) DoUpdate();
}

void TBarcodeComponent::DoUpdate() {
  if (FOnUpdate) FOnUpdate(this);
}

void TBarcodeComponent::CheckBarcode(const std::string& text) {
  if (text.empty()) RaiseError(erEmptyCode, 0, "", 0);
  // QR Code allows any character: no set to build or look through.
  const char* charset = SymbologyCharset(FBarcodeSymbology);
  if (*charset != '\0') CheckCharset(text, charset);
}

void TBarcodeComponent::CheckCharset(const std::string& text, const std::string& charset) {
  if (charset.empty()) return;
  // Compares byte by byte. With a set of digits, "97A" fails at i = 2 and reports position 3 with
  // "A".
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (charset.find(text[i]) == std::string::npos) {
      RaiseError(erCharOutOfSet, static_cast<std::int32_t>(i + 1), std::string(1, text[i]), 0);
    }
  }
}

void DrawBarcode(TCanvas& canvas, const TRect& rect, TBarcodeComponent* component) {
  if (component == nullptr) return;
  const TRect copy = rect;
  // Barcode errors end in the component's error information; a caller that needs to know of them
  // calls RaisePaintError afterwards.
  component->PaintBarcode(canvas, copy);
}

}  // namespace liveqr
