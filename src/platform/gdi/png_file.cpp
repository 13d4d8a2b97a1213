/*
 * Turns a bitmap's pixels into a complete PNG in memory through libpng's simplified API, and
 * raises Exception with libpng's own message when either call fails.
 */
#include "platform/gdi/png_file.h"

#include <png.h>

#include <string>

#include "platform/exceptions.h"

namespace liveqr {

std::vector<std::uint8_t> EncodePNG(const TBitmap& bitmap) {
  const TPixelBuffer& pixels = bitmap.GetPixels();
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.Width);
  image.height = static_cast<png_uint_32>(pixels.Height);
  image.format = PNG_FORMAT_BGR;  // the bitmap's byte order
  png_alloc_size_t size = 0;
  // Rows are unpadded and run from the top, so the step is positive: 30 for a bitmap 10 pixels
  // wide.
  const png_int_32 stride = pixels.Width * 3;
  // The first call measures, the second writes.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, pixels.Bytes.data(), stride, nullptr)) {
    std::vector<std::uint8_t> bytes(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.Bytes.data(), stride,
                                  nullptr)) {
      // The second call sets size to the bytes it wrote.
      bytes.resize(size);
      return bytes;
    }
  }
  throw Exception(std::string("Cannot encode the PNG image: ") + image.message);
}

}  // namespace liveqr
