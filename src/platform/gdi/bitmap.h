// Device-compatible bitmaps: the screen's 24 bits per pixel, white when
// created, with a canvas that draws into them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/colour.h"
#include "platform/gdi/canvas.h"

namespace liveqr {

// Pixels in rows from the top, three bytes per pixel in the order blue, green,
// red (the layout of a 24-bit device-independent bitmap), rows not padded.
struct TPixelBuffer {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::uint8_t> Bytes;

  std::uint8_t* Row(std::int32_t y) {
    return Bytes.data() + static_cast<std::size_t>(y) * Width * 3;
  }
  const std::uint8_t* Row(std::int32_t y) const {
    return Bytes.data() + static_cast<std::size_t>(y) * Width * 3;
  }
};

class TBitmap {
 public:
  // Sizes in pixels; 0 gives an empty bitmap. Raises Exception for a negative
  // size or one whose pixels do not fit in 2 GiB.
  TBitmap(std::int32_t width, std::int32_t height);
  TBitmap(TBitmap&&) noexcept;
  TBitmap& operator=(TBitmap&&) noexcept;
  ~TBitmap();

  std::int32_t GetWidth() const { return FPixels->Width; }
  std::int32_t GetHeight() const { return FPixels->Height; }
  static constexpr std::int32_t BitsPerPixel = 24;

  TCanvas& GetCanvas();

  // clNone outside the bitmap.
  TColor GetPixel(std::int32_t x, std::int32_t y) const;
  // Ignored outside the bitmap.
  void SetPixel(std::int32_t x, std::int32_t y, TColor colour);
  const TPixelBuffer& GetPixels() const { return *FPixels; }

 private:
  std::unique_ptr<TPixelBuffer> FPixels;
  std::unique_ptr<TCanvas> FCanvas;
};

}  // namespace liveqr
