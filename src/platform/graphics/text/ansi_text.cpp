/*
 * Turns Windows-1252 bytes into UTF-16, exactly one code unit per byte, so an index into one
 * string fits the other.
 */
#include "platform/graphics/text/ansi_text.h"

#include <array>

namespace liveqr {

namespace {

// Bytes 0x80 to 0x9F; the rest of the code page is ISO-8859-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char16_t AnsiCharToUnicode(unsigned char c) {
  // Only 0x80 to 0x9F need the table: 0x80 reads entry 0, U+20AC, while 0xE9 already equals its
  // code point.
  return c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : static_cast<char16_t>(c);
}

std::u16string AnsiToUtf16(const std::string& text) {
  std::u16string result;
  result.reserve(text.size());
  for (unsigned char c : text) result.push_back(AnsiCharToUnicode(c));
  return result;
}

}  // namespace liveqr
