/*
 * Checks MulDiv, which multiplies, divides and rounds 32-bit integers, with a table of known
 * results and with the cases that have no 32-bit answer.
 */
#include "platform/base/muldiv.h"

#include <gtest/gtest.h>

namespace liveqr {
namespace {

struct Row {
  std::int32_t a, b, c, expected;
};

TEST(MulDiv, RoundsToNearestWithHalvesAwayFromZero) {
  // The smallest value is written as -2147483647 - 1, because 2147483648 does not fit an int.
  const Row rows[] = {
      {21, 6095, 1000, 128},  // 127.995
      {1, 3, 2, 2},           // 1.5 -> 2
      {-1, 3, 2, -2},         // -1.5 -> -2
      {1, -3, 2, -2},         // sign from b
      {-1, -3, 2, 2},         // two negatives
      {1, 3, -2, -2},         // negative divisor
      {5, 1, 4, 1},           // 1.25 -> 1
      {7, 1, 4, 2},           // 1.75 -> 2
      {-7, 1, 4, -2},
      {10, 100, 3, 333},  // 333.33
      {2, 100, 3, 67},    // 66.67
      {0, 5, 7, 0},
      {65536, 65536, 65536, 65536},  // product beyond 32 bits
      {2147483647, 2147483647, 2147483647, 2147483647},
      {-2147483647 - 1, 1, 1, -2147483647 - 1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(MulDiv(r.a, r.b, r.c), r.expected) << r.a << " * " << r.b << " / " << r.c;
  }
}

TEST(MulDiv, GivesMinusOneForZeroDivisorAndOverflow) {
  EXPECT_EQ(MulDiv(1, 2, 0), -1);
  EXPECT_EQ(MulDiv(2147483647, 2, 1), -1);
  // The result would be 2147483648, one too many; -1 can also be a true quotient, as of -1 * 1 /
  // 1.
  EXPECT_EQ(MulDiv(-2147483647 - 1, -1, 1), -1);
}

}  // namespace
}  // namespace liveqr
