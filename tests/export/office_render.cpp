#include "export/office_render.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace liveqr {

// The profile turns anti-aliasing off, drawing like the Windows graphics
// interface: anti-aliased, every module polygon gets a grey seam at its
// edges, and the grid of seams over the symbol defeats the reader.
std::vector<std::string> RenderWithOffice(const TTempDir& dir,
                                          const std::vector<std::string>& files) {
  std::filesystem::create_directories(dir.File("office-profile/user"));
  std::ofstream(dir.File("office-profile/user/registrymodifications.xcu"))
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\">\n"
         "<item oor:path=\"/org.openoffice.Office.Common/Drawinglayer\"><prop "
         "oor:name=\"AntiAliasing\" oor:op=\"fuse\"><value>false</value></prop></item>\n"
         "</oor:items>\n";
  std::string command = "timeout 150 soffice --headless --norestore -env:UserInstallation=file://" +
                        dir.File("office-profile") + " --convert-to png --outdir '" +
                        dir.File("rendered") + "'";
  std::vector<std::string> rendered;
  for (const std::string& path : files) {
    command += " '" + path + "'";
    rendered.push_back(
        dir.File("rendered/" + std::filesystem::path(path).stem().string() + ".png"));
  }
  command += " >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return rendered;
}

}  // namespace liveqr
