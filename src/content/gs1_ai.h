// The GS1 application identifiers with the form of their values, as the GS1
// General Specifications (section 3.2) and the GS1 Digital Link standard
// give them: the table both the element-string check and the Digital Link
// builder read.
#pragma once

#include <string>

namespace liveqr {
namespace content {

// What an identifier is in a GS1 Digital Link URI.
enum class TAiRole : char {
  PrimaryKey,  // the first path element: GTIN, SSCC, GLN, ...
  Qualifier,   // a further path element after a primary key
  Attribute,   // a query parameter
};

// One identifier. Ai: its digits, a final "n" standing for one digit 0 to
// MaxN (the decimal places of a measure). Format: the value's components,
// each a character set (N digits, X the 82 characters of set 82, Y the 39
// of set 39), a length (fixed "14" or at most "..20"), in brackets when it
// may be left out, and checks after
// commas: csum (the GS1 check digit), yymmdd (a date), yymmd0 (a date whose
// day may be 00: the month's end), hh (an hour), hhmm (a time of day).
struct TAiRow {
  const char* Ai;
  const char* Format;
  const char* Title;
  TAiRole Role;
  int MaxN;
};

// The row of an identifier, or null.
const TAiRow* FindAi(const std::string& ai);

// The longest value the row's format holds, and whether every component is
// of a fixed length.
int MaxValueLength(const TAiRow& row);
bool FixedLength(const TAiRow& row);

// The GS1 check digit of the digits before it (weights 3 and 1 from the
// right).
int Gs1CheckDigit(const std::string& digits);

}  // namespace content
}  // namespace liveqr
