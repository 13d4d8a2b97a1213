// Device-compatible bitmaps: the screen's 24 bits per pixel, white when
// created, with a canvas that draws into them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/colour.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/pixel_buffer.h"

namespace liveqr {

class TBitmap {
 public:
  // Sizes in pixels; 0 gives an empty bitmap. Raises Exception for a negative
  // size or one whose pixels do not fit in 2 GiB.
  TBitmap(std::int32_t width, std::int32_t height);
  // Takes over pixels whose byte count matches their size (Exception otherwise).
  explicit TBitmap(TPixelBuffer pixels);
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
