// Colours as people write them on a command line: hexadecimal with or
// without "#", the short "#rgb" forms, the CSS colour names, and the
// plug-in's three decimal groups.
#pragma once

#include <optional>
#include <string>

#include "export/module_picture.h"

namespace liveqr {
namespace cli {

// RRGGBB or RRGGBBAA with or without "#"; #rgb or #rgba (each digit
// doubled); a CSS colour name in any letter case ("red", "rebeccapurple"),
// "transparent" (or segno's "trans"); or RRRGGGBBB in three decimal groups
// as the plug-in's colour action reads them. Nothing for anything else.
std::optional<TRgba> ReadColourText(const std::string& text);

}  // namespace cli
}  // namespace liveqr
