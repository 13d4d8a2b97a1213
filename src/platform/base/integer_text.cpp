/*
 * Parses in one pass over the text: blanks, sign, hexadecimal prefix, then digits gathered as an
 * unsigned magnitude that gets its sign last. TryStrToInt does the work and reports failure by its
 * result; StrToInt calls it and turns false into the exception.
 */
#include "platform/base/integer_text.h"

#include "platform/base/exceptions.h"
#include "platform/base/text_format.h"

namespace liveqr {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool TryStrToInt(const std::string& text, std::int32_t& value) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // Catches the empty text and also a lone sign or prefix, such as "-" or "0x".
  if (i == n) return false;  // no digits at all

  std::uint64_t magnitude = 0;
  // The negative decimal limit is one larger, so "-2147483648" passes while "2147483648" fails.
  const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
  for (; i < n; ++i) {
    const int digit =
        hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (digit < 0) return false;
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    // Tested after each digit, so magnitude is at most 32 bits wide before the next multiplication
    // and cannot wrap, however long the text.
    if (magnitude > limit) return false;
  }
  // Hexadecimal digits fill the 32 bits as they stand; the sign applies after.
  const std::int64_t signedValue = hex ? static_cast<std::int64_t>(static_cast<std::int32_t>(
                                             static_cast<std::uint32_t>(magnitude)))
                                       : static_cast<std::int64_t>(magnitude);
  // Negating in 64 bits keeps -2147483648 from overflowing: "-$80000000" becomes 2147483648, whose
  // low 32 bits read as -2147483648 again.
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(
      static_cast<std::uint64_t>(negative ? -signedValue : signedValue)));
  return true;
}

std::int32_t StrToInt(const std::string& text) {
  std::int32_t value = 0;
  if (!TryStrToInt(text, value)) {
    throw EConvertError(Format("'%s' is not a valid integer value", {text}));
  }
  return value;
}

}  // namespace liveqr
