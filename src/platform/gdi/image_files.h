// Image files from bitmaps, and the one way every image file is written.
// Encoding happens in memory first, so a failing encoder leaves an existing
// file untouched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/gdi/bitmap.h"

namespace liveqr {

// A file that cannot be created, and one that cannot be written to the end.
class EFCreateError : public Exception {
 public:
  using Exception::Exception;
};
class EWriteError : public Exception {
 public:
  using Exception::Exception;
};

// A Windows BMP file: file header, 40-byte information header, 24-bit pixel
// rows from the bottom up, each padded to a multiple of 4 bytes, 96 dpi.
// Raises Exception "Invalid image size W x H" for an empty bitmap.
std::vector<std::uint8_t> EncodeBMP(const TBitmap& bitmap);

// A baseline JFIF file from libjpeg: default parameters, quality 100 with
// baseline tables forced, three colour components, not progressive, all
// tables written. Raises Exception for an empty bitmap or when libjpeg fails.
std::vector<std::uint8_t> EncodeJPEG(const TBitmap& bitmap);

// Creates or replaces the file with exclusive access and writes the bytes.
// Raises EFCreateError "Cannot create file \"<full path>\". <reason>" when the
// file cannot be created, and EWriteError with the path and reason when the
// bytes cannot all be written.
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

void SaveBitmapToBMP(const TBitmap& bitmap, const std::string& path);
void SaveBitmapToJPEG(const TBitmap& bitmap, const std::string& path);

}  // namespace liveqr
