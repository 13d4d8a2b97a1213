// A picture of a module grid: whole pixels per module, the grid centred in
// the picture, two colours and a resolution. The raster files paint it pixel
// by pixel, the vector files draw its outlines in module units.
#pragma once

#include <cstdint>
#include <string>

#include "cli/module_grid.h"
#include "cli/options.h"

namespace liveqr {
namespace cli {

struct TPicture {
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

  bool IsDarkPixel(std::int32_t x, std::int32_t y) const {
    const std::int32_t gx = x - OffsetX, gy = y - OffsetY;
    return gx >= 0 && gy >= 0 && Grid.IsDark(gx / ModulePixels, gy / ModulePixels);
  }
};

// The picture of grid: -s pixels per module, or with --size WxH the largest
// whole module size that fits, centred. Raises TPictureError when the size
// cannot hold one pixel per module or the picture passes 32767 pixels a side.
TPicture MakePicture(TModuleGrid grid, const TPictureOptions& options);

class TPictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The readability warning for a picture, empty when it is fine: modules
// narrower than 2 pixels ("modules are 1 px wide; most readers need 2 or
// more").
std::string ReadabilityWarning(const TPicture& picture);

}  // namespace cli
}  // namespace liveqr
