// The Windows file writer under Wine: devices written as they are (NUL as
// /dev/null), files replaced whole, and a file another program has open
// refused before anything of it is lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/win32/windows_api.h"
#include "platform/base/write_file.h"

namespace liveqr {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes free of Windows line-end translation. A file that cannot be opened
// reads as an empty string.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Turns the outcome of a write into text: the message of an EFileError, or "" when nothing is
// raised.
std::string Raised(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  try {
    WriteFileBytes(path, bytes);
  } catch (const EFileError& error) {
    return error.what();
  }
  return "";
}

class FileWrite : public ::testing::Test {
 protected:
  // The folder's name is fixed, so whatever an interrupted run left in it goes before the test
  // starts.
  FileWrite() : FDir(fs::temp_directory_path() / "liveqr-file-write") {
    fs::remove_all(FDir);
    fs::create_directories(FDir);
  }
  ~FileWrite() override { fs::remove_all(FDir); }
  std::string Path(const std::string& name) const { return (FDir / name).string(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(FDir))
      names.push_back(entry.path().filename().string());
    return names;
  }
  fs::path FDir;
};

TEST_F(FileWrite, NulIsWrittenLikeDevNull) {
  const fs::path before = fs::current_path();
  // Bare names resolve against the current folder, so a writer that took NUL for an ordinary file
  // would leave it in FDir, where Names() looks. The former folder is set back before the
  // destructor removes FDir.
  fs::current_path(FDir);
  EXPECT_EQ(Raised("NUL", {1, 2, 3}), "");
  EXPECT_EQ(Raised("nul", {1, 2, 3}), "");
  fs::current_path(before);
  EXPECT_TRUE(Names().empty());
}

TEST_F(FileWrite, FilesAreReplacedWholeAndOpenOnesRefused) {
  const std::string path = Path("picture.bin");
  WriteFileBytes(path, {'o', 'n', 'e'});
  WriteFileBytes(path, {'t', 'w', 'o', '!'});
  EXPECT_EQ(Read(path), "two!");
  EXPECT_EQ(Names(), std::vector<std::string>{"picture.bin"});

  // Share mode 0 denies other opens of the file for as long as holder is open.
  const HANDLE holder = ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  const std::string refused = Raised(path, {'n', 'e', 'w'});
  ::CloseHandle(holder);
  EXPECT_NE(refused.find("\". Another program is writing the file"), std::string::npos) << refused;
  // Read after the handle is closed, since the share mode would refuse this read too.
  EXPECT_EQ(Read(path), "two!");
  EXPECT_EQ(Names(), std::vector<std::string>{"picture.bin"});

  // The NUL is added as a counted string because a plain literal would end at it.
  const std::string nul = Path("evil") + std::string(1, '\0') + ".svg";
  EXPECT_NE(Raised(nul, {'x'}).find("\\0.svg\". The name holds a NUL byte"), std::string::npos);
  EXPECT_EQ(Names(), std::vector<std::string>{"picture.bin"});
}

}  // namespace
}  // namespace liveqr
