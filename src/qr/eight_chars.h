// Eight characters at once: the cells of a matrix row or the characters of a
// bit string read and written as one 64-bit word, character k in byte k (bits
// 8k to 8k + 7) whatever the machine's byte order. Internal to the encoder.
#pragma once

#include <cstdint>
#include <cstring>

namespace liveqr {
namespace eight_chars {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
inline constexpr bool kBigEndian = true;
#else
inline constexpr bool kBigEndian = false;
#endif

inline std::uint64_t ByteSwap(std::uint64_t v) {
  std::uint64_t r = 0;
  for (int k = 0; k < 8; ++k, v >>= 8) r = (r << 8) | (v & 0xFF);
  return r;
}

inline std::uint64_t LoadEight(const char* chars) {
  std::uint64_t v;
  std::memcpy(&v, chars, sizeof v);
  return kBigEndian ? ByteSwap(v) : v;
}

inline void StoreEight(char* chars, std::uint64_t v) {
  if (kBigEndian) v = ByteSwap(v);
  std::memcpy(chars, &v, sizeof v);
}

}  // namespace eight_chars
}  // namespace liveqr
