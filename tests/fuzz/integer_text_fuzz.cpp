// StrToInt and Format against plain references written from their rules:
// StrToInt takes leading blanks, one sign, decimal digits in the signed 32-bit
// range or up to eight hexadecimal digits after "$", "x", "X", "0x" or "0X",
// and nothing after; Format fills %d and %s in order and writes %% as "%".
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "platform/base/exceptions.h"
#include "platform/base/integer_text.h"
#include "platform/base/text_format.h"

using namespace liveqr;

namespace {

// The start value 99 lies above both bases, so a character that is no digit fails the final test.
// So does "a" in base 10, where its value 10 is too large.
int DigitValue(char c, int base) {
  int value = 99;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// Returns no value where StrToInt must refuse. It reads blanks, sign, base prefix and digits in
// that order, so a blank after the sign is refused.
std::optional<std::int32_t> ReferenceStrToInt(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  // Comparing at the very end of the text is allowed and simply finds no match. A "0" without an x
  // stays a decimal digit.
  if (text.compare(i, 2, "0x") == 0 || text.compare(i, 2, "0X") == 0) {
    base = 16;
    i += 2;
  } else if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    i += 1;
  }
  // Refuses texts without digits, such as "", "-", "$" and "0x".
  if (i == text.size()) return std::nullopt;
  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = DigitValue(text[i], base);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    // Checked after every digit, so the value is below 2^32 before each multiplication and the
    // 64-bit sum cannot overflow, however long the text is.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  if (base == 10) {
    // The negative range is one larger: "-2147483648" passes, "2147483648" does not.
    if (value > (negative ? 2147483648ull : 2147483647ull)) return std::nullopt;
    const std::int64_t signedValue = negative ? -static_cast<std::int64_t>(value) : value;
    return static_cast<std::int32_t>(signedValue);
  }
  // Hexadecimal digits are taken as a bit pattern, so "$FFFFFFFF" is -1. The sign negates with
  // unsigned wraparound: "-$FFFFFFFF" is 1.
  const auto bits = static_cast<std::uint32_t>(value);
  return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

// Arguments arrive as text, so %d and %s act alike. A "%" that starts no known pair, ends the
// pattern or finds no argument left is copied as it is: "%d %d" with "7" gives "7 %d".
std::string ReferenceFormat(const std::string& pattern, const std::vector<std::string>& args) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      const char c = pattern[i + 1];
      if (c == '%') {
        out += '%';
        ++i;
        continue;
      }
      if ((c == 'd' || c == 's') && next < args.size()) {
        out += args[next++];
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::TFuzzInput in(data, size);
  const std::int32_t number = in.I32();
  const std::string word = in.Text(64);
  const std::string pattern = in.Text(256);
  const std::string text = in.Rest();

  const std::optional<std::int32_t> expected = ReferenceStrToInt(text);
  // A marker value: a refused text must leave the variable untouched.
  std::int32_t value = 12345;
  const bool parsed = TryStrToInt(text, value);
  LIVEQR_FUZZ_CHECK(parsed == expected.has_value());
  LIVEQR_FUZZ_CHECK(value == (parsed ? *expected : 12345));
  try {
    const std::int32_t raised = StrToInt(text);
    // Returning at all is a failure when the reference refuses the text.
    LIVEQR_FUZZ_CHECK(expected && raised == *expected);
  } catch (const EConvertError& e) {
    LIVEQR_FUZZ_CHECK(!expected);
    // what() is a C string: a text with a zero byte shows up to it.
    const std::string message = "'" + text + "' is not a valid integer value";
    LIVEQR_FUZZ_CHECK(std::string(e.what()) == message.c_str());
  }

  // Without arguments, every placeholder must stay in the output.
  LIVEQR_FUZZ_CHECK(Format(pattern, {}) == ReferenceFormat(pattern, {}));
  LIVEQR_FUZZ_CHECK(Format(pattern, {number, word}) ==
                    ReferenceFormat(pattern, {std::to_string(number), word}));
  // Here %d can meet a text and %s a number, and three times the number can exceed 32 bits:
  // 2147483647 gives 6442450941.
  LIVEQR_FUZZ_CHECK(
      Format(pattern, {word, std::int64_t{number} * 3, "x"}) ==
      ReferenceFormat(pattern, {word, std::to_string(std::int64_t{number} * 3), "x"}));
  return 0;
}
