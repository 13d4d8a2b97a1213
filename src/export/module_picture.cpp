/*
 * Turns a module grid and a request into the picture that the encoders draw from.
 * MakeModulePicture settles the pixels per module and both sides first, because the centring
 * offsets follow from them, and takes over the grid last. Encoders whose format has a lower limit
 * then call CheckPictureSides before writing, while ReadabilityWarning only reports small modules
 * and refuses nothing.
 */
#include "export/module_picture.h"

#include <algorithm>
#include <limits>

namespace liveqr {

TModulePicture MakeModulePicture(TModuleGrid grid, const TModulePictureRequest& request) {
  TModulePicture picture;
  const std::int32_t columns = grid.Width, rows = grid.Height;
  if (request.Width > 0) {
    // The smaller whole quotient keeps modules square and inside both sides: 100 x 120 px for 29 x
    // 29 modules gives min(3, 4) = 3.
    picture.ModulePixels = std::min(request.Width / columns, request.Height / rows);
    // A quotient of 0 must stop here, as pixel lookups divide by ModulePixels.
    if (picture.ModulePixels < 1)
      throw TPictureError(
          "a " + std::to_string(request.Width) + " x " + std::to_string(request.Height) +
          " picture cannot hold " + std::to_string(columns) + " x " + std::to_string(rows) +
          " modules (the symbol and its margin) at 1 px each; give at least " +
          std::to_string(columns) + "x" + std::to_string(rows) + ", or a smaller margin with -m");
    picture.Width = request.Width;
    picture.Height = request.Height;
  } else {
    picture.ModulePixels = request.ModulePixels;
    // Widened before multiplying, so that a side past 32 bits is caught below instead of
    // overflowing.
    const std::int64_t width = std::int64_t{columns} * request.ModulePixels;
    const std::int64_t height = std::int64_t{rows} * request.ModulePixels;
    constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
    if (width > kLargest || height > kLargest)
      throw TPictureError("a picture of " + std::to_string(columns) + " modules at " +
                          std::to_string(request.ModulePixels) + " px would be " +
                          std::to_string(width) + " x " + std::to_string(height) +
                          " px, more than " + std::to_string(kLargest) +
                          " a side; give a smaller -s");
    picture.Width = static_cast<std::int32_t>(width);
    picture.Height = static_cast<std::int32_t>(height);
  }
  // Half the leftover, rounded down: 100 - 29 * 3 = 13 puts 6 px on the left and 7 on the right.
  // Without a requested size nothing is left over.
  picture.OffsetX = (picture.Width - columns * picture.ModulePixels) / 2;
  picture.OffsetY = (picture.Height - rows * picture.ModulePixels) / 2;
  picture.Dark = request.Dark;
  picture.Light = request.Light;
  picture.Dpi = request.Dpi;
  picture.InlineSvg = request.InlineSvg;
  picture.PngLevel = request.PngLevel;
  picture.Grid = std::move(grid);
  return picture;
}

// The limit is 64-bit because one worked out from a high dpi, as for an enhanced metafile, can
// pass 32 bits.
void CheckPictureSides(const TModulePicture& picture, std::int64_t most, const char* format,
                       const char* why) {
  if (picture.Width <= most && picture.Height <= most) return;
  throw TPictureError("a picture of " + std::to_string(picture.Width) + " x " +
                      std::to_string(picture.Height) + " px is more than " + format +
                      " holds: at most " + std::to_string(most) + " px a side (" + why +
                      "); give a smaller -s or --size");
}

std::string ReadabilityWarning(const TModulePicture& picture) {
  if (picture.ModulePixels >= 2) return std::string();
  return "modules are " + std::to_string(picture.ModulePixels) +
         " px wide; most readers need 2 or more";
}

}  // namespace liveqr
