// Fuzz targets that drive the real plug-in through the host simulator run
// in a folder of their own with small file-size limits, and leave out the
// texts that would reach beyond it: paths with a slash and export sizes
// that would only make the run slow.
#pragma once

#include <string>

namespace liveqr::fuzz {

// Once per process: keeps the plug-in file loaded (so each run does not load
// it again) and moves into a fresh temporary folder.
void EnterPlugInSandbox();

// The plug-in file the targets load.
const std::string& PlugInPath();

// False for a text the plug-in must not get in a fuzz run.
bool IsSafeText(const std::string& text);

}  // namespace liveqr::fuzz
