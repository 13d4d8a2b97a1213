// A picture of a module grid: whole pixels per module, the grid centred in
// the picture, two colours and a resolution. The raster files paint it pixel
// by pixel, the vector files draw its outlines in module units
// (module_raster.h, module_vector.h); the picture table names the writer of
// each type (picture_formats.h).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "export/module_grid.h"

namespace liveqr {

// Red, green, blue and alpha (255 opaque, 0 transparent).
struct TRgba {
  std::uint8_t R = 0, G = 0, B = 0, A = 255;
  friend bool operator==(const TRgba& a, const TRgba& b) {
    return a.R == b.R && a.G == b.G && a.B == b.B && a.A == b.A;
  }
  friend bool operator!=(const TRgba& a, const TRgba& b) { return !(a == b); }
};
constexpr TRgba kBlack{0, 0, 0, 255};
constexpr TRgba kWhite{255, 255, 255, 255};

// What a module picture is asked to be.
struct TModulePictureRequest {
  std::int32_t ModulePixels = 3;  // without a picture size
  std::int32_t Width = 0;         // a picture size: the largest whole module size that fits
  std::int32_t Height = 0;
  TRgba Dark = kBlack;
  TRgba Light = kWhite;
  std::int32_t Dpi = 72;
  bool InlineSvg = false;      // an SVG without the XML declaration
  std::int32_t PngLevel = -1;  // zlib's level 0 to 9 for PNG; -1 libpng's default
};

struct TModulePicture {
  TModuleGrid Grid;
  std::int32_t ModulePixels = 1;
  std::int32_t Width = 0;  // pixels; at least the grid's pixels
  std::int32_t Height = 0;
  std::int32_t OffsetX = 0;  // where the grid's left edge lies, in pixels
  std::int32_t OffsetY = 0;
  TRgba Dark = kBlack;
  TRgba Light = kWhite;
  std::int32_t Dpi = 72;
  bool InlineSvg = false;
  std::int32_t PngLevel = -1;

  bool IsDarkPixel(std::int32_t x, std::int32_t y) const {
    const std::int32_t gx = x - OffsetX, gy = y - OffsetY;
    return gx >= 0 && gy >= 0 && Grid.IsDark(gx / ModulePixels, gy / ModulePixels);
  }
};

// A module picture that cannot be made; the message says why, with numbers.
class TPictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The picture of grid as the request asks for it. Raises TPictureError when a picture size
// cannot hold one pixel per module, or a side would pass 2147483647 pixels.
// Nothing else limits it here: the writers are made from the module grid a
// row or an outline at a time, never from all the pixels, and each raises
// TPictureError where its format's own limit is passed (CheckPictureSides).
TModulePicture MakeModulePicture(TModuleGrid grid, const TModulePictureRequest& request);

// Raises TPictureError unless both sides of the picture are at most most
// pixels, the limit of format ("a Windows metafile") for the reason why
// ("its coordinates are 16-bit").
void CheckPictureSides(const TModulePicture& picture, std::int64_t most, const char* format,
                       const char* why);

// The readability warning for a picture, empty when it is fine: modules
// narrower than 2 pixels ("modules are 1 px wide; most readers need 2 or
// more").
std::string ReadabilityWarning(const TModulePicture& picture);

}  // namespace liveqr
