// A folder of its own under the system's temporary folder for one test
// program, removed with everything in it at the end, unless the environment
// variable LIVEQR_KEEP_TEMP is set (to look at the files).
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace liveqr {

class TTempDir {
 public:
  explicit TTempDir(const std::string& label)
      : FPath(std::filesystem::temp_directory_path() /
              ("liveqr-" + label + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(FPath);
    std::filesystem::create_directories(FPath);
  }
  ~TTempDir() {
    if (std::getenv("LIVEQR_KEEP_TEMP") != nullptr) return;
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  std::string File(const std::string& name) const { return (FPath / name).string(); }

 private:
  std::filesystem::path FPath;
};

}  // namespace liveqr
