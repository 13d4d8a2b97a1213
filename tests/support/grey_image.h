// Pictures as 8-bit grey pixels, for the readers: read back from the BMP,
// JPEG and PNG files the system writes, or drawn from a module matrix.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace liveqr::test {

struct TGreyImage {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::uint8_t> Pixels;  // rows from the top, one byte per pixel, 0 black

  std::uint8_t At(std::int32_t x, std::int32_t y) const {
    return Pixels[static_cast<std::size_t>(y) * Width + x];
  }
};

// 24-bit BMP files as the exporter writes them (bottom-up rows, padded to 4
// bytes); raises std::runtime_error for anything else.
TGreyImage ReadBMP(const std::string& path);
TGreyImage ReadJPEG(const std::string& path);
// Transparent areas count as white paper.
TGreyImage ReadPNG(const std::string& path);
// By the file's first bytes.
TGreyImage ReadImage(const std::string& path);

// A symbol drawn from its modules, scale pixels a module, inside a white
// quiet zone of quiet modules. Matrix is any type with Width, Height and
// IsDark(x, y), such as TMatrix.
template <typename Matrix>
TGreyImage SymbolImage(const Matrix& m, std::int32_t scale, std::int32_t quiet = 4) {
  TGreyImage image;
  image.Width = (m.Width + 2 * quiet) * scale;
  image.Height = (m.Height + 2 * quiet) * scale;
  image.Pixels.assign(static_cast<std::size_t>(image.Width) * image.Height, 255);
  for (std::int32_t y = 0; y < m.Height; ++y) {
    for (std::int32_t x = 0; x < m.Width; ++x) {
      if (!m.IsDark(x, y)) continue;
      for (std::int32_t dy = 0; dy < scale; ++dy) {
        const std::size_t row = static_cast<std::size_t>((y + quiet) * scale + dy) * image.Width;
        for (std::int32_t dx = 0; dx < scale; ++dx) {
          image.Pixels[row + static_cast<std::size_t>((x + quiet) * scale + dx)] = 0;
        }
      }
    }
  }
  return image;
}

}  // namespace liveqr::test
