// GS1 text conversion: the ways a text may carry GS1 data (field separators
// as GS, "%", "~" or "[", or "(AI)value" pairs) turned into the element
// string the encoder takes, with GS after every variable-length value.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "qr/qr_errors.h"
#include "qr/qr_types.h"

namespace liveqr {

// Only the numeric and date forms get the digit check.
enum TGS1ValueType : std::uint8_t {
  vtNumeric,
  vtDecimal,  // numeric with the decimal point implied by the identifier's last digit
  vtAlphanumeric,
  vtDate,      // YYMMDD
  vtDateTime,  // YYMMDDHH[MM[SS]]
  vtCountry,   // ISO 3166 country code, maybe followed by data
  vtCurrency,  // ISO 4217 currency code, maybe followed by an amount
};

// One application identifier. A pattern ending in "X" stands for every
// identifier of its length that differs only in that last digit.
struct TGS1Item {
  const char* AI;
  const char* Title;
  const char* Description;
  TGS1ValueType Type;
  std::int32_t MinLength;
  std::int32_t MaxLength;
};

extern const std::array<TGS1Item, 115> GS1Items;

// The first row whose pattern matches the identifier, or null.
const TGS1Item* FindGS1Item(const std::string& ai);

// Converts text by the GS1 settings; fnc1None returns it unchanged. On a
// syntax error the record gets its code, 1-based position, character, the
// two length limits and the offending text, and the result is "".
std::string ConvertGS1Text(const std::string& text, TFNC1Type type, TFNC1InputType input,
                           TQRErrorRecord& record);

}  // namespace liveqr
