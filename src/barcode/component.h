// The barcode component: everything that describes one symbol (text,
// symbology, colours, angle, options, captions, quiet zone, parameters, error
// information), the encoding dispatch and its result, the module matrix of
// matrix symbologies, and the paint of the symbol into any rectangle of any
// canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "barcode/caption.h"
#include "barcode/errors.h"
#include "barcode/horz_lines.h"
#include "barcode/ibarcode.h"
#include "barcode/params.h"
#include "barcode/quiet_zone.h"
#include "barcode/symbology_info.h"
#include "platform/base/colour.h"
#include "platform/base/geometry.h"
#include "qr/matrix.h"

namespace liveqr {

// Option n is bit n of the option set.
enum TBarcodeOption : std::uint8_t {
  boTransparent,
  boSecurity,
  boStartStopLines,
  boAddOnUp,
  boEnableEditor,
  boAutoSize,
  boAutoHint,
  boAutoCheckDigit,
  boEditorAfterCreate,
  boFlipVertical,
  boFlipHorizontal,
  boReflectanceReversal,
  boPaintIfSmall,
  boAddLeadingZero,
  boAutoSecurity,
  boHideIfEmpty,
  boHideIfException,
};

constexpr int kBarcodeOptionCount = boHideIfException + 1;  // 17

// A set of TBarcodeOption, held as a 32-bit bit set.
class TBarcodeOptions {
 public:
  constexpr TBarcodeOptions() = default;
  constexpr explicit TBarcodeOptions(std::uint32_t bits) : FBits(bits) {}
  constexpr TBarcodeOptions(std::initializer_list<TBarcodeOption> options) {
    for (TBarcodeOption option : options) FBits |= Bit(option);
  }

  constexpr std::uint32_t Bits() const { return FBits; }
  constexpr bool Contains(TBarcodeOption option) const { return (FBits & Bit(option)) != 0; }
  constexpr TBarcodeOptions With(TBarcodeOption option) const {
    return TBarcodeOptions(FBits | Bit(option));
  }
  constexpr TBarcodeOptions Without(TBarcodeOption option) const {
    return TBarcodeOptions(FBits & ~Bit(option));
  }

  friend constexpr bool operator==(TBarcodeOptions a, TBarcodeOptions b) {
    return a.FBits == b.FBits;
  }
  friend constexpr bool operator!=(TBarcodeOptions a, TBarcodeOptions b) { return !(a == b); }

 private:
  static constexpr std::uint32_t Bit(TBarcodeOption option) { return std::uint32_t{1} << option; }

  std::uint32_t FBits = 0;
};

class TBarcodeComponent;
class TCanvas;
using TNotifyEvent = std::function<void(TBarcodeComponent* sender)>;

// An object that refers to a component it does not own and must forget it
// when the component is destroyed.
class IFreeNotification {
 public:
  virtual void Notification(TBarcodeComponent* destroyed) = 0;

 protected:
  ~IFreeNotification() = default;
};

class TBarcodeComponent : public IBarcode {
 public:
  // Options 0x1FF, white background, black lines, EAN-13 with its sample
  // text, angle 0, default captions, hidden quiet zone, no lines; no
  // notification fires.
  TBarcodeComponent();
  // Tells every registered client that the component goes.
  virtual ~TBarcodeComponent();
  TBarcodeComponent(const TBarcodeComponent&) = delete;
  TBarcodeComponent& operator=(const TBarcodeComponent&) = delete;

  // Copies every setting (the fields without events, sample values or check
  // digits; the settings objects through their Assign), then notifies once.
  virtual void Assign(const TBarcodeComponent& source);
  // Like Assign, but keeps this component's error information and horizontal
  // lines; notifies once. Nothing for a null source.
  virtual void CopyFrom(const TBarcodeComponent* source);

  std::string GetAbout() const override;
  TBarcodeComponent* GetBarcodeComponent() override { return this; }

  // Writes of an equal value do nothing; every effective write calls Changed.
  const std::string& GetBarCode() const override { return FBarCode; }
  // EAN-13 completes a twelve-digit text with its check digit when
  // boAutoCheckDigit is set. Then Changed, then OnChangeBarCode.
  void SetBarCode(const std::string& value) override;
  TBarcodeSymbology GetBarcodeSymbology() const override { return FBarcodeSymbology; }
  // bcCodablockF and bcCode16K are ignored. Otherwise the text becomes the
  // new symbology's sample value, then OnChangeTypCode, then Changed.
  void SetBarcodeSymbology(TBarcodeSymbology value) override;
  TColor GetBackgroundColor() const override { return FBackgroundColor; }
  void SetBackgroundColor(TColor value) override;
  TColor GetLinesColor() const override { return FLinesColor; }
  void SetLinesColor(TColor value) override;
  TBarcodeOptions GetOptions() const override { return FOptions; }
  void SetOptions(TBarcodeOptions value) override;
  // Degrees; stored as (value div 90 * 90) mod 360 with truncating division,
  // so 45 becomes 0, 450 becomes 90 and -450 becomes -90.
  std::int32_t GetAngle() const override { return FAngle; }
  void SetAngle(std::int32_t value) override;

  // Writing a settings object copies the given settings into the owned one.
  TParams& GetParams() override { return FParams; }
  const TParams& GetParams() const { return FParams; }
  void SetParams(const TParams& value) override { FParams.Assign(value); }
  TBarcodeError& GetErrorInfo() override { return FErrorInfo; }
  const TBarcodeError& GetErrorInfo() const { return FErrorInfo; }
  void SetErrorInfo(const TBarcodeError& value) override { FErrorInfo.Assign(value); }
  TBarcodeCaption& GetCaptionUpper() override { return FCaptionUpper; }
  const TBarcodeCaption& GetCaptionUpper() const { return FCaptionUpper; }
  void SetCaptionUpper(const TBarcodeCaption& value) override { FCaptionUpper.Assign(value); }
  TBarcodeCaption& GetCaptionBottom() override { return FCaptionBottom; }
  const TBarcodeCaption& GetCaptionBottom() const { return FCaptionBottom; }
  void SetCaptionBottom(const TBarcodeCaption& value) override { FCaptionBottom.Assign(value); }
  TBarcodeCaption& GetCaptionHuman() override { return FCaptionHuman; }
  const TBarcodeCaption& GetCaptionHuman() const { return FCaptionHuman; }
  void SetCaptionHuman(const TBarcodeCaption& value) override { FCaptionHuman.Assign(value); }
  TQuietZone& GetQuietZone() override { return FQuietZone; }
  const TQuietZone& GetQuietZone() const { return FQuietZone; }
  void SetQuietZone(const TQuietZone& value) override { FQuietZone.Assign(value); }
  THorzLines& GetHorzLines() override { return FHorzLines; }
  const THorzLines& GetHorzLines() const { return FHorzLines; }
  void SetHorzLines(const THorzLines& value) override { FHorzLines.Assign(value); }

  TMatrix& GetMatrix() { return FMatrix; }
  const TMatrix& GetMatrix() const { return FMatrix; }
  // The encoded lines of the last Encode; for QR Code one empty line.
  const std::vector<std::string>& GetLines() const { return FLines; }

  const TNotifyEvent& GetOnChangeTypCode() const { return FOnChangeTypCode; }
  void SetOnChangeTypCode(TNotifyEvent handler) { FOnChangeTypCode = std::move(handler); }
  const TNotifyEvent& GetOnChangeBarCode() const { return FOnChangeBarCode; }
  void SetOnChangeBarCode(TNotifyEvent handler) { FOnChangeBarCode = std::move(handler); }
  const TNotifyEvent& GetOnUpdate() const { return FOnUpdate; }
  void SetOnUpdate(TNotifyEvent handler) { FOnUpdate = std::move(handler); }

  // Encodes text (not necessarily BarCode) with the current symbology and
  // settings, refills Lines and, for QR Code, the matrix; gives back the
  // encoded pattern (empty for QR Code). Raises BarcodeException; nothing is
  // cached.
  std::string Encode(const std::string& text);
  // How many times Encode ran on this component (every paint and MinWidth
  // encodes), for tests that count the encodings behind a file.
  std::uint64_t GetEncodeCount() const { return FEncodeCount; }
  // The natural width of the symbol in device units: the length of the first
  // encoded line (0 for QR Code, 95 for EAN-13), 100 when encoding gives no
  // line. Encodes BarCode and lets its errors pass.
  std::int32_t MinWidth();
  // The information record of the current symbology.
  void GetBarcodeInfo(TBarCodeInfo& info) const;

  // Paints the symbol with its captions and quiet zone into rect and hands a
  // barcode error to the error information, whose mode decides what is shown
  // or raised. The canvas's brush, font and pen are restored afterwards.
  void PaintBarcode(TCanvas& canvas, const TRect& rect);
  // The paint itself, without error handling and without restoring the
  // canvas: raises BarcodeException on any error.
  void PaintSymbol(TCanvas& canvas, const TRect& rect);
  // After a paint: raises the error it met, which the error display mode
  // showed or hid, as BarcodeException; nothing when the symbol was painted.
  // A picture taken of the symbol (a saved file, a copy) ends with this: a
  // symbol that cannot be encoded gives none.
  void RaisePaintError() const;

  // Store the error in ErrorInfo and raise it as BarcodeException.
  [[noreturn]] void RaiseError(TBarcodeErrorCode code, std::int32_t idx,
                               const std::string& errorChar, std::int32_t helpIndex);
  [[noreturn]] void RaiseErrorRecord(const TErrRecord& record);

  // A setting changed: fires OnUpdate (not while a copy runs).
  void Changed();

  // Registers client for the destruction notice; each client once.
  void FreeNotification(IFreeNotification* client);
  void RemoveFreeNotification(IFreeNotification* client);

 protected:
  virtual void DoUpdate();
  // An empty text raises erEmptyCode; then every character must be in the
  // symbology's character set.
  void CheckBarcode(const std::string& text);
  // Raises erCharOutOfSet at the first character (1-based) not in charset; an
  // empty charset takes every character.
  void CheckCharset(const std::string& text, const std::string& charset);

 private:
  class TUpdateHold;
  // Every setting; CopySettings leaves out the error information and lines.
  void AssignSettings(const TBarcodeComponent& source);
  void CopySettings(const TBarcodeComponent& source);

  // Construction order: error information, lines, matrix, captions, lines
  // pen, quiet zone, parameters.
  TBarcodeError FErrorInfo;
  std::vector<std::string> FLines;
  TMatrix FMatrix;
  TBarcodeCaption FCaptionUpper;
  TBarcodeCaption FCaptionBottom;
  TBarcodeCaption FCaptionHuman;
  THorzLines FHorzLines;
  TQuietZone FQuietZone;
  TParams FParams;
  TNotifyEvent FOnChangeTypCode;
  TNotifyEvent FOnChangeBarCode;
  TNotifyEvent FOnUpdate;
  std::uint64_t FEncodeCount = 0;
  std::vector<IFreeNotification*> FFreeNotifies;
  // The message of the error the last paint met; none when it painted.
  std::optional<std::string> FPaintError;
  TBarcodeOptions FOptions{0x1FF};
  TColor FBackgroundColor = clWhite;
  std::string FBarCode = "9771210107001";
  TBarcodeSymbology FBarcodeSymbology = bcEan13;
  TColor FLinesColor = clBlack;
  std::int32_t FAngle = 0;
  std::int32_t FUpdateHold = 0;
};

// Paints component into rect; nothing for a null component. The exporter's
// way to paint.
void DrawBarcode(TCanvas& canvas, const TRect& rect, TBarcodeComponent* component);

}  // namespace liveqr
