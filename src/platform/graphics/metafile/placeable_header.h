// The 22-byte header that makes a Windows metafile file placeable: it tells
// readers the picture's size, which the metafile bits alone do not.
#pragma once

#include <array>
#include <cstdint>

namespace liveqr {

using TPlaceableHeader = std::array<std::uint8_t, 22>;

// Fields, little-endian: key 0x9AC6CDD7 (32 bits), metafile handle 0, bounding
// box left 0, top 0, right and bottom (16 bits each, the frame size in
// hundredths of a millimetre converted to 96 units per inch by MulDiv), units
// per inch 96, reserved 0 (32 bits), and the exclusive-or of the ten 16-bit
// words before it. Raises Exception when right or bottom does not fit in 16
// bits.
TPlaceableHeader PlaceableHeader(std::int32_t frameWidth, std::int32_t frameHeight);

}  // namespace liveqr
