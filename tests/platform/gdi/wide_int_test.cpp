// TWide, the rasteriser's exact arithmetic beyond 64 bits, against the
// compiler's 128-bit integers on a machine that has them: products and sums
// of coordinate-sized values and the floor and ceiling quotients.
#include "platform/graphics/wide_int.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace liveqr {
namespace {

__extension__ using Int128 = __int128;

std::int64_t Floor(Int128 n, Int128 d) {
  Int128 q = n / d;
  if (n % d != 0 && n < 0) --q;
  return static_cast<std::int64_t>(q);
}

std::int64_t Ceil(Int128 n, Int128 d) {
  Int128 q = n / d;
  if (n % d != 0 && n > 0) ++q;
  return static_cast<std::int64_t>(q);
}

// a * b + c, divided by d, for values as the rasteriser forms them: a and b
// up to 2^34 either way, c and d up to 2^35, d positive, the quotient within
// 64 bits.
struct TCase {
  std::int64_t a, b, c, d;
};

void ExpectQuotients(const TCase& t) {
  SCOPED_TRACE(std::to_string(t.a) + " * " + std::to_string(t.b) + " + " + std::to_string(t.c) +
               " over " + std::to_string(t.d));
  const Int128 exact = static_cast<Int128>(t.a) * t.b + t.c;
  const TWide wide = TWide(t.a) * TWide(t.b) + TWide(t.c);
  EXPECT_EQ(TWide::FloorDiv(wide, TWide(t.d)), Floor(exact, t.d));
  EXPECT_EQ(TWide::CeilDiv(wide, TWide(t.d)), Ceil(exact, t.d));
  const TWide difference = TWide(t.a) * TWide(t.b) - TWide(t.c);
  const Int128 exactDifference = static_cast<Int128>(t.a) * t.b - t.c;
  EXPECT_EQ(TWide::FloorDiv(difference, TWide(t.d)), Floor(exactDifference, t.d));
  EXPECT_EQ(TWide::CeilDiv(difference, TWide(t.d)), Ceil(exactDifference, t.d));
}

TEST(WideInt, EdgesOfTheCoordinateRange) {
  const std::int64_t big = std::int64_t{1} << 34;
  const TCase cases[] = {
      {0, 0, 0, 1},
      {7, 3, -1, 2},
      {-7, 3, 1, 2},
      {big, big, 0, 2 * big},
      {-big, big, 1, 2 * big},
      {big - 1, -(big - 1), -5, 3},
      {big, big, big, 1},
      {-big, -big, -big, 7},
      {4294967295, 4294967295, -4294967295, 8589934590},
  };
  for (const TCase& t : cases) ExpectQuotients(t);
}

TEST(WideInt, SeededValuesBeyondSixtyFourBits) {
  std::mt19937_64 random(20261221);
  const std::int64_t big = std::int64_t{1} << 34;
  std::uniform_int_distribution<std::int64_t> factor(-big, big), divisor(big / 4, 2 * big);
  for (int i = 0; i < 20000; ++i) {
    ExpectQuotients(TCase{factor(random), factor(random), factor(random), divisor(random)});
  }
}

}  // namespace
}  // namespace liveqr
