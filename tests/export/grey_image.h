// Reading exported images back for the readers: grey pixels from BMP, JPEG
// and PNG files, and zbar's verdict on them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace liveqr {

struct TGreyImage {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::uint8_t> Pixels;  // rows from the top, one byte per pixel

  std::uint8_t At(std::int32_t x, std::int32_t y) const {
    return Pixels[static_cast<std::size_t>(y) * Width + x];
  }
};

// 24-bit BMP files as the exporter writes them (bottom-up rows, padded to 4
// bytes); raises std::runtime_error for anything else.
TGreyImage ReadBMP(const std::string& path);
TGreyImage ReadJPEG(const std::string& path);
TGreyImage ReadPNG(const std::string& path);
// By the file's first bytes.
TGreyImage ReadImage(const std::string& path);

// The texts of every QR Code symbol zbar finds in the image, placed on a white
// page with margin pixels on every side (the exported symbols carry no quiet
// zone of their own).
std::vector<std::string> DecodeQR(const TGreyImage& image, std::int32_t margin);
// The same for EAN-13 symbols, each given with its check digit.
std::vector<std::string> DecodeEan13(const TGreyImage& image, std::int32_t margin);

}  // namespace liveqr
