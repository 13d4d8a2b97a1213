/*
 * Lays a module grid out on a pixel canvas, either of an exact requested size or grown from the
 * pixels per module. Both ways settle a whole number of pixels per module first, and the offsets
 * then share out the space left over. The readability check looks at that same number in the
 * finished picture.
 */
#include "cli/picture.h"

#include <algorithm>

namespace liveqr {
namespace cli {

namespace {

constexpr std::int64_t kMaxSide = 32767;
// Bounds the area separately: 30000 x 30000 passes the side limit but has 900 million pixels.
constexpr std::int64_t kMaxPixels = 400'000'000;

}  // namespace

TPicture MakePicture(TModuleGrid grid, const TPictureOptions& options) {
  TPicture picture;
  const std::int32_t columns = grid.Width, rows = grid.Height;
  if (options.Width > 0) {
    // The tighter side decides, rounded down: 29 x 29 modules in 100 x 120 get min(3, 4) = 3.
    picture.ModulePixels = std::min(options.Width / columns, options.Height / rows);
    if (picture.ModulePixels < 1)
      throw TPictureError(
          "a " + std::to_string(options.Width) + " x " + std::to_string(options.Height) +
          " picture cannot hold " + std::to_string(columns) + " x " + std::to_string(rows) +
          " modules (the symbol and its margin) at 1 px each; give at least " +
          std::to_string(columns) + "x" + std::to_string(rows) + ", or a smaller margin with -m");
    picture.Width = options.Width;
    picture.Height = options.Height;
  } else {
    picture.ModulePixels = options.ModulePixels;
    // Multiplied in 64 bits so that a huge module size reaches the check below instead of
    // overflowing.
    const std::int64_t width = std::int64_t{columns} * options.ModulePixels;
    const std::int64_t height = std::int64_t{rows} * options.ModulePixels;
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
      throw TPictureError("a picture of " + std::to_string(columns) + " modules at " +
                          std::to_string(options.ModulePixels) + " px would be " +
                          std::to_string(width) + " x " + std::to_string(height) +
                          " px, more than 32767 a side; give a smaller -s");
    picture.Width = static_cast<std::int32_t>(width);
    picture.Height = static_cast<std::int32_t>(height);
  }
  // Centres the symbol: 100 - 29 * 3 leaves 13 pixels, so 6 go before it and 7 after.
  picture.OffsetX = (picture.Width - columns * picture.ModulePixels) / 2;
  picture.OffsetY = (picture.Height - rows * picture.ModulePixels) / 2;
  picture.Dark = options.Foreground;
  picture.Light = options.Background;
  picture.Dpi = options.Dpi;
  picture.InlineSvg = options.InlineSvg;
  picture.Grid = std::move(grid);
  return picture;
}

std::string ReadabilityWarning(const TPicture& picture) {
  if (picture.ModulePixels >= 2) return std::string();
  return "modules are " + std::to_string(picture.ModulePixels) +
         " px wide; most readers need 2 or more";
}

}  // namespace cli
}  // namespace liveqr
