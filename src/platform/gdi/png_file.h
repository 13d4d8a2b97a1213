// PNG files of bitmaps: 8-bit RGB, no interlace.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace liveqr {

// Raises Exception when libpng fails.
std::vector<std::uint8_t> EncodePNG(const TBitmap& bitmap);

}  // namespace liveqr
