// --logo FILE: a picture in the middle of the symbol, on a light plate with a
// margin of one module, over data modules only, and no larger than the
// symbol's error correction repairs with room to spare
// (qr/logo_budget.h). The plate is centred; function modules under it (the
// central alignment pattern of the larger versions) are drawn over the logo.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "barcode/component.h"
#include "cli/image_output.h"
#include "cli/options.h"
#include "export/module_grid.h"
#include "export/module_picture.h"
#include "platform/base/write_file.h"

namespace liveqr {
namespace cli {

// A logo's pixels, straight (not premultiplied) RGBA, rows from the top.
struct TLogoImage {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::uint8_t> Rgba;
  std::string FileBytes;  // the PNG file as read, for SVG pictures
};

// Reads a PNG file; raises TDataError for a file that cannot be read or is
// no PNG.
TLogoImage ReadLogo(const std::string& fileName);

// Where the logo goes, in modules of the symbol (unturned, no margin).
struct TLogoPlan {
  std::int32_t PlateWidth = 0;  // odd, as the symbol's side
  std::int32_t PlateHeight = 0;
  std::int32_t Side = 0;
  std::vector<std::uint8_t> Function;  // 1 at the symbol's function modules
  std::string Note;  // for -i: "logo: 11 x 11 modules ...; level raised from M to Q"
};

// The plate of a logo of percent of the symbol's area and the image's
// aspect, centred in a symbol side modules across.
void PlatePlace(std::int32_t side, std::int32_t percent, const TLogoImage& logo,
                std::int32_t& width, std::int32_t& height);

// Encodes text with the options into component at the lowest level from
// -l up (M without -l) at which the logo fits the symbol, and gives its
// plan. Raises TDataError when it fits at no level, with the largest size
// that does fit ("... at most 12 % fits: give --logo-size 12").
TLogoPlan PlanLogo(const TOptions& options, const std::string& text, const TLogoImage& logo,
                   TBarcodeComponent& component);

// The picture with the plate and the logo painted in, as 24-bit pixels
// (blue, green, red) rows from the top, and the modules under the plate that
// no longer show what they hold (1 in the grid's cells), for --verify.
struct TLogoPicture {
  std::vector<std::uint8_t> Bgr;
  std::vector<std::uint8_t> Hidden;
};
TLogoPicture PaintLogo(const TModulePicture& picture, const TOptions& options,
                       const TLogoPlan& plan, const TLogoImage& logo);

// The file of a raster type (PNG, BMP, JPEG) of the painted pixels, with the
// picture's resolution; an SVG with the plate, the logo as an embedded PNG
// and the function modules over it. Raises TUsageError for another type.
std::string LogoFile(const TModulePicture& picture, const TPictureFormat& format,
                     const TOptions& options, const TLogoPlan& plan, const TLogoImage& logo,
                     const TLogoPicture& painted);

// The logo drawn into what RenderSymbol made: its bytes become the file of
// LogoFile, and --verify reads the painted pixels (for SVG) and passes over
// the hidden modules.
void DrawLogo(const TOptions& options, const TLogoPlan& plan, const TLogoImage& logo,
              TRendered& rendered);

}  // namespace cli
}  // namespace liveqr
