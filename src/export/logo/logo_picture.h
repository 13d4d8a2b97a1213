// A logo in the middle of a module picture: on a plate of the light colour
// with a margin of one module, over data modules only (the function modules
// under the plate, such as the central alignment pattern of the larger
// versions, are drawn over the logo), as large as qr/logo_budget.h lets it
// be. The command (cli/logo.h) and the library (liveqr::Render with a Logo)
// both draw it here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/module_picture.h"
#include "export/picture_formats.h"

namespace liveqr {

// A logo's pixels, straight (not premultiplied) RGBA, rows from the top, and
// the PNG file it came in, for SVG pictures.
struct TLogoImage {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::uint8_t> Rgba;
  std::string FileBytes;
};

// Decodes a PNG file's bytes; raises TPictureError for bytes libpng does not
// read and for a logo more than 8192 px a side.
TLogoImage DecodeLogo(const std::string& pngBytes);

// Where the plate goes, in modules of the symbol (unturned, no margin):
// centred, PlateWidth x PlateHeight, both odd as the side is.
struct TLogoPlate {
  std::int32_t PlateWidth = 0;
  std::int32_t PlateHeight = 0;
  std::int32_t Side = 0;
  std::vector<std::uint8_t> Function;  // 1 at the symbol's function modules
};

// The plate of a logo of percent of the symbol's area, in the image's
// aspect, in a symbol side modules across.
void PlatePlace(std::int32_t side, std::int32_t percent, const TLogoImage& logo,
                std::int32_t& width, std::int32_t& height);

// The picture with the plate and the logo painted in, as 24-bit pixels
// (blue, green, red) rows from the top, and the grid's modules under the
// plate that no longer show what they hold (1 in the grid's cells). angle is
// the grid's turn.
struct TLogoPicture {
  std::vector<std::uint8_t> Bgr;
  std::vector<std::uint8_t> Hidden;
};
TLogoPicture PaintLogo(const TModulePicture& picture, std::int32_t angle, const TLogoPlate& plate,
                       const TLogoImage& logo);

// The file of a raster type (PNG, BMP, JPEG) of the painted pixels, with the
// picture's resolution; an SVG with the plate, the logo as its embedded PNG
// and the function modules over it. Raises TPictureError for another type.
std::string LogoFile(const TModulePicture& picture, TPictureType type, std::int32_t angle,
                     const TLogoPlate& plate, const TLogoImage& logo, const TLogoPicture& painted);

}  // namespace liveqr
