// Exact integer arithmetic a little wider than 64 bits, for the rasteriser's
// products of two coordinate differences (up to 66 bits). Plain 64-bit
// arithmetic serves whenever the values fit, which is all but the ends of the
// 32-bit coordinate range; beyond that a sign and a 128-bit magnitude take
// over. The same code runs on every target, 32-bit Windows included, which
// has no 128-bit integer type.
#pragma once

#include <cstdint>

namespace liveqr {

class TWide {
 public:
  constexpr TWide(std::int64_t value = 0)  // NOLINT: widening is implicit on purpose
      : FNegative(value < 0), FHigh(0), FLow(Magnitude(value)) {}

  friend TWide operator*(const TWide& a, const TWide& b) {
    std::int64_t x = 0, y = 0, p = 0;
    if (a.Narrow(&x) && b.Narrow(&y) && !__builtin_mul_overflow(x, y, &p)) return TWide(p);
    // Both magnitudes stay below 2^64 for the products the rasteriser forms.
    TWide r;
    Multiply(a.FLow, b.FLow, &r.FHigh, &r.FLow);
    r.FNegative = a.FNegative != b.FNegative && (r.FHigh | r.FLow) != 0;
    return r;
  }
  friend TWide operator+(const TWide& a, const TWide& b) {
    std::int64_t x = 0, y = 0, s = 0;
    if (a.Narrow(&x) && b.Narrow(&y) && !__builtin_add_overflow(x, y, &s)) return TWide(s);
    if (a.FNegative == b.FNegative) {
      TWide r = a;
      r.FLow = a.FLow + b.FLow;
      r.FHigh = a.FHigh + b.FHigh + (r.FLow < a.FLow ? 1 : 0);
      return r;
    }
    // Opposite signs: the larger magnitude minus the smaller, with its sign.
    const bool aLarger = a.FHigh > b.FHigh || (a.FHigh == b.FHigh && a.FLow >= b.FLow);
    const TWide& big = aLarger ? a : b;
    const TWide& small = aLarger ? b : a;
    TWide r;
    r.FLow = big.FLow - small.FLow;
    r.FHigh = big.FHigh - small.FHigh - (big.FLow < small.FLow ? 1 : 0);
    r.FNegative = big.FNegative && (r.FHigh | r.FLow) != 0;
    return r;
  }
  friend TWide operator-(const TWide& a, const TWide& b) { return a + b.Negated(); }

  // Quotient rounded towards minus infinity and towards plus infinity, for a
  // positive divisor; the quotient must fit in 64 bits.
  static std::int64_t FloorDiv(const TWide& n, const TWide& d) { return Divide(n, d, false); }
  static std::int64_t CeilDiv(const TWide& n, const TWide& d) { return Divide(n, d, true); }

 private:
  static constexpr std::uint64_t Magnitude(std::int64_t v) {
    return v < 0 ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
  }

  bool Narrow(std::int64_t* value) const {
    if (FHigh != 0 || FLow > static_cast<std::uint64_t>(INT64_MAX)) return false;
    *value = FNegative ? -static_cast<std::int64_t>(FLow) : static_cast<std::int64_t>(FLow);
    return true;
  }

  TWide Negated() const {
    TWide r = *this;
    r.FNegative = !FNegative && (FHigh | FLow) != 0;
    return r;
  }

  static void Multiply(std::uint64_t a, std::uint64_t b, std::uint64_t* high, std::uint64_t* low) {
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    *low = (middle << 32) | (p00 & 0xFFFFFFFFu);
    *high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
  }

  static std::int64_t Divide(const TWide& n, const TWide& d, bool ceiling) {
    std::int64_t x = 0, y = 0;
    if (n.Narrow(&x) && d.Narrow(&y)) {
      std::int64_t q = x / y;
      const std::int64_t r = x % y;
      if (r != 0 && ceiling && x > 0) ++q;
      if (r != 0 && !ceiling && x < 0) --q;
      return q;
    }
    // Restoring division of the magnitudes, one bit at a time.
    std::uint64_t qHigh = 0, qLow = 0, rHigh = 0, rLow = 0;
    for (int bit = 127; bit >= 0; --bit) {
      rHigh = (rHigh << 1) | (rLow >> 63);
      rLow = (rLow << 1) | (((bit >= 64 ? n.FHigh >> (bit - 64) : n.FLow >> bit)) & 1);
      if (rHigh > d.FHigh || (rHigh == d.FHigh && rLow >= d.FLow)) {
        const std::uint64_t borrow = rLow < d.FLow ? 1 : 0;
        rLow -= d.FLow;
        rHigh -= d.FHigh + borrow;
        if (bit >= 64) {
          qHigh |= std::uint64_t{1} << (bit - 64);
        } else {
          qLow |= std::uint64_t{1} << bit;
        }
      }
    }
    (void)qHigh;  // zero: the quotient fits in 64 bits
    const bool exact = (rHigh | rLow) == 0;
    std::int64_t q = static_cast<std::int64_t>(qLow);
    if (n.FNegative) {
      q = -q;
      if (!exact && !ceiling) --q;
    } else if (!exact && ceiling) {
      ++q;
    }
    return q;
  }

  bool FNegative;
  std::uint64_t FHigh;
  std::uint64_t FLow;
};

}  // namespace liveqr
