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
  // The same two between ANSI colours: white blocks on black, each line
  // from its own colour switch to a reset, as qrencode writes them.
  AnsiUtf8,
  AnsiUtf8Inverted,
  Ansi256Utf8,  // Utf8 in white on black from the 256-colour palette
};

// One line per module row (two for the UTF-8 forms, from row firstRow: the
// rows above it are left out), each ended by "\n". The ANSI forms start
// every line with the light colour.
std::string GridText(const TModuleGrid& grid, TTextForm form, std::int32_t firstRow = 0);

}  // namespace liveqr
