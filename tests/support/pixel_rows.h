// Bitmaps as text rows for golden pictures: one character per pixel.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace liveqr::test {

// '.' white, '#' black, 'r' red, 'g' the test background green, '?' others.
constexpr TColor kGreen = 0x0000C000;

inline char PixelChar(TColor c) {
  switch (c) {
    case clWhite:
      return '.';
    case clBlack:
      return '#';
    case clRed:
      return 'r';
    case kGreen:
      return 'g';
    default:
      return '?';
  }
}

inline std::vector<std::string> Rows(const TBitmap& bitmap) {
  std::vector<std::string> rows;
  for (std::int32_t y = 0; y < bitmap.GetHeight(); ++y) {
    std::string row;
    for (std::int32_t x = 0; x < bitmap.GetWidth(); ++x) row += PixelChar(bitmap.GetPixel(x, y));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace liveqr::test
