/*
 * Builds the grey pictures that reading back works on. A size-checked white picture is made first,
 * then a module picture is painted into it, its two colours turned to grey once and each pixel
 * picked by the picture's own dark test.
 */
#include "export/read_back/picture_pixels.h"

namespace liveqr {

TGreyPixels BlankGreyPixels(std::int64_t width, std::int64_t height) {
  // Each side is bounded before the two are multiplied, so the 64-bit product cannot overflow.
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide ||
      width * height > 4 * kMaxImagePixels)
    throw TPictureError("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                        " px is too large to read back");
  TGreyPixels image;
  image.Width = static_cast<std::int32_t>(width);
  image.Height = static_cast<std::int32_t>(height);
  image.Pixels.assign(static_cast<std::size_t>(width * height), 255);
  return image;
}

namespace {}  // namespace

bool HoldsPixels(TPictureType type) {
  return type == TPictureType::png || type == TPictureType::png32 || type == TPictureType::jpeg ||
         type == TPictureType::bmp;
}

std::uint8_t GreyOf(const TRgba& c) {
  const double grey = 0.299 * c.R + 0.587 * c.G + 0.114 * c.B;
  // Laid on white by its alpha.
  const double onWhite = (grey * c.A + 255.0 * (255 - c.A)) / 255.0;
  // Adding 0.5 rounds to the nearest grey: opaque pure red gives 76.245 and so 76, while alpha 0
  // gives 255 whatever the colour.
  return static_cast<std::uint8_t>(onWhite + 0.5);
}

TGreyPixels PixelsOfModulePicture(const TModulePicture& picture) {
  TGreyPixels image = BlankGreyPixels(picture.Width, picture.Height);
  const std::uint8_t dark = GreyOf(picture.Dark), light = GreyOf(picture.Light);
  for (std::int32_t y = 0; y < picture.Height; ++y)
    for (std::int32_t x = 0; x < picture.Width; ++x)
      image.Pixels[static_cast<std::size_t>(y) * picture.Width + x] =
          picture.IsDarkPixel(x, y) ? dark : light;
  return image;
}

}  // namespace liveqr
