// The written forms of a finished symbol.
#pragma once

#include <cstdint>
#include <ostream>

#include "qr/matrix.h"

namespace liveqr {
namespace cli {

// One line per matrix row, "1" for a dark module and "0" for a light one; no
// quiet zone.
void WriteText(const TMatrix& matrix, std::ostream& out);

// The symbol inside a quiet zone of quietZone modules, two module rows per
// line in UTF-8 block characters: light modules are drawn, dark ones left
// blank, so that the symbol reads on a terminal with a dark background.
void WriteUtf8(const TMatrix& matrix, std::ostream& out, std::int32_t quietZone = 4);

}  // namespace cli
}  // namespace liveqr
