// GS1 element strings: the identifier table and the check of each value.
#include "content/gs1_ai.h"

#include <cstdlib>
#include <cstring>

#include "content/rules.h"

namespace liveqr {
namespace content {

namespace {

// Recognizes GS1 identifiers and checks their values against one table, whose format strings are
// the only description of each value. Components splits a format into parts, and CheckGs1Element
// cuts the value to match them and passes each piece to CheckComponent for characters, check
// digit, date and time. ParseGs1Elements finds the elements in a text, bracketed or raw, and sends
// each one through the same check. The table is constant and shared, so a new row takes effect in
// lookup, parsing and checking at once. Rows must keep two rules: no identifier begins another,
// and only the last component may vary in length.
constexpr TAiRole K = TAiRole::PrimaryKey, Q = TAiRole::Qualifier, A = TAiRole::Attribute;

// The identifiers of the GS1 General Specifications (section 3.2, "GS1
// Application Identifiers in numerical order") that trade items, logistic
// units, locations and assets carry, with the role GS1 Digital Link gives
// them: identifier, format, data title, role, largest digit for a final n.
// clang-format off
constexpr TAiRow kAis[] = {
    {"00", "N18,csum", "SSCC", K, 0},
    {"01", "N14,csum", "GTIN", K, 0},
    {"02", "N14,csum", "CONTENT", A, 0},
    {"10", "X..20", "BATCH/LOT", Q, 0},
    {"11", "N6,yymmdd", "PROD DATE", A, 0},
    {"12", "N6,yymmdd", "DUE DATE", A, 0},
    {"13", "N6,yymmdd", "PACK DATE", A, 0},
    {"15", "N6,yymmd0", "BEST BEFORE or BEST BY", A, 0},
    {"16", "N6,yymmdd", "SELL BY", A, 0},
    {"17", "N6,yymmd0", "USE BY OR EXPIRY", A, 0},
    {"20", "N2", "VARIANT", A, 0},
    {"21", "X..20", "SERIAL", Q, 0},
    {"22", "X..20", "CPV", Q, 0},
    {"235", "X..28", "TPX", Q, 0},
    {"240", "X..30", "ADDITIONAL ID", A, 0},
    {"241", "X..30", "CUST. PART No.", A, 0},
    {"242", "N..6", "MTO VARIANT", A, 0},
    {"243", "X..20", "PCN", A, 0},
    {"250", "X..30", "SECONDARY SERIAL", A, 0},
    {"251", "X..30", "REF. TO SOURCE", A, 0},
    {"253", "N13,csum [X..17]", "GDTI", K, 0},
    {"254", "X..20", "GLN EXTENSION COMPONENT", Q, 0},
    {"255", "N13,csum [N..12]", "GCN", K, 0},
    {"30", "N..8", "VAR. COUNT", A, 0},
    {"310n", "N6", "NET WEIGHT (kg)", A, 5},
    {"311n", "N6", "LENGTH (m)", A, 5},
    {"312n", "N6", "WIDTH (m)", A, 5},
    {"313n", "N6", "HEIGHT (m)", A, 5},
    {"314n", "N6", "AREA (m2)", A, 5},
    {"315n", "N6", "NET VOLUME (l)", A, 5},
    {"316n", "N6", "NET VOLUME (m3)", A, 5},
    {"320n", "N6", "NET WEIGHT (lb)", A, 5},
    {"321n", "N6", "LENGTH (in)", A, 5},
    {"322n", "N6", "LENGTH (ft)", A, 5},
    {"323n", "N6", "LENGTH (yd)", A, 5},
    {"324n", "N6", "WIDTH (in)", A, 5},
    {"325n", "N6", "WIDTH (ft)", A, 5},
    {"326n", "N6", "WIDTH (yd)", A, 5},
    {"327n", "N6", "HEIGHT (in)", A, 5},
    {"328n", "N6", "HEIGHT (ft)", A, 5},
    {"329n", "N6", "HEIGHT (yd)", A, 5},
    {"330n", "N6", "GROSS WEIGHT (kg)", A, 5},
    {"331n", "N6", "LENGTH (m), log", A, 5},
    {"332n", "N6", "WIDTH (m), log", A, 5},
    {"333n", "N6", "HEIGHT (m), log", A, 5},
    {"334n", "N6", "AREA (m2), log", A, 5},
    {"335n", "N6", "VOLUME (l), log", A, 5},
    {"336n", "N6", "VOLUME (m3), log", A, 5},
    {"337n", "N6", "KG PER m2", A, 5},
    {"340n", "N6", "GROSS WEIGHT (lb)", A, 5},
    {"341n", "N6", "LENGTH (in), log", A, 5},
    {"342n", "N6", "LENGTH (ft), log", A, 5},
    {"343n", "N6", "LENGTH (yd), log", A, 5},
    {"344n", "N6", "WIDTH (in), log", A, 5},
    {"345n", "N6", "WIDTH (ft), log", A, 5},
    {"346n", "N6", "WIDTH (yd), log", A, 5},
    {"347n", "N6", "HEIGHT (in), log", A, 5},
    {"348n", "N6", "HEIGHT (ft), log", A, 5},
    {"349n", "N6", "HEIGHT (yd), log", A, 5},
    {"350n", "N6", "AREA (in2)", A, 5},
    {"351n", "N6", "AREA (ft2)", A, 5},
    {"352n", "N6", "AREA (yd2)", A, 5},
    {"353n", "N6", "AREA (in2), log", A, 5},
    {"354n", "N6", "AREA (ft2), log", A, 5},
    {"355n", "N6", "AREA (yd2), log", A, 5},
    {"356n", "N6", "NET WEIGHT (troy oz)", A, 5},
    {"357n", "N6", "NET VOLUME (oz)", A, 5},
    {"360n", "N6", "NET VOLUME (qt)", A, 5},
    {"361n", "N6", "NET VOLUME (gal.)", A, 5},
    {"362n", "N6", "VOLUME (qt), log", A, 5},
    {"363n", "N6", "VOLUME (gal.), log", A, 5},
    {"364n", "N6", "VOLUME (in3)", A, 5},
    {"365n", "N6", "VOLUME (ft3)", A, 5},
    {"366n", "N6", "VOLUME (yd3)", A, 5},
    {"367n", "N6", "VOLUME (in3), log", A, 5},
    {"368n", "N6", "VOLUME (ft3), log", A, 5},
    {"369n", "N6", "VOLUME (yd3), log", A, 5},
    {"37", "N..8", "COUNT", A, 0},
    {"390n", "N..15", "AMOUNT", A, 9},
    {"391n", "N3 N..15", "AMOUNT", A, 9},
    {"392n", "N..15", "PRICE", A, 9},
    {"393n", "N3 N..15", "PRICE", A, 9},
    {"394n", "N4", "PRCNT OFF", A, 3},
    {"395n", "N6", "PRICE/UoM", A, 5},
    {"400", "X..30", "ORDER NUMBER", A, 0},
    {"401", "X..30", "GINC", K, 0},
    {"402", "N17,csum", "GSIN", K, 0},
    {"403", "X..30", "ROUTE", A, 0},
    {"410", "N13,csum", "SHIP TO LOC", A, 0},
    {"411", "N13,csum", "BILL TO", A, 0},
    {"412", "N13,csum", "PURCHASE FROM", A, 0},
    {"413", "N13,csum", "SHIP FOR LOC", A, 0},
    {"414", "N13,csum", "LOC No.", K, 0},
    {"415", "N13,csum", "PAY TO", A, 0},
    {"416", "N13,csum", "PROD/SERV LOC", A, 0},
    {"417", "N13,csum", "PARTY", K, 0},
    {"420", "X..20", "SHIP TO POST", A, 0},
    {"421", "N3 X..9", "SHIP TO POST", A, 0},
    {"422", "N3", "ORIGIN", A, 0},
    {"423", "N3 [N..12]", "COUNTRY - INITIAL PROCESS.", A, 0},
    {"424", "N3", "COUNTRY - PROCESS.", A, 0},
    {"425", "N3 [N..12]", "COUNTRY - DISASSEMBLY", A, 0},
    {"426", "N3", "COUNTRY - FULL PROCESS", A, 0},
    {"427", "X..3", "ORIGIN SUBDIVISION", A, 0},
    {"7001", "N13", "NSN", A, 0},
    {"7002", "X..30", "MEAT CUT", A, 0},
    {"7003", "N6,yymmdd N4,hhmm", "EXPIRY TIME", A, 0},
    {"7004", "N..4", "ACTIVE POTENCY", A, 0},
    {"7005", "X..12", "CATCH AREA", A, 0},
    {"7006", "N6,yymmdd", "FIRST FREEZE DATE", A, 0},
    {"7007", "N6,yymmdd [N6],yymmdd", "HARVEST DATE", A, 0},
    {"7008", "X..3", "AQUATIC SPECIES", A, 0},
    {"7009", "X..10", "FISHING GEAR TYPE", A, 0},
    {"7010", "X..2", "PROD METHOD", A, 0},
    {"7020", "X..20", "REFURB LOT", A, 0},
    {"7021", "X..20", "FUNC STAT", A, 0},
    {"7022", "X..20", "REV STAT", A, 0},
    {"7023", "X..30", "GIAI - ASSEMBLY", A, 0},
    {"703n", "N3 X..27", "PROCESSOR # s", A, 9},
    {"7240", "X..20", "PROTOCOL", A, 0},
    {"8001", "N14", "DIMENSIONS", A, 0},
    {"8002", "X..20", "CMT No.", A, 0},
    {"8003", "N14,csum [X..16]", "GRAI", K, 0},
    {"8004", "X..30", "GIAI", K, 0},
    {"8005", "N6", "PRICE PER UNIT", A, 0},
    {"8006", "N14,csum N4", "ITIP", K, 0},
    {"8007", "X..34", "IBAN", A, 0},
    {"8008", "N6,yymmdd N2,hh [N..4]", "PROD TIME", A, 0},
    {"8010", "Y..30", "CPID", K, 0},
    {"8011", "N..12", "CPID SERIAL", Q, 0},
    {"8012", "X..20", "VERSION", A, 0},
    {"8017", "N18,csum", "GSRN - PROVIDER", K, 0},
    {"8018", "N18,csum", "GSRN - RECIPIENT", K, 0},
    {"8019", "N..10", "SRIN", Q, 0},
    {"8020", "X..25", "REF No.", Q, 0},
    {"8110", "X..70", "COUPON", A, 0},
    {"8111", "N4", "POINTS", A, 0},
    {"8112", "X..70", "PAPERLESS COUPON", A, 0},
    {"8200", "X..70", "PRODUCT URL", A, 0},
    {"90", "X..30", "INTERNAL", A, 0},
    {"91", "X..90", "INTERNAL", A, 0},
    {"92", "X..90", "INTERNAL", A, 0},
    {"93", "X..90", "INTERNAL", A, 0},
    {"94", "X..90", "INTERNAL", A, 0},
    {"95", "X..90", "INTERNAL", A, 0},
    {"96", "X..90", "INTERNAL", A, 0},
    {"97", "X..90", "INTERNAL", A, 0},
    {"98", "X..90", "INTERNAL", A, 0},
    {"99", "X..90", "INTERNAL", A, 0},
};
// clang-format on

// GS1 character sets 82 (every X value) and 39 (Y).
constexpr const char* kSet82 =
    "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
constexpr const char* kSet39 = "#-/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// One component of a format: "N6,yymmdd" is set N, 6 to 6, check yymmdd.
struct TComponent {
  // N for digits, Y for set 39; CheckComponent treats any other letter as set 82.
  char Set = 'N';
  // The fewest and most characters: "N6" gives 6 and 6, "X..20" gives 1 and 20, "[X..17]" gives 0
  // and 17.
  int Min = 0, Max = 0;
  // Kept with its leading comma, which Has relies on; empty when the format names no check.
  std::string Checks;  // ",csum,yymmdd"
};

// Parses the format anew on each call. It expects the well-formed strings of the table, with
// single spaces between components, and does no error handling.
std::vector<TComponent> Components(const char* format) {
  std::vector<TComponent> parts;
  const std::string text = format;
  std::size_t i = 0;
  while (i < text.size()) {
    // The last word has no space after it, so the end of the text stands in for one.
    const std::size_t end = std::min(text.find(' ', i), text.size());
    const std::string word = text.substr(i, end - i);
    const std::size_t comma = std::min(word.find(','), word.size());
    // "[N..4]": a component that may be left out.
    const bool optional = word[0] == '[';
    // Drops both brackets of an optional component: "[N6],yymmdd" has its comma at 4, so two
    // characters from position 1 give "N6". The checks stand outside the brackets and are taken
    // separately.
    const std::string kind = word.substr(optional ? 1 : 0, comma - (optional ? 2 : 0));
    TComponent part;
    part.Set = kind[0];
    const bool variable = kind.compare(1, 2, "..") == 0;
    // Skips the set letter, and the two dots when present: "N..15" is read from position 3 and
    // "N6" from position 1.
    part.Max = std::atoi(kind.c_str() + (variable ? 3 : 1));
    // A variable component that is not optional needs at least one character, so an empty value is
    // refused.
    part.Min = optional ? 0 : variable ? 1 : part.Max;
    part.Checks = word.substr(comma);
    parts.push_back(part);
    i = end + 1;
  }
  return parts;
}

// Commas on both sides make it match whole names: "hh" is not found in ",hhmm".
bool Has(const TComponent& part, const char* check) {
  return (part.Checks + ",").find(std::string(",") + check + ",") != std::string::npos;
}

// Needs two digits at this position; CheckComponent tests the characters before it calls this.
int TwoDigits(const std::string& text, std::size_t at) {
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// The value's characters from `from` on, against a component.
void CheckComponent(const TField& field, const std::string& value, std::size_t from,
                    const std::string& part, const TComponent& c) {
  // The piece arrives in part and its offset in from; value is used only for messages. Positions
  // reported are counted from 1 in the whole value, not in the piece.
  const char* set = c.Set == 'N' ? "0123456789" : c.Set == 'Y' ? kSet39 : kSet82;
  // This loop comes first because the sums below take digits for granted. strchr also finds the
  // zero that ends the set, so a zero byte in the value needs its own test.
  for (std::size_t i = 0; i < part.size(); ++i)
    if (std::strchr(set, part[i]) == nullptr || part[i] == '\0')
      Refuse(field,
             std::string("character ") + std::to_string(from + i + 1) + " of '" + value + "' ('" +
                 part[i] + "') is not " +
                 (c.Set == 'N'   ? "a digit"
                  : c.Set == 'Y' ? "of GS1 set 39"
                                 : "of GS1 set 82"),
             value, static_cast<int>(from + i + 1));
  // The check digit is the last character of this component, not of the value: in "N13,csum
  // [X..17]" it is the 13th, and a serial may follow.
  if (Has(c, "csum")) {
    const int expected = Gs1CheckDigit(part.substr(0, part.size() - 1));
    if (part.back() - '0' != expected)
      Refuse(
          field,
          "the check digit of " + part + " is " + part.back() + ", not " + std::to_string(expected),
          value, static_cast<int>(from + part.size()));
  }
  if (Has(c, "yymmdd") || Has(c, "yymmd0")) {
    // The month is tested before DaysInMonth uses it. For "270229" February 2027 has 28 days, so
    // day 29 is refused; "270200" passes only under yymmd0.
    const int year = TwoDigits(part, 0), month = TwoDigits(part, 2), day = TwoDigits(part, 4);
    if (month < 1 || month > 12)
      Refuse(field, "month " + part.substr(2, 2) + " of the date " + part + " is not 01 to 12",
             value, static_cast<int>(from + 3), 1, 12);
    // Two-digit years fall in a century of leap years every fourth year.
    const int days = DaysInMonth(2000 + year, month);
    if ((day == 0 && !Has(c, "yymmd0")) || day > days)
      Refuse(field,
             "day " + part.substr(4, 2) + " of the date " + part + " is not " +
                 (Has(c, "yymmd0") ? "00" : "01") + " to " + std::to_string(days),
             value, static_cast<int>(from + 5), Has(c, "yymmd0") ? 0 : 1, days);
  }
  // hh reads one pair of digits, hhmm two; "2359" is the last time accepted and "2400" is refused.
  if ((Has(c, "hh") && TwoDigits(part, 0) > 23) ||
      (Has(c, "hhmm") && (TwoDigits(part, 0) > 23 || TwoDigits(part, 2) > 59)))
    Refuse(field, "the time " + part + " is not a time of day", value, static_cast<int>(from + 1));
}

}  // namespace

// Searches the table in order. The row returned is part of the constant table, so callers may keep
// the pointer and must not free it.
const TAiRow* FindAi(const std::string& ai) {
  for (const TAiRow& row : kAis) {
    const std::size_t n = std::strlen(row.Ai);
    if (ai.size() != n) continue;
    // In a row ending in "n" the digits before it must match and the last must be 0 to MaxN:
    // "3102" finds "310n", while "3107" is over its 5 and finds nothing. The letter itself is not
    // accepted as input.
    if (row.Ai[n - 1] != 'n' ? ai == row.Ai
                             : ai.compare(0, n - 1, row.Ai, n - 1) == 0 && IsDigit(ai[n - 1]) &&
                                   ai[n - 1] - '0' <= row.MaxN)
      return &row;
  }
  return nullptr;
}

// Adds the maximum of each component: "N6,yymmdd N2,hh [N..4]" gives 6 + 2 + 4 = 12.
int MaxValueLength(const TAiRow& row) {
  int length = 0;
  for (const TComponent& part : Components(row.Format)) length += part.Max;
  return length;
}

// ParseGs1Elements uses this to choose between cutting by length and looking for a separator.
bool FixedLength(const TAiRow& row) {
  for (const TComponent& part : Components(row.Format))
    if (part.Min != part.Max) return false;
  return true;
}

// Takes the digits without the check digit and expects nothing but digits. Counting from the right
// means leading zeros do not change the result, so a GTIN can be padded first.
int Gs1CheckDigit(const std::string& digits) {
  int sum = 0;
  // For "400638133393" the last 3 counts three times, the 9 before it once, and so on, for a sum
  // of 89.
  for (std::size_t i = 0; i < digits.size(); ++i)
    sum += (digits[digits.size() - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
  // The distance to the next multiple of ten: 89 gives 1. The outer remainder turns 10 into 0 when
  // the sum already ends in 0.
  return (10 - sum % 10) % 10;
}

}  // namespace content

// Returns normally when the element is good and refuses it otherwise; the element is not changed.
void CheckGs1Element(const Gs1Element& element) {
  const content::TField field{"GS1", "(" + element.Ai + ")"};
  const content::TAiRow* row = content::FindAi(element.Ai);
  if (row == nullptr)
    content::Refuse({"GS1", "Ai"}, "'" + element.Ai + "' is not an application identifier we know",
                    element.Ai);
  const std::string& value = element.Value;
  const std::vector<content::TComponent> parts = content::Components(row->Format);
  // Both start as the sum of the maxima, since components before the last must be full. Only the
  // last may be shorter, so min is then lowered by its slack: "N3 X..9" starts at 12 and 12 and
  // ends at 4 and 12.
  int min = 0, max = 0;
  for (const content::TComponent& part : parts) {
    min += part.Max;
    max += part.Max;
  }
  min += parts.back().Min - parts.back().Max;
  // Checking the length first means the loop below starts with a value that is not empty and
  // leaves no characters over at its end.
  if (static_cast<int>(value.size()) < min || static_cast<int>(value.size()) > max)
    content::Refuse(
        field,
        std::string(row->Title) + " '" + value + "' has " + std::to_string(value.size()) +
            " characters; it takes " +
            (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)),
        value, 0, min, max);
  std::size_t at = 0;
  for (const content::TComponent& part : parts) {
    // Stops when an optional last component was left out; CheckComponent must not get an empty
    // piece.
    if (at >= value.size()) break;
    // Cutting at the maximum is right because each component before the last has a fixed length;
    // the last takes what remains.
    const std::string piece = value.substr(at, static_cast<std::size_t>(part.Max));
    content::CheckComponent(field, value, at, piece, part);
    at += piece.size();
  }
}

// Reads "(01)04006381333931(10)AB12" or the raw "010400638133393110AB12" into the same two
// elements. The first character alone decides the form for the whole text, and the first bad
// element ends the parse.
std::vector<Gs1Element> ParseGs1Elements(const std::string& text) {
  // The ASCII group separator, which ends a value of variable length in the raw form.
  constexpr char kGS = 29;
  const content::TField field{"GS1", "Text"};
  std::vector<Gs1Element> elements;
  std::size_t i = 0;
  const bool bracketed = !text.empty() && text[0] == '(';
  while (i < text.size()) {
    Gs1Element element;
    if (bracketed) {
      const std::size_t close = text[i] == '(' ? text.find(')', i) : std::string::npos;
      if (close == std::string::npos)
        content::Refuse(field, "no (identifier) at character " + std::to_string(i + 1), text,
                        static_cast<int>(i + 1));
      element.Ai = text.substr(i + 1, close - i - 1);
      // The value runs to the next opening bracket or to the end of the text, so a bracketed value
      // cannot itself hold "(".
      const std::size_t next = std::min(text.find('(', close), text.size());
      element.Value = text.substr(close + 1, next - close - 1);
      i = next;
    } else {
      const content::TAiRow* row = nullptr;
      // Tries two, three and then four characters and takes the first match. That is unambiguous
      // only while no identifier in the table is the beginning of another.
      for (std::size_t n = 2; n <= 4 && row == nullptr && i + n <= text.size(); ++n) {
        element.Ai = text.substr(i, n);
        row = content::FindAi(element.Ai);
      }
      if (row == nullptr)
        content::Refuse(field, "no identifier we know at character " + std::to_string(i + 1), text,
                        static_cast<int>(i + 1));
      i += element.Ai.size();
      // A fixed-length value ends by count and needs no separator; others run to the separator or
      // the end. Text that stops early gives a short value, which CheckGs1Element then refuses by
      // its length.
      const std::size_t end =
          content::FixedLength(*row)
              ? std::min(text.size(), i + static_cast<std::size_t>(content::MaxValueLength(*row)))
              : std::min(text.find(kGS, i), text.size());
      element.Value = text.substr(i, end - i);
      // One separator is skipped, after a fixed-length value as well. One at the very end of the
      // text is accepted and starts no further element.
      i = end < text.size() && text[end] == kGS ? end + 1 : end;
    }
    CheckGs1Element(element);
    elements.push_back(element);
  }
  // Reached with nothing read only when the text is empty.
  if (elements.empty()) content::Refuse(field, "no element strings", text);
  return elements;
}

}  // namespace liveqr
