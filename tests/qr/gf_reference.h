// A second Reed-Solomon computation for the tests, written without the
// encoder's tables: field products by shift and add, generators by
// multiplying out their factors, codewords checked by evaluating the code
// polynomial at the generator's roots.
#pragma once

#include <cstdint>
#include <vector>

namespace liveqr {
namespace reference {

inline std::uint8_t Mul(std::uint8_t a, std::uint8_t b) {
  unsigned product = 0;
  unsigned x = a;
  for (unsigned y = b; y != 0; y >>= 1) {
    if (y & 1) product ^= x;
    x <<= 1;
    if (x & 0x100) x ^= 0x11D;
  }
  return static_cast<std::uint8_t>(product);
}

inline std::uint8_t Pow(std::uint8_t a, int e) {
  std::uint8_t r = 1;
  for (int i = 0; i < e; ++i) r = Mul(r, a);
  return r;
}

// Coefficients of (x - 2^0)(x - 2^1)...(x - 2^(n-1)), highest power first,
// leading 1 included.
inline std::vector<std::uint8_t> Generator(int n) {
  std::vector<std::uint8_t> poly{1};
  for (int i = 0; i < n; ++i) {
    const std::vector<std::uint8_t> factor{1, Pow(2, i)};
    std::vector<std::uint8_t> product(poly.size() + 1, 0);
    for (std::size_t a = 0; a < poly.size(); ++a) {
      for (std::size_t b = 0; b < factor.size(); ++b) product[a + b] ^= Mul(poly[a], factor[b]);
    }
    poly = product;
  }
  return poly;
}

// The polynomial with these coefficients (highest power first) at x.
inline std::uint8_t Evaluate(const std::vector<std::uint8_t>& poly, std::uint8_t x) {
  std::uint8_t y = 0;
  for (std::uint8_t c : poly) y = static_cast<std::uint8_t>(Mul(y, x) ^ c);
  return y;
}

// Data followed by its n error-correction codewords is a code word exactly
// when it vanishes at 2^0 ... 2^(n-1).
inline bool IsCodeword(const std::vector<std::uint8_t>& block, int n) {
  for (int i = 0; i < n; ++i) {
    if (Evaluate(block, Pow(2, i)) != 0) return false;
  }
  return true;
}

}  // namespace reference
}  // namespace liveqr
