// Pictures rendered by LibreOffice, an independent reader of metafiles and
// SVG documents.
#pragma once

#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace liveqr::test {

enum class TOfficeEdges {
  // Drawn like the Windows graphics interface: with anti-aliasing every
  // module polygon gets a grey seam at its edges, and the grid of seams over
  // a symbol defeats the reader.
  Aliased,
  AntiAliased,  // LibreOffice's default
};

// Renders the files to PNG files in one headless LibreOffice run, with a
// profile of its own in dir so that a running office or another test does
// not interfere, and gives back the PNG paths (dir/rendered/<stem>.png).
// Reports a failed run, with what LibreOffice printed, as a test failure.
// Tests call LIVEQR_SKIP_WITHOUT(TOracle::Office) first.
std::vector<std::string> RenderWithOffice(const TTempDir& dir,
                                          const std::vector<std::string>& files,
                                          TOfficeEdges edges = TOfficeEdges::Aliased);

}  // namespace liveqr::test
