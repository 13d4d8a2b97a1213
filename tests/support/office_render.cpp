/*
 * Converts a batch of files to PNG with one shell command, so the office program starts once for
 * the whole list. The profile folder is filled before the run, since settings are read at startup.
 * The returned paths are worked out from the input names, not looked up in the output folder.
 */
#include "support/office_render.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/command.h"
#include "support/files.h"
#include "support/oracles.h"

namespace liveqr::test {

std::vector<std::string> RenderWithOffice(const TTempDir& dir,
                                          const std::vector<std::string>& files,
                                          TOfficeEdges edges) {
  // Each edge mode has its own profile folder, so both can be used with one dir without sharing
  // settings.
  const std::string profile =
      dir.File(edges == TOfficeEdges::Aliased ? "office-profile-aliased" : "office-profile");
  std::filesystem::create_directories(profile + "/user");
  if (edges == TOfficeEdges::Aliased) {
    WriteFileText(profile + "/user/registrymodifications.xcu",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                  "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\">\n"
                  "<item oor:path=\"/org.openoffice.Office.Common/Drawinglayer\"><prop "
                  "oor:name=\"AntiAliasing\" oor:op=\"fuse\"><value>false</value></prop></item>\n"
                  "</oor:items>\n");
  }
  // A hung run is stopped after 180 seconds; timeout then exits with 124, which fails the status
  // check below.
  std::string command = "timeout 180 " + ShellQuoted(OracleProgram(TOracle::Office)) +
                        " --headless --norestore " +
                        ShellQuoted("-env:UserInstallation=file://" + profile) +
                        " --convert-to png --outdir " + ShellQuoted(dir.File("rendered"));
  std::vector<std::string> rendered;
  for (const std::string& path : files) {
    command += " " + ShellQuoted(path);
    // The stem drops the folder and last extension: "a/code.emf" becomes rendered/code.png. Files
    // in one call therefore need distinct stems.
    rendered.push_back(
        dir.File("rendered/" + std::filesystem::path(path).stem().string() + ".png"));
  }
  const TCommandResult run = RunCommand(command);
  // EXPECT_EQ does not stop the function, so after a failed run the returned paths may name files
  // that do not exist.
  EXPECT_EQ(run.Status, 0) << command << "\n" << run.Out << run.Err;
  return rendered;
}

}  // namespace liveqr::test
