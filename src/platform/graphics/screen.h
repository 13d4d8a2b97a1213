// The virtual screen: the display every device-compatible bitmap matches and
// the reference device of every metafile. Its size is chosen so that pixels
// and millimetres agree at exactly 96 dpi both ways (1920 px = 508 mm,
// 1440 px = 381 mm), so frames in hundredths of a millimetre convert back to
// the same pixels.
#pragma once

#include <cstdint>

namespace liveqr {

struct TScreenDevice {
  std::int32_t WidthPixels;        // HORZRES
  std::int32_t HeightPixels;       // VERTRES
  std::int32_t WidthMillimetres;   // HORZSIZE
  std::int32_t HeightMillimetres;  // VERTSIZE
  std::int32_t PixelsPerInch;      // LOGPIXELSX and LOGPIXELSY
  std::int32_t BitsPerPixel;       // BITSPIXEL with one plane
};

constexpr TScreenDevice ScreenDevice{1920, 1440, 508, 381, 96, 24};

}  // namespace liveqr
