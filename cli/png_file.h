// PNG files of bitmaps, for users outside the host: 8-bit RGB, no interlace.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace liveqr {
namespace cli {

// Raises Exception when libpng fails.
std::vector<std::uint8_t> EncodePNG(const TBitmap& bitmap);

}  // namespace cli
}  // namespace liveqr
