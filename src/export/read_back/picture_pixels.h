// A written picture as grey pixels, for reading it back: the raster files
// decoded from their own bytes (libpng, libjpeg, the BMP rows), the vector
// files as the module picture they draw, painted at its size in pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/module_picture.h"
#include "export/picture_formats.h"

namespace liveqr {

// Rows from the top, one byte a pixel, 0 black, 255 white; transparent
// pixels are white paper.
struct TGreyPixels {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::uint8_t> Pixels;

  std::uint8_t At(std::int32_t x, std::int32_t y) const {
    return Pixels[static_cast<std::size_t>(y) * Width + x];
  }
};

// Whether the type's file holds pixels (PNG, PNG32, JPEG, BMP), which
// PixelsOfRasterFile reads; the others draw outlines. (The module side of
// the picture table only: a program of the public library links no canvas.)
bool HoldsPixels(TPictureType type);

// The grey of a colour laid on white paper (0.299 R + 0.587 G + 0.114 B).
std::uint8_t GreyOf(const TRgba& colour);

// A white picture of width x height to read back; refuses one beyond the
// pictures written (32767 a side, four times 64 million pixels).
TGreyPixels BlankGreyPixels(std::int64_t width, std::int64_t height);

// The pixels of a PNG, JPEG or BMP file as the picture table's writers make
// them (any PNG libpng reads, baseline JPEG, 24-bit BMP). Raises
// TPictureError for bytes that are not such a file.
TGreyPixels PixelsOfRasterFile(TPictureType type, const std::string& bytes);

// The module picture painted pixel by pixel in its two colours.
TGreyPixels PixelsOfModulePicture(const TModulePicture& picture);

}  // namespace liveqr
