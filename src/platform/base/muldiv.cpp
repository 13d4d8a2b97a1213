/*
 * Divides the magnitudes as unsigned 64-bit numbers and puts the sign back at the end, so that
 * rounding is the same on both sides of zero.
 */
#include "platform/base/muldiv.h"

#include <limits>

namespace liveqr {

std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const bool negative = (product < 0) != (c < 0);
  // Both magnitudes fit: |product| <= 2^62 and |c| <= 2^31.
  const std::uint64_t magnitude =
      product < 0 ? static_cast<std::uint64_t>(-product) : static_cast<std::uint64_t>(product);
  const std::uint64_t divisor = c < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(c))
                                      : static_cast<std::uint64_t>(c);
  // Adding half the divisor rounds the truncating division: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and
  // -7 gives -4.
  const std::uint64_t quotient = (magnitude + divisor / 2) / divisor;
  const std::uint64_t limit =
      negative ? std::uint64_t{1} << 31 : std::uint64_t{std::numeric_limits<std::int32_t>::max()};
  // A true result of -1 looks the same to the caller as this failure.
  if (quotient > limit) return -1;
  return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(quotient))
                  : static_cast<std::int32_t>(quotient);
}

}  // namespace liveqr
