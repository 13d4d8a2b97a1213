/*
 * Decodes UTF-8 strictly, one sequence per call, and checks whole texts by leaping over ASCII runs
 * and decoding only what lies between them. A failed decode reports length 1, so a caller that
 * steps by length still moves on.
 */
#include "qr/utf8.h"

#include <cstdint>
#include <cstring>

namespace liveqr {

namespace {

// 0xFFFFFFFF is above U+10FFFF, so no decoded character can equal it.
constexpr char32_t kInvalid = static_cast<char32_t>(-1);

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Where the run of ASCII bytes from pos ends, eight bytes at a time.
std::size_t AsciiEnd(std::string_view text, std::size_t pos) {
  for (std::uint64_t eight; pos + 8 <= text.size(); pos += 8) {
    std::memcpy(&eight, text.data() + pos, 8);
    // The mask picks the top bit of each byte, so byte order does not matter. The loop below then
    // finds the exact byte, or finishes a tail shorter than eight.
    if (eight & 0x8080808080808080u) break;
  }
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
  return pos;
}

}  // namespace

// Requires pos < text.size(), as the lead byte is read unchecked.
char32_t DecodeUtf8(std::string_view text, std::size_t pos, std::size_t& length) {
  length = 1;
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return lead;
  std::size_t n;
  char32_t cp;
  char32_t least;  // the smallest code point of this length: shorter forms are overlong
  if ((lead & 0xE0) == 0xC0) {
    n = 2, cp = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    n = 3, cp = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    n = 4, cp = lead & 0x07, least = 0x10000;
  } else {
    return kInvalid;
  }
  if (pos + n > text.size()) return kInvalid;
  for (std::size_t i = 1; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(c)) return kInvalid;
    cp = cp << 6 | (c & 0x3F);
  }
  // E2 82 AC gives 0x20AC, at least 0x800, and passes; C0 80 gives 0, below 0x80, and is refused
  // as overlong.
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kInvalid;
  length = n;
  return cp;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = AsciiEnd(text, 0), length = 0; pos < text.size();
       pos = AsciiEnd(text, pos + length)) {
    if (DecodeUtf8(text, pos, length) == kInvalid) return false;
  }
  return true;
}

bool IsAscii(std::string_view text) {
  return AsciiEnd(text, 0) == text.size();
}

}  // namespace liveqr
