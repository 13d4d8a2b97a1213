#include "export/module_picture.h"

#include <algorithm>

#include "export/picture_formats.h"

namespace liveqr {

TModulePicture MakeModulePicture(TModuleGrid grid, const TModulePictureSpec& spec) {
  TModulePicture picture;
  const std::int32_t columns = grid.Width, rows = grid.Height;
  if (spec.Width > 0) {
    picture.ModulePixels = std::min(spec.Width / columns, spec.Height / rows);
    if (picture.ModulePixels < 1)
      throw TPictureError(
          "a " + std::to_string(spec.Width) + " x " + std::to_string(spec.Height) +
          " picture cannot hold " + std::to_string(columns) + " x " + std::to_string(rows) +
          " modules (the symbol and its margin) at 1 px each; give at least " +
          std::to_string(columns) + "x" + std::to_string(rows) + ", or a smaller margin with -m");
    picture.Width = spec.Width;
    picture.Height = spec.Height;
  } else {
    picture.ModulePixels = spec.ModulePixels;
    const std::int64_t width = std::int64_t{columns} * spec.ModulePixels;
    const std::int64_t height = std::int64_t{rows} * spec.ModulePixels;
    if (width > kMaxImageSide || height > kMaxImageSide)
      throw TPictureError("a picture of " + std::to_string(columns) + " modules at " +
                          std::to_string(spec.ModulePixels) + " px would be " +
                          std::to_string(width) + " x " + std::to_string(height) +
                          " px, more than " + std::to_string(kMaxImageSide) +
                          " a side; give a smaller -s");
    picture.Width = static_cast<std::int32_t>(width);
    picture.Height = static_cast<std::int32_t>(height);
  }
  if (std::int64_t{picture.Width} * picture.Height > kMaxImagePixels)
    throw TPictureError("a picture of " + std::to_string(picture.Width) + " x " +
                        std::to_string(picture.Height) + " px is more than " +
                        std::to_string(kMaxImagePixels / 1'000'000) +
                        " million pixels; give a smaller -s or --size");
  picture.OffsetX = (picture.Width - columns * picture.ModulePixels) / 2;
  picture.OffsetY = (picture.Height - rows * picture.ModulePixels) / 2;
  picture.Dark = spec.Dark;
  picture.Light = spec.Light;
  picture.Dpi = spec.Dpi;
  picture.InlineSvg = spec.InlineSvg;
  picture.Grid = std::move(grid);
  return picture;
}

std::string ReadabilityWarning(const TModulePicture& picture) {
  if (picture.ModulePixels >= 2) return std::string();
  return "modules are " + std::to_string(picture.ModulePixels) +
         " px wide; most readers need 2 or more";
}

}  // namespace liveqr
