/*
 * Encodes small bitmaps as PNG and checks both the chosen header and the pixels that libpng
 * decodes from the result. Stripes limits how many colours a bitmap may hold, which decides the
 * expected depth and colour type.
 */
#include "platform/graphics/image/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <vector>

namespace liveqr {
namespace {

// The file's pixels in the bitmap's byte order, through libpng's reader.
std::vector<std::uint8_t> ReadBack(const std::vector<std::uint8_t>& file, std::int32_t* width,
                                   std::int32_t* height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // An empty vector reports failure and leaves width and height alone, so the comparison with real
  // pixels fails.
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
  image.format = PNG_FORMAT_BGR;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  *width = static_cast<std::int32_t>(image.width);
  *height = static_cast<std::int32_t>(image.height);
  return pixels;
}

// A bitmap of `colours` colours (up to 4096) in stripes of unequal width, and
// rows that repeat in pairs as a symbol's module rows do.
TBitmap Stripes(std::int32_t width, std::int32_t height, int colours) {
  TBitmap bitmap(width, height);
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      // Stripes are three pixels wide, and each pair of rows shifts the sequence by five: x = 7, y
      // = 2 gives 2 + 5 = 7 before the remainder.
      const int i = (x / 3 + y / 2 * 5) % colours;
      bitmap.SetPixel(x, y, colours == 2 ? (i ? clBlack : clWhite) : RGB(i * 37, i / 7 * 11, i));
    }
  }
  return bitmap;
}

TEST(EncodePNG, ReadsBackAsTheBitmapInTheSmallestDepth) {
  // The counts sit around what an index can address: 16 colours fit 4 bits and 17 need 8, while
  // 257 exceed a palette's 256 entries and go to RGB.
  struct Case {
    std::int32_t Width, Height;
    int Colours;
    int Bits, ColourType;  // of the file's header
  } cases[] = {
      {1, 1, 1, 1, PNG_COLOR_TYPE_GRAY},       {13, 7, 2, 1, PNG_COLOR_TYPE_GRAY},
      {64, 9, 3, 2, PNG_COLOR_TYPE_PALETTE},   {17, 5, 16, 4, PNG_COLOR_TYPE_PALETTE},
      {61, 11, 17, 8, PNG_COLOR_TYPE_PALETTE}, {255, 3, 256, 8, PNG_COLOR_TYPE_PALETTE},
      {800, 4, 257, 8, PNG_COLOR_TYPE_RGB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Width << " x " << c.Height << ", " << c.Colours);
    const TBitmap bitmap = Stripes(c.Width, c.Height, c.Colours);
    const std::vector<std::uint8_t> file = EncodePNG(bitmap);
    // Bit depth and colour type sit at 24 and 25, after 8 signature bytes, 8 of chunk length and
    // type, and 4 each for width and height.
    ASSERT_GT(file.size(), 26u);
    EXPECT_EQ(file[24], c.Bits);
    EXPECT_EQ(file[25], c.ColourType);
    std::int32_t width = 0, height = 0;
    EXPECT_EQ(ReadBack(file, &width, &height), bitmap.GetPixels().Bytes);
    EXPECT_EQ(width, c.Width);
    EXPECT_EQ(height, c.Height);
  }
}

TEST(EncodePNG, TwoColoursOtherThanBlackAndWhiteTakeAPalette) {
  TBitmap bitmap(10, 10);
  // Dark blue on the white ground still needs one bit, but grey cannot express it.
  bitmap.GetCanvas().GetBrush().SetColor(RGB(0, 0, 128));
  bitmap.GetCanvas().FillRect(TRect{2, 2, 7, 9});
  const std::vector<std::uint8_t> file = EncodePNG(bitmap);
  EXPECT_EQ(file[24], 1);
  EXPECT_EQ(file[25], PNG_COLOR_TYPE_PALETTE);
  std::int32_t width = 0, height = 0;
  EXPECT_EQ(ReadBack(file, &width, &height), bitmap.GetPixels().Bytes);
}

}  // namespace
}  // namespace liveqr
