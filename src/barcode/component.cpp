#include "barcode/component.h"

#include <array>
#include <utility>

#include "barcode/settings.h"
#include "qr/encoder.h"

namespace liveqr {

namespace {

constexpr std::array<const char*, kBarcodeSymbologyCount> kSymbologyNames = {
    "bcNone",
    "bcEan8",
    "bcEan13",
    "bcCodabar",
    "bcCode39Standard",
    "bcCode39Full",
    "bcCode93Standard",
    "bcCode93Full",
    "bcCode128",
    "bcABCCodabar",
    "bc25Datalogic",
    "bc25Interleaved",
    "bc25Matrix",
    "bc25Industrial",
    "bc25IATA",
    "bc25Invert",
    "bcITF",
    "bcISBN",
    "bcISSN",
    "bcISMN",
    "bcUPCA",
    "bcUPCE0",
    "bcUPCE1",
    "bcUPCShipping",
    "bcSCC14",
    "bcJAN8",
    "bcJAN13",
    "bcMSIPlessey",
    "bcPostNet",
    "bcPlanet",
    "bcRoyalMail",
    "bc4State",
    "bcDutch4StatePostal",
    "bcSwissPostal",
    "bcSingapore4StatePostalCode",
    "bcPostBar",
    "bcPostbarCPC4State",
    "bcOPC",
    "bcUccEan128",
    "bc25Coop",
    "bcCode11",
    "bcPZN",
    "bcPDF417",
    "bcCodablockF",
    "bcSSCC",
    "bcSISAC",
    "bcCode16K",
    "bcCodabarMonarch",
    "bcFim",
    "bcTelepen",
    "bcIntelligentMail",
    "bcAustraliaPost",
    "bcDataMatrix",
    "bcQRCode",
    "bcAztec",
};

// The text a symbology starts with when it is selected.
const char* SampleValue(TBarcodeSymbology symbology) {
  switch (symbology) {
    case bcQRCode:
      return "https://www.liveqr.example/qrcode/ - QR codes for every page";
    case bcEan13:
    case bcJAN13:
      return "9771210107001";
    default:
      return "0123456789";
  }
}

}  // namespace

const char* SymbologyName(TBarcodeSymbology symbology) {
  return symbology < kSymbologyNames.size() ? kSymbologyNames[symbology] : "";
}

TBarcodeComponent::TBarcodeComponent() : FErrorInfo(this), FParams(this) {}

void TBarcodeComponent::SetBarCode(const std::string& value) {
  if (value == FBarCode) return;
  FBarCode = value;
  Changed();
  if (FOnChangeBarCode) FOnChangeBarCode(this);
}

void TBarcodeComponent::SetBarcodeSymbology(TBarcodeSymbology value) {
  if (value == FBarcodeSymbology || value == bcCodablockF || value == bcCode16K) return;
  FBarcodeSymbology = value;
  SetBarCode(SampleValue(value));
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
  FAngle = value / 90 * 90 % 360;
  Changed();
}

std::string TBarcodeComponent::Encode(const std::string& text) {
  FLines.clear();
  CheckBarcode(text);
  std::string result;
  if (FBarcodeSymbology == bcQRCode) {
    EncodeQRCode(*this);
  } else {
    // The encoders of the other symbologies are not part of this library.
    RaiseError(erNotSupported, 0, "", 0);
  }
  FLines.push_back(result);
  return result;
}

void TBarcodeComponent::RaiseError(TBarcodeErrorCode code, std::int32_t idx,
                                   const std::string& errorChar, std::int32_t helpIndex) {
  FErrorInfo.SetError(code, idx, errorChar, helpIndex);
}

void TBarcodeComponent::RaiseErrorRecord(const TErrRecord& record) {
  FErrorInfo.SetErrorRecord(record);
}

void TBarcodeComponent::Changed() {
  DoUpdate();
}

void TBarcodeComponent::DoUpdate() {
  if (FOnUpdate) FOnUpdate(this);
}

void TBarcodeComponent::CheckBarcode(const std::string& text) {
  if (text.empty()) RaiseError(erEmptyCode, 0, "", 0);
  CheckCharset(text, "");
}

void TBarcodeComponent::CheckCharset(const std::string& text, const std::string& charset) {
  if (charset.empty()) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (charset.find(text[i]) == std::string::npos) {
      RaiseError(erCharOutOfSet, static_cast<std::int32_t>(i + 1), std::string(1, text[i]), 0);
    }
  }
}

}  // namespace liveqr
