// Bit strings: one character "0" or "1" per bit, most significant bit first.
// Concatenating two strings concatenates their bit fields.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace liveqr {

// Exactly width characters of value, most significant first; higher bits are
// dropped, width 0 gives "" and a negative value all "0".
std::string IntToBin(std::int32_t value, int width);

// Appends IntToBin(value, width) to bits in place.
void AppendBits(std::string& bits, std::int32_t value, int width);

// The eight characters of each byte value, most significant bit first.
struct TByteChars {
  char Chars[8];
};
inline constexpr std::array<TByteChars, 256> kByteChars = [] {
  std::array<TByteChars, 256> table{};
  for (int v = 0; v < 256; ++v)
    for (int b = 0; b < 8; ++b) table[v].Chars[b] = static_cast<char>('0' + ((v >> (7 - b)) & 1));
  return table;
}();

// Writes the low width bits of value (width at most 32) to dst[0..width-1].
// Fast path: whole bytes from the end, eight characters at a time from
// kByteChars, where a loop per bit stores each on its own. Measured by
// qr_symbol_bench, BM_LiveQR_EncodeSymbol and BM_LiveQR_EncodeSymbol_Micro.
inline void WriteBits(char* dst, std::uint32_t value, int width) {
  for (; width >= 8; width -= 8, value >>= 8)
    std::memcpy(dst + width - 8, &kByteChars[value & 0xFF], 8);
  for (int i = width - 1; i >= 0; --i, value >>= 1) dst[i] = static_cast<char>('0' + (value & 1));
}

// Appends the 8 bits of a byte.
void AppendByte(std::string& bits, std::uint8_t value);

// Reads up to count characters from the 1-based position start, "1" as a one
// bit and anything else as zero; a short tail gives a smaller number.
std::int32_t BinToInt(const std::string& bits, std::size_t start, std::size_t count);

// The bit string (only "0" and "1") as codewords: each 8 characters one
// byte; a shorter final slice fills the high bits of the last byte (the 4-bit
// final data codeword of M1 and M3 becomes its value times 16).
std::vector<std::uint8_t> PackCodewords(const std::string& bits, std::size_t start,
                                        std::size_t count);
// The same for count characters at bits into (count + 7) / 8 bytes at out.
void PackCodewordsTo(const char* bits, std::size_t count, std::uint8_t* out);

}  // namespace liveqr
