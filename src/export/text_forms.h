// The symbol as text for a terminal or a text file, drawn from its module
// grid (margin included): the command's terminal types and the library's text
// forms.
#pragma once

#include <cstdint>
#include <string>

#include "export/module_grid.h"

namespace liveqr {

enum class TTextForm : std::uint8_t {
  Ascii,          // "##" a dark module, "  " a light one
  AsciiInverted,  // the other way round
  Ansi,           // each module two blanks on a black or white background colour
  Ansi256,        // the same from the 256-colour palette
  Utf8,           // two module rows per line in block characters, light modules
                  // drawn, for terminals with a dark background
  Utf8Inverted,   // the dark modules drawn, for a light background
};

// One line per module row (two for the UTF-8 forms), each ended by "\n".
std::string GridText(const TModuleGrid& grid, TTextForm form);

}  // namespace liveqr
