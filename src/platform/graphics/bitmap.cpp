/*
 * Keeps the pixels and the canvas that paints them in two heap objects. Drawing through the canvas
 * and SetPixel change the same bytes that GetPixel reads. Both constructors check the size first
 * and make the canvas last, since it is bound to the finished buffer.
 */
#include "platform/graphics/bitmap.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "platform/base/exceptions.h"
#include "platform/base/text_format.h"
#include "platform/graphics/bitmap_canvas.h"

namespace liveqr {

namespace {

// Largest pixel array a bitmap may hold: its file must stay within the
// 32-bit sizes of the BMP format and the 32-bit host's address space.
constexpr std::int64_t kMaxPixelBytes = std::numeric_limits<std::int32_t>::max() - 1024;

}  // namespace

TBitmap::TBitmap(std::int32_t width, std::int32_t height)
    : FPixels(std::make_unique<TPixelBuffer>()) {
  // Multiplied in 64 bits: 30000 x 30000 needs 2,700,000,000 bytes, more than a signed 32-bit
  // product holds, and is refused.
  if (width < 0 || height < 0 || static_cast<std::int64_t>(width) * height * 3 > kMaxPixelBytes) {
    throw Exception(Format("Invalid image size %d x %d", {width, height}));
  }
  FPixels->Width = width;
  FPixels->Height = height;
  FPixels->Bytes.assign(static_cast<std::size_t>(width) * height * 3, 0xFF);
  FCanvas = std::make_unique<TBitmapCanvas>(*FPixels);
}

TBitmap::TBitmap(TPixelBuffer pixels) : FPixels(std::make_unique<TPixelBuffer>(std::move(pixels))) {
  const std::int32_t width = FPixels->Width, height = FPixels->Height;
  // With fewer bytes than the size calls for, Row would lead past the end of the array.
  if (width < 0 || height < 0 || static_cast<std::int64_t>(width) * height * 3 > kMaxPixelBytes ||
      FPixels->Bytes.size() != static_cast<std::size_t>(width) * height * 3) {
    throw Exception(Format("Invalid image size %d x %d", {width, height}));
  }
  FCanvas = std::make_unique<TBitmapCanvas>(*FPixels);
}

// A move passes on the pointers and leaves the buffer at its address, so the canvas stays bound to
// it; the source is left with null pointers, fit only for assignment or destruction.
TBitmap::TBitmap(TBitmap&&) noexcept = default;
TBitmap& TBitmap::operator=(TBitmap&&) noexcept = default;
TBitmap::~TBitmap() = default;

TCanvas& TBitmap::GetCanvas() {
  return *FCanvas;
}

TColor TBitmap::GetPixel(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= FPixels->Width || y >= FPixels->Height) return clNone;
  const std::uint8_t* p = FPixels->Row(y) + static_cast<std::size_t>(x) * 3;
  // Blue lies first in memory, so red is p[2].
  return RGB(p[2], p[1], p[0]);
}

void TBitmap::SetPixel(std::int32_t x, std::int32_t y, TColor colour) {
  if (x < 0 || y < 0 || x >= FPixels->Width || y >= FPixels->Height) return;
  std::uint8_t* p = FPixels->Row(y) + static_cast<std::size_t>(x) * 3;
  p[0] = GetBValue(colour);
  p[1] = GetGValue(colour);
  p[2] = GetRValue(colour);
}

}  // namespace liveqr
