/*
 * Puts a barcode component on screen as a window control: the component holds the settings and
 * draws, while the control supplies the font, size, window and mouse handling. Most setters
 * compare, pass the value on and repaint, and a change inside the component comes back through its
 * update callback to the same repaint. Painting to the screen, a bitmap or a metafile takes one
 * path, PaintTo, which draws a barcode error in place of the symbol. The clipboard copies must
 * therefore ask for the recorded error after painting.
 */
#include "barcode/barcode_control.h"

#include "barcode/error_display.h"
#include "barcode/settings_editor.h"
#include "platform/base/exceptions.h"
#include "platform/base/same_text.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/metafile/metafile.h"
#include "platform/graphics/metafile/metafile_canvas.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialogs.h"

namespace liveqr {
namespace {

// The barcode control does not go on a report: such an owner is refused
// before anything is built.
TComponent* CheckOwner(TComponent* owner) {
  if (owner == nullptr) return owner;
  // The scan covers the components the owner holds directly. A null owner has none and is
  // accepted.
  for (const TComponent* component : owner->Components()) {
    if (SameText(component->ClassName(), "TQuickRep")) {
      ShowMessage("Please, not place non Quick report components on the TQuick report.");
      Abort();
    }
  }
  return owner;
}

}  // namespace

TCustomBarcode::TCustomBarcode(TComponent* owner)
    : TCustomControl(CheckOwner(owner)), FBarcodeComponent(std::make_unique<TBarcodeComponent>()) {
  // The callback captures this, so it must be detached before the control goes away, as the
  // destructor does.
  FBarcodeComponent->SetOnUpdate([this](TBarcodeComponent* sender) { ComponentUpdated(sender); });
  GetFont().SetName("Arial");
  GetFont().SetSize(16);
  SetHeight(80);
  SetWidth(2 * GetHeight());
  // The start size is 160 x 80, widened when the default barcode needs more than 160.
  const std::int32_t w = MinWidth();
  if (GetWidth() < w) SetWidth(w);
}

TCustomBarcode::~TCustomBarcode() {
  // The component goes before the window, so no paint can reach it half gone.
  FBarcodeComponent->SetOnUpdate(nullptr);
  FBarcodeComponent.reset();
}

void TCustomBarcode::CopySettings(const TCustomBarcode& source) {
  // The font belongs to the control and not to the component, so it has to be copied separately.
  FBarcodeComponent->Assign(*source.FBarcodeComponent);
  GetFont().Assign(source.GetFont());
  UpdateBarcode();
}

void TCustomBarcode::Assign(const TComponent& source) {
  // Another barcode control is copied here; any other source is left to the base class to accept
  // or refuse.
  if (const auto* barcode = dynamic_cast<const TCustomBarcode*>(&source)) {
    CopySettings(*barcode);
    return;
  }
  TCustomControl::Assign(source);
}

void TCustomBarcode::AssignBarcode(const TCustomBarcode* source) {
  if (source != nullptr) CopySettings(*source);
}

void TCustomBarcode::PaintTo(TCanvas& canvas, const TRect& rect) {
  TBarcodeError& error = FBarcodeComponent->GetErrorInfo();
  // The error is cleared before each paint, so what it holds afterwards concerns this paint alone.
  // RaisePaintError in the clipboard copies depends on that.
  error.Clear();
  try {
    FBarcodeComponent->PaintBarcode(canvas, rect);
  } catch (const BarcodeException&) {
    ProcessError(error, canvas, rect);
  }
}

void TCustomBarcode::CopyToClipboardBitmap() {
  TBitmap bitmap(GetWidth(), GetHeight());
  PaintTo(bitmap.GetCanvas(), GetClientRect());
  // PaintTo does not let a BarcodeException out, so without this call a picture of the error
  // message would replace the clipboard's contents.
  FBarcodeComponent->RaisePaintError();
  // The handle is asked for only if the window already exists, since asking could create it;
  // otherwise 0 is passed.
  CopyBitmapToClipboard(HandleAllocated() ? GetHandle() : 0, bitmap);
}

void TCustomBarcode::CopyToClipboardMetafile() {
  TMetafile metafile;
  metafile.SetHeight(GetHeight());
  metafile.SetWidth(GetWidth());
  {
    TMetafileCanvas canvas(metafile);  // its end closes the recording
    PaintTo(canvas, GetClientRect());
  }
  // Comes after the canvas's block has ended, so the metafile is complete before it is checked and
  // copied.
  FBarcodeComponent->RaisePaintError();
  CopyMetafileToClipboard(HandleAllocated() ? GetHandle() : 0, metafile);
}

void TCustomBarcode::Paint() {
  PaintTo(GetCanvas(), GetClientRect());
}

std::int32_t TCustomBarcode::MinWidth() {
  return FBarcodeComponent->MinWidth();
}

void TCustomBarcode::GetBarcodeInfo(TBarCodeInfo& info) const {
  FBarcodeComponent->GetBarcodeInfo(info);
}

void TCustomBarcode::UpdateHint(const std::optional<std::string>& extra) {
  if (!GetOptions().Contains(boAutoHint)) return;
  const TBarcodeSymbology symbology = GetBarcodeSymbology();
  SetHint(extra ? BarcodeHint(symbology, GetBarCode(), *extra)
                : BarcodeHint(symbology, GetBarCode()));
}

void TCustomBarcode::UpdateBarcode() {
  // Invalidate marks the control for painting and Update has it painted at once, so a new setting
  // shows before the setter returns.
  Invalidate();
  Update();
}

void TCustomBarcode::ComponentUpdated(TBarcodeComponent* sender) {
  (void)sender;
  UpdateBarcode();
}

bool TCustomBarcode::OpensEditorOnDblClick() const {
  // A handler set by the host takes precedence over the built-in editor, even with boEnableEditor
  // on.
  return !GetOnDblClick() && GetOptions().Contains(boEnableEditor);
}

void TCustomBarcode::DblClick() {
  if (OpensEditorOnDblClick()) {
    EditBarcodeSettings(*this, GetHandle());
    return;
  }
  TCustomControl::DblClick();
}

void TCustomBarcode::WndProc(TMessage& message) {
  // A posted request only marks the control; the painting waits for the next paint message, unlike
  // UpdateBarcode.
  if (message.Msg == WM_BARCODE_REPAINT) {
    Invalidate();
    return;
  }
  // Caught before the base class sees it, so the editor opens from here and the message does not
  // reach DblClick as well.
  if (message.Msg == WM_LBUTTONDBLCLK && OpensEditorOnDblClick()) {
    // The editor is modal, and the host may destroy this control before it
    // returns: then nothing of the control is touched on the way out, so the
    // mouse press the framework reports after a double click is reported
    // here, for a control still there.
    bool gone = false;
    EditBarcodeSettings(*this, GetHandle(), &gone);
    if (!gone) {
      // The low 16 bits hold x and the next 16 hold y, both signed: 0x0014000A is x 10, y 20, and
      // 0xFFFF in either half is -1, as can occur with a captured mouse.
      MouseDown(mbLeft, ssDouble, static_cast<std::int16_t>(message.LParam & 0xFFFF),
                static_cast<std::int16_t>((message.LParam >> 16) & 0xFFFF));
    }
    return;
  }
  TCustomControl::WndProc(message);
}

// --- Settings

std::string TCustomBarcode::GetAbout() const {
  return FBarcodeComponent->GetAbout();
}

TBarcodeOptions TCustomBarcode::GetOptions() const {
  return FBarcodeComponent->GetOptions();
}

void TCustomBarcode::SetOptions(TBarcodeOptions value) {
  if (value == GetOptions()) return;
  FBarcodeComponent->SetOptions(value);
  // Turning on automatic size only widens the control to the minimum; one that is already wider
  // keeps its width.
  if (value.Contains(boAutoSize)) {
    const std::int32_t w = MinWidth();
    if (GetWidth() < w) SetWidth(w);
  }
  UpdateBarcode();
}

TColor TCustomBarcode::GetBackgroundColor() const {
  return FBarcodeComponent->GetBackgroundColor();
}

void TCustomBarcode::SetBackgroundColor(TColor value) {
  if (value == GetBackgroundColor()) return;
  FBarcodeComponent->SetBackgroundColor(value);
  UpdateBarcode();
}

std::int32_t TCustomBarcode::GetAngle() const {
  return FBarcodeComponent->GetAngle();
}

void TCustomBarcode::SetAngle(std::int32_t value) {
  if (value == GetAngle()) return;
  FBarcodeComponent->SetAngle(value);
  UpdateBarcode();
}

const std::string& TCustomBarcode::GetBarCode() const {
  return FBarcodeComponent->GetBarCode();
}

void TCustomBarcode::SetBarCode(const std::string& value) {
  if (value == GetBarCode()) return;
  FBarcodeComponent->SetBarCode(value);
  // The hint contains the barcode's text, so it is rebuilt after the component has the new value.
  UpdateHint();
  UpdateBarcode();
}

TBarcodeSymbology TCustomBarcode::GetBarcodeSymbology() const {
  return FBarcodeComponent->GetBarcodeSymbology();
}

void TCustomBarcode::SetBarcodeSymbology(TBarcodeSymbology value) {
  // These two symbologies are refused before anything is stored, so the previous one stays in
  // force.
  if (value == bcCodablockF || value == bcCode16K) {
    ShowMessage("Sorry,not supported now.");
    return;
  }
  if (value == GetBarcodeSymbology()) return;
  FBarcodeComponent->SetBarcodeSymbology(value);
  UpdateBarcode();
}

TColor TCustomBarcode::GetLinesColor() const {
  return FBarcodeComponent->GetLinesColor();
}

void TCustomBarcode::SetLinesColor(TColor value) {
  if (value == GetLinesColor()) return;
  FBarcodeComponent->SetLinesColor(value);
  UpdateBarcode();
}

// Hands out the component's own object, so a change made through the reference passes no setter of
// this control. The same holds for the other getters below that return a reference.
TQuietZone& TCustomBarcode::GetQuietZone() {
  return FBarcodeComponent->GetQuietZone();
}
void TCustomBarcode::SetQuietZone(const TQuietZone& value) {
  // Unlike the setters above, this and the ones below neither compare nor repaint; a redraw
  // follows only if the component calls its update callback.
  FBarcodeComponent->SetQuietZone(value);
}
THorzLines& TCustomBarcode::GetHorzLines() {
  return FBarcodeComponent->GetHorzLines();
}
void TCustomBarcode::SetHorzLines(const THorzLines& value) {
  FBarcodeComponent->SetHorzLines(value);
}
TParams& TCustomBarcode::GetParams() {
  return FBarcodeComponent->GetParams();
}
void TCustomBarcode::SetParams(const TParams& value) {
  FBarcodeComponent->SetParams(value);
}
TBarcodeCaption& TCustomBarcode::GetCaptionUpper() {
  return FBarcodeComponent->GetCaptionUpper();
}
void TCustomBarcode::SetCaptionUpper(const TBarcodeCaption& value) {
  FBarcodeComponent->SetCaptionUpper(value);
}
TBarcodeCaption& TCustomBarcode::GetCaptionBottom() {
  return FBarcodeComponent->GetCaptionBottom();
}
void TCustomBarcode::SetCaptionBottom(const TBarcodeCaption& value) {
  FBarcodeComponent->SetCaptionBottom(value);
}
TBarcodeCaption& TCustomBarcode::GetCaptionHuman() {
  return FBarcodeComponent->GetCaptionHuman();
}
void TCustomBarcode::SetCaptionHuman(const TBarcodeCaption& value) {
  FBarcodeComponent->SetCaptionHuman(value);
}
TBarcodeError& TCustomBarcode::GetErrorInfo() {
  return FBarcodeComponent->GetErrorInfo();
}
void TCustomBarcode::SetErrorInfo(const TBarcodeError& value) {
  FBarcodeComponent->SetErrorInfo(value);
}

}  // namespace liveqr
