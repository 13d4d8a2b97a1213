/*
 * Turns a text carrying GS1 data into an element string in which GS characters end the fields.
 * ConvertGS1Text picks a converter by input form: the separator forms are rewritten character by
 * character with no check on the content, while the "(AI)value" form is parsed pair by pair and
 * looked up in GS1Items through FindGS1Item. The first fault in that form fills the caller's
 * record and gives up the whole conversion with an empty string. Since an empty text also converts
 * to an empty string, the record and not the result tells whether it failed.
 */
#include "qr/gs1.h"

#include <algorithm>

namespace liveqr {

// The GS1 application identifiers as GS1 publishes them: pattern, title,
// description, value form, minimum and maximum value length.
constexpr std::array<TGS1Item, 115> GS1Items = {{
    {"00", "SSCC", "Serial Shipping Container Code", vtNumeric, 18, 18},
    {"01", "GTIN", "Global Trade Item Number", vtNumeric, 14, 14},
    {"02", "CONTENT", "GTIN of contained trade items", vtNumeric, 14, 14},
    {"10", "BATCH/LOT", "Batch or lot number", vtAlphanumeric, 1, 20},
    {"11", "PROD DATE", "Production date (YYMMDD)", vtDate, 6, 6},
    {"12", "DUE DATE", "Due date (YYMMDD)", vtDate, 6, 6},
    {"13", "PACK DATE", "Packaging date (YYMMDD)", vtDate, 6, 6},
    {"15", "BEST BEFORE or BEST BY", "Best before date (YYMMDD)", vtDate, 6, 6},
    {"17", "USE BY OR EXPIRY", "Expiration date (YYMMDD)", vtDate, 6, 6},
    {"20", "VARIANT", "Internal product variant", vtNumeric, 2, 2},
    {"21", "SERIAL", "Serial number", vtAlphanumeric, 1, 20},
    {"22", "CPV", "Consumer product variant", vtAlphanumeric, 1, 20},
    {"240", "ADDITIONAL ID", "Additional product identification assigned by the manufacturer",
     vtAlphanumeric, 1, 30},
    {"241", "CUST. PART No.", "Customer part number", vtAlphanumeric, 1, 30},
    {"242", "MTO VARIANT", "Made-to-Order variation number", vtNumeric, 1, 6},
    {"250", "SECONDARY SERIAL", "Secondary serial number", vtAlphanumeric, 1, 30},
    {"251", "REF. TO SOURCE", "Reference to source entity", vtAlphanumeric, 1, 30},
    {"253", "GDTI", "Global Document Type Identifier", vtAlphanumeric, 13, 30},
    {"254", "GLN EXTENSION COMPONENT", "GLN extension component", vtAlphanumeric, 1, 20},
    {"30", "VAR. COUNT", "Variable count of items", vtNumeric, 1, 8},
    {"310X", "NET WEIGHT (kg)", "Net weight, kilograms", vtDecimal, 6, 6},
    {"311X", "LENGTH (m)", "Length or first dimension, metres", vtDecimal, 1, 6},
    {"312X", "WIDTH (m)", "Width, diameter, or second dimension, metres", vtDecimal, 6, 6},
    {"313X", "HEIGHT (m)", "Depth, thickness, height, or third dimension, metres", vtDecimal, 6, 6},
    {"314X", "AREA (m2)", "Area, square metres", vtDecimal, 6, 6},
    {"315X", "NET VOLUME (l)", "Net volume, litres", vtDecimal, 6, 6},
    {"316X", "NET VOLUME (m3)", "Net volume, cubic metres", vtDecimal, 6, 6},
    {"320X", "NET WEIGHT (lb)", "Net weight, pounds", vtDecimal, 6, 6},
    {"321X", "LENGTH (i)", "Length or first dimension, inches", vtDecimal, 6, 6},
    {"322X", "LENGTH (f)", "Length or first dimension, feet", vtDecimal, 6, 6},
    {"323X", "LENGTH (y)", "Length or first dimension, yards", vtDecimal, 6, 6},
    {"324X", "WIDTH (i)", "Width, diameter, or second dimension, inches", vtDecimal, 6, 6},
    {"325X", "WIDTH (f)", "Width, diameter, or second dimension, feet", vtDecimal, 6, 6},
    {"326X", "WIDTH (y)", "Width, diameter, or second dimension, yards", vtDecimal, 6, 6},
    {"327X", "HEIGHT (i)", "Depth, thickness, height, or third dimension, inches", vtDecimal, 6, 6},
    {"328X", "HEIGHT (f)", "Depth, thickness, height, or third dimension, feet", vtDecimal, 6, 6},
    {"329X", "HEIGHT (y)", "Depth, thickness, height, or third dimension, yards", vtDecimal, 6, 6},
    {"330X", "GROSS WEIGHT (kg)", "Logistic weight, kilograms", vtDecimal, 6, 6},
    {"331X", "LENGTH (m), log", "Length or first dimension, metres, logistics", vtDecimal, 6, 6},
    {"332X", "WIDTH (m), log", "Width, diameter, or second dimension, metres, logistics", vtDecimal,
     6, 6},
    {"333X", "HEIGHT (m), log", "Depth, thickness, height, or third dimension, metres, logistics",
     vtDecimal, 6, 6},
    {"334X", "AREA (m2), log", "Area, square metres, logistics", vtDecimal, 6, 6},
    {"335X", "VOLUME (l), log", "Logistic volume, litres", vtDecimal, 6, 6},
    {"336X", "VOLUME (m3), log", "Logistic volume, cubic metres", vtDecimal, 6, 6},
    {"337X", "KG PER m2", "Kilograms per square metre", vtDecimal, 6, 6},
    {"340X", "GROSS WEIGHT (lb)", "Logistic weight, pounds", vtDecimal, 6, 6},
    {"341X", "LENGTH (i), log", "Length or first dimension, inches, logistics", vtDecimal, 6, 6},
    {"342X", "LENGTH (f), log", "Length or first dimension, feet, logistics", vtDecimal, 6, 6},
    {"343X", "LENGTH (y), log", "Length or first dimension, yards, logistics", vtDecimal, 6, 6},
    {"344X", "WIDTH (i), log", "Width, diameter, or second dimension, inches, logistics", vtDecimal,
     6, 6},
    {"345X", "WIDTH (f), log", "Width, diameter, or second dimension, feet, logistics", vtDecimal,
     6, 6},
    {"346X", "WIDTH (y), log", "Width, diameter, or second dimension, yards, logistics", vtDecimal,
     6, 6},
    {"347X", "HEIGHT (i), log", "Depth, thickness, height, or third dimension, inches, logistics",
     vtDecimal, 6, 6},
    {"348X", "HEIGHT (f), log", "Depth, thickness, height, or third dimension, feet, logistics",
     vtDecimal, 6, 6},
    {"349X", "HEIGHT (y), log", "Depth, thickness, height, or third dimension, yards, logistics",
     vtDecimal, 6, 6},
    {"350X", "AREA (i2)", "Area, square inches", vtDecimal, 6, 6},
    {"351X", "AREA (f2)", "Area, square feet", vtDecimal, 6, 6},
    {"352X", "AREA (y2)", "Area, square yards", vtDecimal, 6, 6},
    {"353X", "AREA (i2), log", "Area, square inches, logistics", vtDecimal, 6, 6},
    {"354X", "AREA (f2), log", "Area, square feet, logistics", vtDecimal, 6, 6},
    {"355X", "AREA (y2), log", "Area, square yards, logistics", vtDecimal, 6, 6},
    {"356X", "NET WEIGHT (t)", "Net weight, troy ounces", vtDecimal, 6, 6},
    {"357X", "NET VOLUME (oz)", "Net weight or volume, ounces", vtDecimal, 6, 6},
    {"360X", "NET VOLUME (q)", "Net volume, quarts", vtDecimal, 6, 6},
    {"361X", "NET VOLUME (g)", "Net volume, gallons U.S.", vtDecimal, 6, 6},
    {"362X", "VOLUME (q), log", "Logistic volume, quarts", vtDecimal, 6, 6},
    {"363X", "VOLUME (g), log", "Logistic volume, gallons U.S.", vtDecimal, 6, 6},
    {"364X", "VOLUME (i3)", "Net volume, cubic inches", vtDecimal, 6, 6},
    {"365X", "VOLUME (f3)", "Net volume, cubic feet", vtDecimal, 6, 6},
    {"366X", "VOLUME (y3)", "Net volume, cubic yards", vtDecimal, 6, 6},
    {"367X", "VOLUME (i3), log", "Logistic volume, cubic inches", vtDecimal, 6, 6},
    {"368X", "VOLUME (f3), log", "Logistic volume, cubic feet", vtDecimal, 6, 6},
    {"369X", "VOLUME (y3), log", "Logistic volume, cubic yards", vtDecimal, 6, 6},
    {"37", "COUNT", "Count of trade items contained in a logistic unit", vtNumeric, 1, 8},
    {"390X", "AMOUNT", "Amount payable or coupon value, local currency", vtDecimal, 1, 15},
    {"391X", "AMOUNT", "Amount payable and ISO currency code", vtCurrency, 3, 3},
    {"392X", "PRICE", "Amount payable for a variable measure trade item, single monetary area",
     vtDecimal, 1, 15},
    {"393X", "PRICE", "Amount payable for a variable measure trade item and ISO currency code",
     vtCurrency, 4, 18},
    {"400", "ORDER NUMBER", "Customer's purchase order number", vtAlphanumeric, 1, 30},
    {"401", "GINC", "Global Identification Number for Consignment", vtAlphanumeric, 1, 30},
    {"402", "GSIN", "Global Shipment Identification Number", vtNumeric, 17, 17},
    {"403", "ROUTE", "Routing code", vtAlphanumeric, 1, 30},
    {"410", "SHIP TO LOC", "Ship to - deliver to Global Location Number", vtNumeric, 13, 13},
    {"411", "BILL TO", "Bill to - invoice to Global Location Number", vtNumeric, 13, 13},
    {"412", "PURCHASE FROM", "Purchased from Global Location Number", vtNumeric, 13, 13},
    {"413", "SHIP FOR LOC", "Ship for - deliver for - forward to Global Location Number", vtNumeric,
     13, 13},
    {"414", "LOC No", "Identification of a physical location - Global Location Number", vtNumeric,
     13, 13},
    {"415", "PAY TO", "Global Location Number of the invoicing party", vtNumeric, 13, 13},
    {"420", "SHIP TO POST", "Ship to - deliver to postal code within a single postal authority",
     vtAlphanumeric, 1, 20},
    {"421", "SHIP TO POST", "Ship to - deliver to postal code with ISO country code", vtCountry, 4,
     12},
    {"422", "ORIGIN", "Country of origin of a trade item", vtCountry, 3, 3},
    {"423", "COUNTRY - INITIAL PROCESS.", "Country of initial processing", vtCountry, 4, 15},
    {"424", "COUNTRY - PROCESS.", "Country of processing", vtCountry, 3, 3},
    {"425", "COUNTRY - DISASSEMBLY", "Country of disassembly", vtCountry, 4, 15},
    {"426", "COUNTRY - FULL PROCESS", "Country covering full process chain", vtCountry, 3, 3},
    {"7001", "NSN", "NATO Stock Number", vtNumeric, 13, 13},
    {"7002", "MEAT CUT", "UN/ECE meat carcasses and cuts classification", vtAlphanumeric, 1, 30},
    {"7003", "EXPIRY TIME", "Expiration date and time (YYMMDDHHMM)", vtDateTime, 10, 10},
    {"703X", "PROCESSOR # s", "Approval number of processor with ISO country code", vtCountry, 4,
     30},
    {"8001", "DIMENSIONS", "Roll products - width, length, core diameter, direction, splices",
     vtNumeric, 14, 14},
    {"8002", "CMT No", "Cellular mobile telephone identifier", vtAlphanumeric, 1, 20},
    {"8003", "GRAI", "Global Returnable Asset Identifier", vtAlphanumeric, 14, 30},
    {"8004", "GIAI", "Global Individual Asset Identifier", vtAlphanumeric, 1, 30},
    {"8005", "PRICE PER UNIT", "Price per unit of measure", vtNumeric, 6, 6},
    {"8006", "ITIP", "Identification of the components of a trade item", vtNumeric, 18, 18},
    {"8007", "IBAN", "International Bank Account Number", vtAlphanumeric, 1, 34},
    {"8008", "PROD TIME", "Date and time of production (YYMMDDHH[MM[SS]])", vtDateTime, 8, 12},
    {"8018", "GSRN", "Global Service Relation Number", vtNumeric, 18, 18},
    {"8020", "REF No", "Payment slip reference number", vtAlphanumeric, 1, 25},
    {"8100", "-", "GS1-128 coupon extended code: number system and offer", vtNumeric, 6, 6},
    {"8101", "-", "GS1-128 coupon extended code: number system, offer and end of offer", vtNumeric,
     10, 10},
    {"8102", "-", "GS1-128 coupon extended code: number system preceded by 0", vtNumeric, 2, 2},
    {"8110", "-", "Coupon code identification for use in North America", vtAlphanumeric, 1, 70},
    {"90", "INTERNAL", "Information mutually agreed between trading partners", vtAlphanumeric, 1,
     30},
    {"9X", "INTERNAL", "Company internal information", vtAlphanumeric, 1, 90},
}};

namespace {

// ASCII group separator, the character that ends a field in the converted text.
constexpr char kGS = 29;

// The range test accepts ASCII digits alone whatever the locale. Bytes above 127, negative where
// char is signed, simply fail it, while std::isdigit would need a cast first.
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// True for an empty string, as all_of is on an empty range, so ConvertClassic tests for an empty
// identifier separately.
bool AllDigits(const std::string& s) {
  return std::all_of(s.begin(), s.end(), IsDigit);
}

// Compares an identifier with one table pattern. The lengths must agree first, so "310" does not
// match "310X". With a final "X" the first three characters of "310X" are compared and "3102"
// matches. The last character of the identifier is not looked at in that case: ConvertClassic has
// already made sure that it is a digit.
bool Matches(const char* pattern, const std::string& ai) {
  const std::string p = pattern;
  if (p.size() != ai.size()) return false;
  // back() needs a non-empty pattern. An empty identifier never gets here, since the patterns in
  // the table have at least two characters and the size test has returned.
  const std::size_t fixed = p.back() == 'X' ? p.size() - 1 : p.size();
  return p.compare(0, fixed, ai, 0, fixed) == 0;
}

// "%%" is a percent sign, any other "%" a separator.
std::string ConvertPercent(const std::string& text) {
  // Pairs are taken from the left, so "a%%b%c" becomes "a%b", GS, "c", and "%%%" becomes a percent
  // sign followed by GS. The output never grows beyond the input, which makes the reserve
  // sufficient.
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '%') {
      out += '%';
      // Skips the second half of the pair; otherwise it would be read again as a separator of its
      // own.
      ++i;
    } else {
      // A lone "%" at the very end also lands here and leaves a trailing GS, unlike the last "~"
      // in ConvertTilde.
      out += kGS;
    }
  }
  return out;
}

bool IsTilde(char c) {
  return c == '~' || c == '[';
}

// From the second character on, "~" or "[" is a separator; doubled it stands
// for itself, and in the last position it is dropped.
std::string ConvertTilde(const std::string& text) {
  // The first character is copied as it is and does not open a pair: "~~a" gives "~", GS, "a",
  // while "a~~b" gives "a~b". With three in a row at the end, as in "a~~~", the first two make one
  // "~" and the third is dropped.
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 0 || !IsTilde(text[i])) {
      out += text[i];
    } else if (i + 1 == text.size()) {
      // This test has to come before the one that reads text[i + 1]. Nothing follows the mark, so
      // there is no next field to separate.
      break;
    } else if (IsTilde(text[i + 1])) {
      // The two halves may differ: the first is the one kept, so "~[" yields "~" and "[~" yields
      // "[".
      out += text[i];
      ++i;
    } else {
      out += kGS;
    }
  }
  return out;
}

// Fills the record for one fault. The position is 1-based; a position past the end, as when a
// fault is reported after the last value, stores '\0' as the character instead of reading outside
// the text. Par1 and Par2 are left alone, so the length check sets them itself after this call.
void Fail(TQRErrorRecord& record, TQRErrorCode code, std::size_t pos, const std::string& text,
          const std::string& offending) {
  record.Code = code;
  record.Idx = static_cast<std::int32_t>(pos);
  record.ErrorChar = pos >= 1 && pos <= text.size() ? text[pos - 1] : '\0';
  record.Text = offending;
}

// "(AI)value" pairs, each checked against the identifier table.
std::string ConvertClassic(const std::string& text, TQRErrorRecord& record) {
  // Works on "(10)AB(21)7" like this: the first pass takes identifier "10" and value "AB" and
  // moves i to 6, the second takes "21" and "7", and the result is "10AB", GS, "217". Each pass
  // checks its pair completely before adding it to out.
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // After the first pass i stands on a "(" because values end there, so a missing "(" can only
    // be found at the start of the text. A "(" without a later ")" takes the same error path, with
    // the rest of the text as the offending part.
    const std::size_t close = text[i] == '(' ? text.find(')', i + 1) : std::string::npos;
    if (close == std::string::npos) {
      Fail(record, qeGS1, i + 1, text, text.substr(i));
      return "";
    }
    const std::string ai = text.substr(i + 1, close - i - 1);
    // The digit check must precede the table lookup, since Matches does not examine the character
    // that stands for "X".
    if (ai.empty() || !AllDigits(ai)) {
      Fail(record, qeGS1_AI_MustBeInteger, i + 1, text, ai);
      return "";
    }
    const std::size_t valueStart = close + 1;
    // A value runs up to the next "(" or the end of the text. It therefore cannot contain "("
    // itself, while a ")" inside it is kept as data.
    const std::size_t next = text.find('(', valueStart);
    const std::size_t valueEnd = next == std::string::npos ? text.size() : next;
    const std::string value = text.substr(valueStart, valueEnd - valueStart);
    const TGS1Item* item = FindGS1Item(ai);
    if (item == nullptr) {
      // The offending text is the identifier, but the position is the one just after its value:
      // for "(05)1" that is 6, past the end, and the character is '\0'.
      Fail(record, qeGS1_AI_NotFound, valueEnd + 1, text, ai);
      return "";
    }
    const auto length = static_cast<std::int32_t>(value.size());
    // Lengths count bytes, and both limits are inclusive. "(01)123" fails with position 5, where
    // the value starts, and both limits 14. Every row has a minimum of at least 1, so an empty
    // value stops here too.
    if (length < item->MinLength || length > item->MaxLength) {
      Fail(record, qeGS1_BadValueLength, valueStart + 1, text, value);
      record.Par1 = item->MinLength;
      record.Par2 = item->MaxLength;
      return "";
    }
    if (item->Type == vtNumeric || item->Type == vtDate) {
      const auto bad = std::find_if_not(value.begin(), value.end(), IsDigit);
      if (bad != value.end()) {
        // Points at the first offending character rather than at the start of the value: in
        // "(20)1A" the value starts at index 4 and the "A" is one further, which gives position 6.
        Fail(record, qeGS1_ValueMustBeInteger, valueStart + 1 + (bad - value.begin()), text, value);
        return "";
      }
    }
    out += ai;
    out += value;
    // A separator goes between two pairs when the value is shorter than its maximum, since a
    // reader could not tell where it ends. A value that fills MaxLength gets none: the 14 digits
    // of "01" run straight into the next identifier. The last value gets none either.
    if (next != std::string::npos && length != item->MaxLength) out += kGS;
    // Lies beyond the closing bracket and so beyond the old i, which guarantees that the loop
    // ends.
    i = valueEnd;
  }
  return out;
}

}  // namespace

// Scans the table from the top, so row order decides when two patterns fit: "90" has its own row
// ahead of "9X" and allows 30 characters, while "91" falls through to "9X" and its 90. The pointer
// refers to the constant table, so it stays valid and must not be freed.
const TGS1Item* FindGS1Item(const std::string& ai) {
  for (const TGS1Item& item : GS1Items) {
    if (Matches(item.AI, ai)) return &item;
  }
  return nullptr;
}

// The record is written by the "(AI)value" form alone, and only on a fault. It is not cleared on
// success, so a caller that reuses one has to reset it before relying on it.
std::string ConvertGS1Text(const std::string& text, TFNC1Type type, TFNC1InputType input,
                           TQRErrorRecord& record) {
  if (type == fnc1None) return text;
  switch (input) {
    case gs1Separators:
      return text;
    case gs1Percent:
      return ConvertPercent(text);
    case gs1Tilde:
      return ConvertTilde(text);
    case gs1Classic:
      return ConvertClassic(text, record);
  }
  // Reached when input holds a value without a case above; the text then passes through unchanged.
  return text;
}

}  // namespace liveqr
