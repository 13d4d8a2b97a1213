/*
 * Answers questions about a symbology from one constant table that is indexed directly by the
 * enumeration value. The lookups go through Row, which turns a value outside the table into a null
 * pointer, and each caller then returns its own empty result. A compile-time check keeps the table
 * in step with the enumeration, so no search is needed at run time. BarcodeHint combines several
 * of these lookups into a block of text. The tables are constant and no function keeps state, so
 * calls may come in any order.
 */
#include "barcode/symbology_info.h"

#include <array>

#include "platform/base/text_format.h"

namespace liveqr {

namespace {

constexpr const char* kDigits = "0123456789";
// The letters A to D are Codabar's start and stop characters. They belong to the text here, as in
// the sample A40156B, which begins with A and ends with B.
constexpr const char* kCodabarSet = "0123456789-$:/.+ABCD";
// Shared by the standard forms of Code 39 and Code 93, so a change here affects both. It holds 43
// characters: ten digits, 26 capitals and seven others, one of them the space. Lower-case letters
// are absent, which is why the samples of those two rows are in capitals.
constexpr const char* kCode39Set = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// Shared by the Royal Mail, Dutch and Singapore rows; the other postal rows use narrower sets.
constexpr const char* kPostalSet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr const char* kAnyCharacter = "";

// One table row, filled by position, so the order of these fields must match the columns below.
// Four neighbouring fields are plain text pointers, and the compiler would accept two of them
// swapped. The pointers refer to string literals, which keeps the table constexpr and lets the
// lookups hand them out without copying.
struct TSymbologyRow {
  TBarcodeSymbology Symbology;
  const char* EnumName;
  const char* Name;
  const char* OtherNames;
  const char* SampleValue;
  const char* Charset;
  TSymbolType SymbologyType;
};

// Columns: value, enumerated name, display name, other names, sample text,
// character set, symbol type.
constexpr std::array<TSymbologyRow, kBarcodeSymbologyCount> kSymbologies = {{
    {bcNone, "bcNone", "None", "", "", kAnyCharacter, stUnknown},
    {bcEan8, "bcEan8", "EAN-8", "EAN 8, European Article Number 8", "96385074", kDigits, stLinear},
    {bcEan13, "bcEan13", "EAN-13", "EAN 13, European Article Number 13, GTIN-13", "9771210107001",
     kDigits, stLinear},
    {bcCodabar, "bcCodabar", "Codabar", "NW-7, Code 2 of 7, USD-4", "A40156B", kCodabarSet,
     stLinear},
    {bcCode39Standard, "bcCode39Standard", "Code 39", "Code 3 of 9, USD-3, LOGMARS", "CODE 39",
     kCode39Set, stLinear},
    {bcCode39Full, "bcCode39Full", "Code 39 Full ASCII", "Code 39 Extended", "Code 39 Full",
     kAnyCharacter, stLinear},
    {bcCode93Standard, "bcCode93Standard", "Code 93", "USS-93", "CODE 93", kCode39Set, stLinear},
    {bcCode93Full, "bcCode93Full", "Code 93 Full ASCII", "Code 93 Extended", "Code 93 Full",
     kAnyCharacter, stLinear},
    {bcCode128, "bcCode128", "Code 128", "USS-128, ISO/IEC 15417", "Code 128", kAnyCharacter,
     stLinear},
    {bcABCCodabar, "bcABCCodabar", "ABC Codabar", "Codabar ABC", "A40156B", kCodabarSet, stLinear},
    {bc25Datalogic, "bc25Datalogic", "2 of 5 Datalogic", "Code 2 of 5 Datalogic, China Post",
     "1234567890", kDigits, stLinear},
    {bc25Interleaved, "bc25Interleaved", "2 of 5 Interleaved", "ITF, Interleaved 2 of 5, I 2/5",
     "1234567890", kDigits, stLinear},
    {bc25Matrix, "bc25Matrix", "2 of 5 Matrix", "Code 2 of 5 Matrix", "1234567890", kDigits,
     stLinear},
    {bc25Industrial, "bc25Industrial", "2 of 5 Industrial", "Code 2 of 5 Industrial", "1234567890",
     kDigits, stLinear},
    {bc25IATA, "bc25IATA", "2 of 5 IATA", "Code 2 of 5 IATA, Airline 2 of 5", "1234567890", kDigits,
     stLinear},
    {bc25Invert, "bc25Invert", "2 of 5 Inverted", "Code 2 of 5 Inverted", "1234567890", kDigits,
     stLinear},
    {bcITF, "bcITF", "ITF-14", "ITF 14, DUN-14, GTIN-14", "15400141288763", kDigits, stLinear},
    {bcISBN, "bcISBN", "ISBN", "Bookland EAN, ISBN-13", "9780306406157", kDigits, stLinear},
    {bcISSN, "bcISSN", "ISSN", "International Standard Serial Number", "9770317847001", kDigits,
     stLinear},
    {bcISMN, "bcISMN", "ISMN", "International Standard Music Number", "9790260000438", kDigits,
     stLinear},
    {bcUPCA, "bcUPCA", "UPC-A", "UPC A, Universal Product Code A", "036000291452", kDigits,
     stLinear},
    {bcUPCE0, "bcUPCE0", "UPC-E0", "UPC E0, UPC-E number system 0", "04252614", kDigits, stLinear},
    {bcUPCE1, "bcUPCE1", "UPC-E1", "UPC E1, UPC-E number system 1", "14252611", kDigits, stLinear},
    {bcUPCShipping, "bcUPCShipping", "UPC Shipping Container", "UPC Case Code", "10036000291452",
     kDigits, stLinear},
    {bcSCC14, "bcSCC14", "SCC-14", "Shipping Container Code 14", "10012345678902", kDigits,
     stLinear},
    {bcJAN8, "bcJAN8", "JAN-8", "JAN 8, Japanese Article Number 8", "49123456", kDigits, stLinear},
    {bcJAN13, "bcJAN13", "JAN-13", "JAN 13, Japanese Article Number 13", "4901234567894", kDigits,
     stLinear},
    {bcMSIPlessey, "bcMSIPlessey", "MSI Plessey", "Modified Plessey, MSI", "1234567", kDigits,
     stLinear},
    {bcPostNet, "bcPostNet", "POSTNET", "Postal Numeric Encoding Technique", "555551237", kDigits,
     stPostalCode},
    {bcPlanet, "bcPlanet", "PLANET", "Postal Alpha Numeric Encoding Technique", "40123456789",
     kDigits, stPostalCode},
    {bcRoyalMail, "bcRoyalMail", "Royal Mail 4-State", "RM4SCC, CBC", "LU178XE2B", kPostalSet,
     stPostalCode},
    {bc4State, "bc4State", "4-State", "Four-State Customer Code", "1234567890", kDigits,
     stPostalCode},
    {bcDutch4StatePostal, "bcDutch4StatePostal", "Dutch 4-State Postal", "KIX, Klant Index",
     "2500GG30250", kPostalSet, stPostalCode},
    {bcSwissPostal, "bcSwissPostal", "Swiss Postal", "Swiss Post", "1234567890", kDigits,
     stPostalCode},
    {bcSingapore4StatePostalCode, "bcSingapore4StatePostalCode", "Singapore 4-State Postal Code",
     "SingPost 4-State", "S118995", kPostalSet, stPostalCode},
    {bcPostBar, "bcPostBar", "PostBar", "Canada Post Bar Code", "1234567890", kDigits,
     stPostalCode},
    {bcPostbarCPC4State, "bcPostbarCPC4State", "PostBar CPC 4-State", "CPC 4-State", "1234567890",
     kDigits, stPostalCode},
    {bcOPC, "bcOPC", "OPC", "Optical Product Code, VCA", "0123456789", kDigits, stLinear},
    {bcUccEan128, "bcUccEan128", "GS1-128", "UCC/EAN-128, EAN 128", "(01)09501101530008",
     kAnyCharacter, stLinear},
    {bc25Coop, "bc25Coop", "2 of 5 COOP", "Code 2 of 5 COOP", "1234567890", kDigits, stLinear},
    {bcCode11, "bcCode11", "Code 11", "USD-8", "0123456789-", "0123456789-", stLinear},
    {bcPZN, "bcPZN", "PZN", "Pharmazentralnummer, Code PZN", "1234562", kDigits, stLinear},
    {bcPDF417, "bcPDF417", "PDF417", "Portable Data File 417, Micro PDF417", "PDF417",
     kAnyCharacter, stStacked},
    {bcCodablockF, "bcCodablockF", "Codablock F", "Codablock", "Codablock F", kAnyCharacter,
     stStacked},
    {bcSSCC, "bcSSCC", "SSCC-18", "Serial Shipping Container Code, EAN 18", "106141411234567897",
     kDigits, stLinear},
    {bcSISAC, "bcSISAC", "SISAC", "Serial Item and Contribution Identifier", "9770317847001",
     kDigits, stLinear},
    {bcCode16K, "bcCode16K", "Code 16K", "USS-16K", "Code 16K", kAnyCharacter, stStacked},
    {bcCodabarMonarch, "bcCodabarMonarch", "Codabar Monarch", "Monarch", "A40156B", kCodabarSet,
     stLinear},
    {bcFim, "bcFim", "FIM", "Facing Identification Mark", "A", "ABCD", stPostalCode},
    {bcTelepen, "bcTelepen", "Telepen", "Telepen ASCII, Telepen Numeric", "Telepen", kAnyCharacter,
     stLinear},
    {bcIntelligentMail, "bcIntelligentMail", "Intelligent Mail", "USPS OneCode, IMb, 4-CB",
     "01234567094987654321", kDigits, stPostalCode},
    {bcAustraliaPost, "bcAustraliaPost", "Australia Post", "Australia Post 4-State Customer Code",
     "1139987520", kDigits, stPostalCode},
    {bcDataMatrix, "bcDataMatrix", "Data Matrix", "Data Matrix ECC 200, ISO/IEC 16022",
     "Data Matrix", kAnyCharacter, stMatrix},
    {bcQRCode, "bcQRCode", "QR Code", "QR code, Code QR, Quick Response code, Micro QR code",
     "https://www.liveqr.example/qrcode/ - QR codes for every webpage", kAnyCharacter, stMatrix},
    {bcAztec, "bcAztec", "Aztec Code", "Aztec, ISO/IEC 24778", "Aztec Code", kAnyCharacter,
     stMatrix},
}};

// Compares each row's own value with its index, because Row relies on the two being equal. If the
// rows of bcEan8 and bcEan13 changed places, index 1 would hold the value 2 and the result would
// be false. A row left out at the end is caught too: the array would be padded with a zeroed row,
// whose value 0 does not match its index.
constexpr bool RowsFollowSymbologies() {
  for (std::size_t i = 0; i < kSymbologies.size(); ++i) {
    if (kSymbologies[i].Symbology != i) return false;
  }
  return true;
}
// A new symbology needs its enumerator and its row at the same position, and
// kBarcodeSymbologyCount must cover it; otherwise the build stops here or at the array's
// initializer.
static_assert(RowsFollowSymbologies(), "one row per symbology, in enumeration order");

// Indexed by TSymbolType, so the names must stay in the order of that enumeration. Unlike the
// symbology rows they carry no value to compare, so no compile-time check guards this order:
// stMatrix is 5 and must find its name at index 5.
constexpr std::array<const char*, stColorCode + 1> kSymbolTypeNames = {
    "stUnknown",   "stLinear", "stPostalCode", "stStacked",
    "stComposite", "stMatrix", "st3DCode",     "stColorCode",
};

// The single bounds check behind the symbology lookups. The enumeration is stored in an unsigned
// byte, so an upper limit is enough: 54 (bcAztec) gives the last row, while 55 to 255 give null.
// The row lives as long as the program, and callers must test for null before using it.
const TSymbologyRow* Row(TBarcodeSymbology symbology) {
  return symbology < kSymbologies.size() ? &kSymbologies[symbology] : nullptr;
}

}  // namespace

// Builds a record that owns its strings, so each call copies five texts. Callers that need only
// one of them can use the pointer lookups below.
TBarCodeInfo GetSymbologyInfo(TBarcodeSymbology symbology) {
  TBarCodeInfo info;
  const TSymbologyRow* row = Row(symbology);
  // The untouched record already carries the answer for an unknown value: Supported is false and
  // the type is stUnknown.
  if (row == nullptr) return info;
  // Support is decided here and not in a table column. Each row except bcAztec reports true,
  // bcNone included.
  info.Supported = symbology != bcAztec;
  info.Name = row->Name;
  info.OtherNames = row->OtherNames;
  info.SampleValue = row->SampleValue;
  info.Charset = row->Charset;
  info.SymbologyType = row->SymbologyType;
  return info;
}

// Like the next two lookups, this returns a pointer to a literal in the table: it is never null,
// stays valid for the whole run and must not be freed.
const char* SymbologyName(TBarcodeSymbology symbology) {
  const TSymbologyRow* row = Row(symbology);
  return row != nullptr ? row->EnumName : "";
}

const char* SymbologyCharset(TBarcodeSymbology symbology) {
  const TSymbologyRow* row = Row(symbology);
  return row != nullptr ? row->Charset : "";
}

const char* SymbologyDisplayName(TBarcodeSymbology symbology) {
  const TSymbologyRow* row = Row(symbology);
  return row != nullptr ? row->Name : "";
}

// Has its own bounds check, since symbol types index a different table: 7 (stColorCode) is the
// last with a name, and 8 or more gives the empty text.
const char* SymbolTypeName(TSymbolType type) {
  return type < kSymbolTypeNames.size() ? kSymbolTypeNames[type] : "";
}

// The arguments fill the placeholders strictly in order, so a new line of text needs its argument
// at the same position. For a symbology outside the enumeration both names are empty, but the type
// line still reads stUnknown, because it comes from the default record.
std::string BarcodeHint(TBarcodeSymbology symbology, const std::string& value) {
  // The labels are padded so that the colons line up.
  return Format(
      "Symbology  name : %s\r\nEnumerated name : %s\r\nSymbology type  : %s\r\n"
      "Current value   : %s\r\nCharset         : %s\r\n",
      {SymbologyDisplayName(symbology), SymbologyName(symbology),
       SymbolTypeName(GetSymbologyInfo(symbology).SymbologyType), value, ""});
}

// The line breaks are added even when extra is empty, so the block then starts with two blank
// lines.
std::string BarcodeHint(TBarcodeSymbology symbology, const std::string& value,
                        const std::string& extra) {
  return extra + "\r\n\r\n" + BarcodeHint(symbology, value);
}

}  // namespace liveqr
