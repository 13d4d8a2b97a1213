// Pictures rendered by LibreOffice, an independent reader of metafiles and
// SVG documents.
#pragma once

#include <string>
#include <vector>

#include "export/temp_dir.h"

namespace liveqr {

// Renders the files to PNG files in one headless LibreOffice run, with a
// profile of its own in dir so that a running office or another test does
// not interfere, and gives back the PNG paths (dir/rendered/<stem>.png).
// Reports a failed run as a test failure.
std::vector<std::string> RenderWithOffice(const TTempDir& dir,
                                          const std::vector<std::string>& files);

}  // namespace liveqr
