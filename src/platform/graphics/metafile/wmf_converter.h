// Conversion of an enhanced metafile into the bits of a Windows metafile, as
// the graphics interface's GetWinMetaFileBits gives them for the mapping mode
// MM_ANISOTROPIC: a META_HEADER, the window origin and extent that span the
// enhanced metafile's frame in the reference device's pixels, every record
// translated to its 16-bit counterpart, META_EOF.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/screen.h"

namespace liveqr {

// Translates the records the metafile canvas writes: object creation,
// selection (stock objects become created objects, as the older format has
// none) and deletion in the player's object table, the state records,
// polygons, rectangles, lines and text (in the ANSI code page, characters
// outside it as "?"). Raises Exception for bytes that are no enhanced
// metafile, for a record it cannot translate, and for coordinates beyond the
// 16-bit range of the older format.
std::vector<std::uint8_t> GetWinMetaFileBits(const std::vector<std::uint8_t>& emf,
                                             const TScreenDevice& reference);

}  // namespace liveqr
