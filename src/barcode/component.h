// The barcode component: everything that describes one symbol (text,
// symbology, colours, angle, options, parameters, error information), the
// encoding dispatch and its result, the module matrix of matrix symbologies.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "barcode/errors.h"
#include "barcode/params.h"
#include "platform/colour.h"
#include "qr/matrix.h"

namespace liveqr {

// Stored in one byte; the ordinals are part of the stored settings.
enum TBarcodeSymbology : std::uint8_t {
  bcNone,
  bcEan8,
  bcEan13,
  bcCodabar,
  bcCode39Standard,
  bcCode39Full,
  bcCode93Standard,
  bcCode93Full,
  bcCode128,
  bcABCCodabar,
  bc25Datalogic,
  bc25Interleaved,
  bc25Matrix,
  bc25Industrial,
  bc25IATA,
  bc25Invert,
  bcITF,
  bcISBN,
  bcISSN,
  bcISMN,
  bcUPCA,
  bcUPCE0,
  bcUPCE1,
  bcUPCShipping,
  bcSCC14,
  bcJAN8,
  bcJAN13,
  bcMSIPlessey,
  bcPostNet,
  bcPlanet,
  bcRoyalMail,
  bc4State,
  bcDutch4StatePostal,
  bcSwissPostal,
  bcSingapore4StatePostalCode,
  bcPostBar,
  bcPostbarCPC4State,
  bcOPC,
  bcUccEan128,
  bc25Coop,
  bcCode11,
  bcPZN,
  bcPDF417,
  bcCodablockF,
  bcSSCC,
  bcSISAC,
  bcCode16K,
  bcCodabarMonarch,
  bcFim,
  bcTelepen,
  bcIntelligentMail,
  bcAustraliaPost,
  bcDataMatrix,
  bcQRCode,
  bcAztec,
};

constexpr int kBarcodeSymbologyCount = bcAztec + 1;  // 55

// The enumerated name, "bcQRCode" for bcQRCode.
const char* SymbologyName(TBarcodeSymbology symbology);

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
using TNotifyEvent = std::function<void(TBarcodeComponent* sender)>;

class TBarcodeComponent {
 public:
  // Options 0x1FF, white background, black lines, EAN-13 with its sample
  // text, angle 0; no notification fires.
  TBarcodeComponent();
  virtual ~TBarcodeComponent() = default;
  TBarcodeComponent(const TBarcodeComponent&) = delete;
  TBarcodeComponent& operator=(const TBarcodeComponent&) = delete;

  // Writes of an equal value do nothing; every effective write calls Changed.
  const std::string& GetBarCode() const { return FBarCode; }
  // Then OnChangeBarCode.
  void SetBarCode(const std::string& value);
  TBarcodeSymbology GetBarcodeSymbology() const { return FBarcodeSymbology; }
  // bcCodablockF and bcCode16K are ignored. Otherwise the text becomes the
  // new symbology's sample value, then OnChangeTypCode, then Changed.
  void SetBarcodeSymbology(TBarcodeSymbology value);
  TColor GetBackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(TColor value);
  TColor GetLinesColor() const { return FLinesColor; }
  void SetLinesColor(TColor value);
  TBarcodeOptions GetOptions() const { return FOptions; }
  void SetOptions(TBarcodeOptions value);
  // Degrees; stored as (value div 90 * 90) mod 360 with truncating division,
  // so 45 becomes 0, 450 becomes 90 and -450 becomes -90.
  std::int32_t GetAngle() const { return FAngle; }
  void SetAngle(std::int32_t value);

  // Writing a sub-object copies the given settings into the owned one.
  TParams& GetParams() { return FParams; }
  const TParams& GetParams() const { return FParams; }
  void SetParams(const TParams& value) { FParams.Assign(value); }
  TBarcodeError& GetErrorInfo() { return FErrorInfo; }
  const TBarcodeError& GetErrorInfo() const { return FErrorInfo; }
  void SetErrorInfo(const TBarcodeError& value) { FErrorInfo.Assign(value); }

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

  // Encodes text for the current symbology, refills Lines and, for QR Code,
  // the matrix; gives back the encoded pattern (empty for QR Code). Raises
  // BarcodeException; nothing is cached.
  std::string Encode(const std::string& text);

  // Store the error in ErrorInfo and raise it as BarcodeException.
  [[noreturn]] void RaiseError(TBarcodeErrorCode code, std::int32_t idx,
                               const std::string& errorChar, std::int32_t helpIndex);
  [[noreturn]] void RaiseErrorRecord(const TErrRecord& record);

  // A setting changed: fires OnUpdate.
  void Changed();

 protected:
  virtual void DoUpdate();
  // An empty text raises erEmptyCode; then every character must be in the
  // symbology's character set.
  void CheckBarcode(const std::string& text);
  // Raises erCharOutOfSet at the first character (1-based) not in charset; an
  // empty charset takes every character.
  void CheckCharset(const std::string& text, const std::string& charset);

 private:
  TBarcodeError FErrorInfo;
  std::vector<std::string> FLines;
  TMatrix FMatrix;
  TParams FParams;
  TNotifyEvent FOnChangeTypCode;
  TNotifyEvent FOnChangeBarCode;
  TNotifyEvent FOnUpdate;
  TBarcodeOptions FOptions{0x1FF};
  TColor FBackgroundColor = clWhite;
  std::string FBarCode = "9771210107001";
  TBarcodeSymbology FBarcodeSymbology = bcEan13;
  TColor FLinesColor = clBlack;
  std::int32_t FAngle = 0;
};

}  // namespace liveqr
