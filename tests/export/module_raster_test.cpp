// The module BMP and JPEG files, made a pixel row at a time, hold the bytes
// the platform's encoders make of the whole picture's pixels, with the
// picture's resolution; the BMP reaches its sink one row at a time.
#include "export/module_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/graphics/image/image_files.h"

namespace liveqr {
namespace {

// A grid of random modules, seeded.
TModuleGrid RandomGrid(std::int32_t width, std::int32_t height, unsigned seed) {
  std::mt19937 random(seed);
  TModuleGrid grid;
  grid.Width = width;
  grid.Height = height;
  for (std::int32_t i = 0; i < width * height; ++i)
    grid.Dark.push_back(static_cast<std::uint8_t>(random() % 2));
  return grid;
}

// The whole picture's pixels, each asked for on its own.
TPixelBuffer WholePixels(const TModulePicture& picture) {
  TPixelBuffer pixels;
  pixels.Width = picture.Width;
  pixels.Height = picture.Height;
  for (std::int32_t y = 0; y < picture.Height; ++y) {
    for (std::int32_t x = 0; x < picture.Width; ++x) {
      const TRgba& c = picture.IsDarkPixel(x, y) ? picture.Dark : picture.Light;
      pixels.Bytes.insert(pixels.Bytes.end(), {c.B, c.G, c.R});
    }
  }
  return pixels;
}

std::string Text(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

TEST(ModuleRaster, RowsMakeTheFilesOfTheWholePixels) {
  struct Case {
    const char* label;
    std::int32_t modules, modulePixels, width, height, dpi;
    TRgba dark, light;
  } cases[] = {
      {"1 px modules, rows without padding", 24, 1, 0, 0, 72, kBlack, kWhite},
      {"3 px modules, padded rows", 21, 3, 0, 0, 300, kBlack, kWhite},
      {"odd picture size, grid centred", 25, 3, 333, 201, 96, kBlack, kWhite},
      {"colours", 17, 5, 0, 0, 600, TRgba{0x11, 0x22, 0x33, 255}, TRgba{0xFF, 0xEE, 0xDD, 255}},
      {"the largest density JPEG holds", 11, 2, 0, 0, 100000, kBlack, kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TModulePictureRequest request;
    request.ModulePixels = c.modulePixels;
    request.Width = c.width;
    request.Height = c.height;
    request.Dpi = c.dpi;
    request.Dark = c.dark;
    request.Light = c.light;
    const TModulePicture picture = MakeModulePicture(RandomGrid(c.modules, c.modules, 7), request);
    const TPixelBuffer pixels = WholePixels(picture);

    std::string bmp = Text(EncodeBMP(pixels));
    const auto ppm = static_cast<std::uint32_t>(std::lround(c.dpi / 0.0254));
    for (std::size_t at : {38u, 42u})
      for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<char>(ppm >> (8 * i));
    EXPECT_EQ(EncodeBmpPicture(picture), bmp);

    std::string jpeg = Text(EncodeJPEG(pixels));
    const auto dpi = static_cast<std::uint16_t>(std::min(c.dpi, 65535));
    ASSERT_EQ(jpeg.substr(6, 5), std::string("JFIF\0", 5));
    jpeg[13] = 1;
    jpeg[14] = jpeg[16] = static_cast<char>(dpi >> 8);
    jpeg[15] = jpeg[17] = static_cast<char>(dpi);
    EXPECT_EQ(EncodeJpegPicture(picture), jpeg);

    // No piece of the BMP is more than a row: the picture is never whole.
    std::size_t largest = 0, total = 0;
    WriteBmpPicture(picture, [&](const std::uint8_t*, std::size_t size) {
      largest = std::max(largest, size);
      total += size;
    });
    EXPECT_EQ(total, bmp.size());
    EXPECT_LE(largest, std::max<std::size_t>(54, static_cast<std::size_t>(picture.Width) * 3));
  }
}

}  // namespace
}  // namespace liveqr
