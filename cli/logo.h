// --logo FILE: the command's side of a logo (export/logo/logo_picture.h):
// the file read, the level raised until the logo fits, the picture drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "barcode/component.h"
#include "cli/image_output.h"
#include "cli/options.h"
#include "export/logo/logo_picture.h"
#include "export/module_grid.h"
#include "export/module_picture.h"
#include "platform/base/write_file.h"

namespace liveqr {
namespace cli {

// Reads a PNG file; raises TDataError for a file that cannot be read or is
// no PNG.
TLogoImage ReadLogo(const std::string& fileName);

// The plate, and for -i what the logo costs: "logo: a plate of 13 x 13
// modules ...; level raised from M to Q for the logo".
struct TLogoPlan : TLogoPlate {
  std::string Note;
};

// Encodes text with the options into component at the lowest level from
// -l up (M without -l) at which the logo fits the symbol, and gives its
// plan. Raises TDataError when it fits at no level, with the largest size
// that does fit ("... at most 12 % fits: give --logo-size 12").
TLogoPlan PlanLogo(const TOptions& options, const std::string& text, const TLogoImage& logo,
                   TBarcodeComponent& component);

// The logo drawn into what RenderSymbol made: its bytes become the file of
// LogoFile, and --verify reads the painted pixels (for SVG) and passes over
// the hidden modules.
void DrawLogo(const TOptions& options, const TLogoPlan& plan, const TLogoImage& logo,
              TRendered& rendered);

}  // namespace cli
}  // namespace liveqr
