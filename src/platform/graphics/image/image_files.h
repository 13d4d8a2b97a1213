// Image files from bitmaps. Encoding happens in memory first, so a failing
// encoder leaves an existing file untouched.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/exceptions.h"
#include "platform/base/write_file.h"
#include "platform/graphics/bitmap.h"

namespace liveqr {

// A Windows BMP file: file header, 40-byte information header, 24-bit pixel
// rows from the bottom up, each padded to a multiple of 4 bytes, 96 dpi.
// Raises Exception "Invalid image size W x H" for an empty bitmap.
std::vector<std::uint8_t> EncodeBMP(const TBitmap& bitmap);
// The same of bare pixels, for writers that paint no canvas.
std::vector<std::uint8_t> EncodeBMP(const TPixelBuffer& pixels);

// A baseline JFIF file from libjpeg: default parameters, quality 100 with
// baseline tables forced, three colour components, not progressive, all
// tables written. Raises Exception for an empty bitmap or when libjpeg fails.
std::vector<std::uint8_t> EncodeJPEG(const TBitmap& bitmap);
std::vector<std::uint8_t> EncodeJPEG(const TPixelBuffer& pixels);

// Pixel rows made one at a time, for pictures that are never whole in memory:
// Row(y) gives row y (0 the top) as Width pixels of three bytes, blue, green,
// red, valid until the next call. Rows are asked for in any order.
struct TPixelRows {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::function<const std::uint8_t*(std::int32_t y)> Row;
};

// The BMP file of EncodeBMP, piece by piece as the rows come, with
// pixelsPerMetre (each way) in place of 96 dpi.
void WriteBMPRows(const TPixelRows& rows, std::uint32_t pixelsPerMetre, const TByteSink& sink);
// The JPEG file of EncodeJPEG, piece by piece as libjpeg makes it (the sink
// raises nothing but std::bad_alloc); with dotsPerInch above 0 its JFIF
// density is that many dots per inch, else libjpeg's 1:1 aspect ratio.
void WriteJPEGRows(const TPixelRows& rows, std::uint16_t dotsPerInch, const TByteSink& sink);

// Each encodes the bitmap and writes the file through WriteFileBytes.
void SaveBitmapToBMP(const TBitmap& bitmap, const std::string& path);
void SaveBitmapToJPEG(const TBitmap& bitmap, const std::string& path);

}  // namespace liveqr
