// The system's own font files, for the font engine on Windows: the face the
// system's font mapper picks for a family, weight and slant, as the bytes
// of its font file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace liveqr {

struct TSystemFont {
  std::vector<std::uint8_t> Data;  // a TrueType or OpenType file, or a collection
  std::string Name;                // the face the mapper chose, for diagnostics
  std::int32_t Weight = 400;
  bool Italic = false;
  bool Collection = false;  // Data holds a collection; the chosen face is its first
};

// False when the mapper offers no scalable face for the family, or its file
// cannot be read; bitmap fonts (the system's "MS Sans Serif") give way to
// Arial and then Tahoma.
bool LoadSystemFont(const std::string& family, bool bold, bool italic, TSystemFont* font);

}  // namespace liveqr
