// The text forms of a finished symbol, for a terminal or a text file.
#pragma once

#include <cstdint>
#include <string>

#include "cli/options.h"
#include "export/module_grid.h"
#include "qr/matrix.h"

namespace liveqr {
namespace cli {

// One line per matrix row, "1" for a dark module and "0" for a light one; no
// margin.
std::string TextRows(const TMatrix& matrix);

// The grid (margin included) as text of a terminal type (every text type but
// TXT):
//   ASCII    "##" a dark module, "  " a light one; ASCIIi the other way round
//   ANSI     each module two blanks on a black or white background colour,
//            ANSI256 the same from the 256-colour palette
//   UTF8     two module rows per line in block characters, light modules
//            drawn, for terminals with a dark background; UTF8i draws the dark
//            modules, for a light background; ANSIUTF8, ANSIUTF8i and
//            ANSI256UTF8 the same between colour switches
// The UTF-8 types pair the rows from firstRow (the rows above it are left
// out): the symbol's top row at the top of a line, as qrencode draws them.
std::string TerminalText(const TModuleGrid& grid, TOutputType type, std::int32_t firstRow = 0);

}  // namespace cli
}  // namespace liveqr
