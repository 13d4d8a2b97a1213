// Image files from bitmaps. Encoding happens in memory first, so a failing
// encoder leaves an existing file untouched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/gdi/bitmap.h"
#include "platform/write_file.h"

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

// Each encodes the bitmap and writes the file through WriteFileBytes.
void SaveBitmapToBMP(const TBitmap& bitmap, const std::string& path);
void SaveBitmapToJPEG(const TBitmap& bitmap, const std::string& path);

}  // namespace liveqr
