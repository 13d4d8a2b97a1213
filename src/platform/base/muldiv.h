#pragma once

#include <cstdint>

namespace liveqr {

// a * b / c with a 64-bit intermediate product, rounded to the nearest integer
// with halves away from zero, as the Windows function of the same name. Gives
// -1 when c is 0 or the result does not fit in 32 bits.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c);

}  // namespace liveqr
