// Raw 24-bit pixels: what a bitmap holds and what a window's surface is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace liveqr {

// Pixels in rows from the top, three bytes per pixel in the order blue, green,
// red (the layout of a 24-bit device-independent bitmap), rows not padded.
struct TPixelBuffer {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::uint8_t> Bytes;

  std::uint8_t* Row(std::int32_t y) {
    return Bytes.data() + static_cast<std::size_t>(y) * Width * 3;
  }
  const std::uint8_t* Row(std::int32_t y) const {
    return Bytes.data() + static_cast<std::size_t>(y) * Width * 3;
  }
};

}  // namespace liveqr
