// What the component knows about each symbology: its names, the kind of
// symbol it draws, the characters its text may hold and the sample text it
// starts with. One row per symbology, in the order of TBarcodeSymbology.
#pragma once

#include <cstdint>
#include <string>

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

enum TSymbolType : std::uint8_t {
  stUnknown,
  stLinear,
  stPostalCode,
  stStacked,
  stComposite,
  stMatrix,
  st3DCode,
  stColorCode,
};

struct TBarCodeInfo {
  bool Supported = false;   // painting an unsupported symbology raises erNotSupported
  std::string Name;         // display name, "QR Code"
  std::string OtherNames;   // alternative names, comma separated
  std::string SampleValue;  // the text a newly selected symbology starts with
  std::string Charset;      // characters allowed in the text; empty: any
  TSymbolType SymbologyType = stUnknown;
};

// The information record of a symbology; a value outside the enumeration
// gives an unsupported record with empty names.
TBarCodeInfo GetSymbologyInfo(TBarcodeSymbology symbology);

// "bcQRCode" for bcQRCode; empty outside the enumeration.
const char* SymbologyName(TBarcodeSymbology symbology);
// The record's Charset without building the record (every encoding checks
// its text against it); empty outside the enumeration.
const char* SymbologyCharset(TBarcodeSymbology symbology);
// "QR Code" for bcQRCode; empty outside the enumeration.
const char* SymbologyDisplayName(TBarcodeSymbology symbology);
// "stMatrix" for stMatrix.
const char* SymbolTypeName(TSymbolType type);

// The hint text of a barcode control showing value in symbology: one labelled
// line each for the display name, the enumerated name, the symbol type, the
// value and the character set (always left empty), lines ending in "\r\n".
std::string BarcodeHint(TBarcodeSymbology symbology, const std::string& value);
// The same block after extra and two line breaks.
std::string BarcodeHint(TBarcodeSymbology symbology, const std::string& value,
                        const std::string& extra);

}  // namespace liveqr
