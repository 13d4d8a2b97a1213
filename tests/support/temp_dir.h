// Folders for the files a test writes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace liveqr::test {

// A fresh folder of its own under the system's temporary folder, named
// liveqr-<label>-XXXXXX, so that test programs CTest runs side by side never
// share one. Removed with everything in it at the end, unless Keep() was
// called or the environment variable LIVEQR_KEEP_TEMP is set (to look at the
// files).
class TTempDir {
 public:
  explicit TTempDir(const std::string& label);
  ~TTempDir();
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  // The path of a file in the folder.
  std::string File(const std::string& name) const { return (FPath / name).string(); }
  // Leaves the folder in place and says where it is on the error stream.
  void Keep();

 private:
  std::filesystem::path FPath;
  bool FKeep = false;
};

// One folder for the whole test program, named for the program, made on
// first use and removed when the program ends.
const TTempDir& ProgramTempDir();

// A fixture with a folder of its own per test, named for the test's suite,
// kept and named when the test failed.
class TTempDirTest : public ::testing::Test {
 protected:
  TTempDirTest();
  void TearDown() override;
  std::string Path(const std::string& name) const { return FDir.File(name); }

  TTempDir FDir;
};

}  // namespace liveqr::test
