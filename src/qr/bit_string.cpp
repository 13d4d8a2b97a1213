/*
 * Converts numbers to text of "0" and "1" and back, and packs such text into bytes. Writing goes
 * through WriteBits into a small stack buffer that is then appended. Reading treats the first
 * character as the highest bit, and positions outside the text are cut off, not read.
 */
#include "qr/bit_string.h"

#include <algorithm>

#include "qr/eight_chars.h"

namespace liveqr {

std::string IntToBin(std::int32_t value, int width) {
  std::string bits;
  AppendBits(bits, value, width);
  return bits;
}

void AppendBits(std::string& bits, std::int32_t value, int width) {
  if (width <= 0) return;
  // The buffer below holds 32 characters, so a wider field gets its leading zeros here first:
  // value 5 at width 40 appends 8 zeros, then 32 characters ending in "101".
  if (value <= 0 || width > 32) {
    // Bits beyond the 32 of the value are zeros.
    const int zeros = value <= 0 ? width : width - 32;
    bits.append(static_cast<std::size_t>(zeros), '0');
    if (value <= 0) return;
    width = 32;
  }
  char buffer[32];
  WriteBits(buffer, static_cast<std::uint32_t>(value), width);
  bits.append(buffer, static_cast<std::size_t>(width));
}

void AppendByte(std::string& bits, std::uint8_t value) {
  char buffer[8];
  WriteBits(buffer, value, 8);
  bits.append(buffer, 8);
}

std::int32_t BinToInt(const std::string& bits, std::size_t start, std::size_t count) {
  std::int32_t value = 0;
  if (start < 1 || start > bits.size()) return value;
  // A count past the end is cut: "0110" from position 2 with count 8 reads "110", which gives 6.
  const std::size_t end = std::min(bits.size(), start - 1 + count);
  for (std::size_t i = start - 1; i < end; ++i) value = value * 2 + (bits[i] == '1' ? 1 : 0);
  return value;
}

std::vector<std::uint8_t> PackCodewords(const std::string& bits, std::size_t start,
                                        std::size_t count) {
  // Unlike in BinToInt, start counts from 0. It is clamped first so that the unsigned subtraction
  // on the next line cannot wrap.
  start = std::min(start, bits.size());
  count = std::min(count, bits.size() - start);
  std::vector<std::uint8_t> bytes((count + 7) / 8, 0);
  PackCodewordsTo(bits.data() + start, count, bytes.data());
  return bytes;
}

void PackCodewordsTo(const char* bits, std::size_t count, std::uint8_t* out) {
  const char* p = bits;
  const std::size_t whole = count / 8;
  for (std::size_t i = 0; i < whole; ++i, p += 8) {
    // The eight characters' low bits ("1" is odd, "0" even) at bits 0, 8, ...
    // 56, gathered by one multiplication into the top byte, first one highest.
    const std::uint64_t x = eight_chars::LoadEight(p) & 0x0101010101010101ull;
    // Character k's bit, at 8k, meets the multiplier's bit 9(7 - k) and lands at 63 - k. No two
    // partial products share a bit, so no carry reaches the top byte.
    out[i] = static_cast<std::uint8_t>((x * 0x8040201008040201ull) >> 56);
  }
  const std::size_t n = count - whole * 8;
  if (n > 0) {
    unsigned byte = 0;
    for (std::size_t j = 0; j < n; ++j) byte = byte << 1 | (static_cast<unsigned char>(p[j]) & 1u);
    // A tail of "1011" gives 11, shifted left by 4 to 176.
    out[whole] = static_cast<std::uint8_t>(byte << (8 - n));
  }
}

}  // namespace liveqr
