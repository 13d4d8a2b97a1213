// PNG files of bitmaps, written in one pass: a bitmap of black and white only
// as a 1-bit grey image, one of at most 256 colours as a palette image of 1, 2,
// 4 or 8 bits, any other as 8-bit RGB; no interlace. The pixels read back are
// the bitmap's.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/bitmap.h"

namespace liveqr {

// level is zlib's compression level, 0 to 9; -1 is libpng's default. Raises
// Exception when libpng fails.
std::vector<std::uint8_t> EncodePNG(const TBitmap& bitmap, int level = -1);

}  // namespace liveqr
