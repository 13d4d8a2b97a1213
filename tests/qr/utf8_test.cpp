/*
 * Checks the decoding of one character at a byte offset, and the whole-text tests for valid UTF-8
 * and pure ASCII. Malformed bytes must give -1 with a length of 1.
 */
#include "qr/utf8.h"

#include <gtest/gtest.h>

namespace liveqr {
namespace {

// An overlong form is refused even though its bits make a character: C0 AF carries 0x2F, the
// slash, which fits in one byte.
TEST(Utf8, Decodes) {
  const struct {
    const char* label;
    std::string text;
    char32_t cp;  // -1: invalid
    std::size_t length;
  } cases[] = {
      {"ASCII", "A", U'A', 1},
      {"two bytes", "\xC3\xA9", U'\u00E9', 2},
      {"three bytes", "\xE6\x97\xA5", U'\u65E5', 3},
      {"four bytes", "\xF0\x9F\x98\x80", U'\U0001F600', 4},
      {"overlong slash", "\xC0\xAF", static_cast<char32_t>(-1), 1},
      {"overlong three", "\xE0\x80\x80", static_cast<char32_t>(-1), 1},
      {"surrogate", "\xED\xA0\x80", static_cast<char32_t>(-1), 1},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", static_cast<char32_t>(-1), 1},
      {"lone continuation", "\x80", static_cast<char32_t>(-1), 1},
      {"cut short", "\xE6\x97", static_cast<char32_t>(-1), 1},
      {"bad continuation", "\xC3(", static_cast<char32_t>(-1), 1},
      {"Latin-1 byte", "\xE9t", static_cast<char32_t>(-1), 1},
  };
  for (const auto& c : cases) {
    // Starts at 0, a length no case expects, so a decoder that leaves it unset fails.
    std::size_t length = 0;
    EXPECT_EQ(DecodeUtf8(c.text, 0, length), c.cp) << c.label;
    EXPECT_EQ(length, c.length) << c.label;
  }
}

TEST(Utf8, WholeTexts) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("Caf\xC3\xA9 \xE6\x97\xA5"));
  EXPECT_FALSE(IsValidUtf8("Caf\xE9"));
  EXPECT_TRUE(IsAscii("plain text 123"));
  EXPECT_FALSE(IsAscii("Caf\xC3\xA9"));
}

}  // namespace
}  // namespace liveqr
