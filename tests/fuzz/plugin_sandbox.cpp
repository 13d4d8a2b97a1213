/*
 * Prepares a process for fuzzing: one call loads the plug-in, moves into a temporary folder that
 * is removed at exit and caps file sizes, while a separate filter turns down unsuitable input
 * texts.
 */
#include "fuzz/plugin_sandbox.h"

#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/plugin_library.h"
#include "platform/base/integer_text.h"

namespace liveqr::fuzz {

const std::string& PlugInPath() {
  static const std::string path = host::DefaultPlugInPath();
  return path;
}

void EnterPlugInSandbox() {
  static bool entered = false;
  if (entered) return;
  entered = true;
  if (dlopen(PlugInPath().c_str(), RTLD_NOW | RTLD_LOCAL) == nullptr) {
    std::fprintf(stderr, "cannot load %s: %s\n", PlugInPath().c_str(), dlerror());
    std::abort();
  }
  static std::string folder =
      (std::filesystem::temp_directory_path() / "liveqr_fuzz.XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so the string must be writable. It is
  // static because the exit handler captures nothing and still needs it after this call returns.
  if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0) std::abort();
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  // A file past the limit fails to write instead of filling the disk.
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit size{1 << 22, 1 << 22};
  setrlimit(RLIMIT_FSIZE, &size);
}

bool IsSafeText(const std::string& text) {
  if (text.find('/') != std::string::npos) return false;
  std::int32_t value = 0;
  return !TryStrToInt(text, value) || (value >= -2000 && value <= 2000);
}

}  // namespace liveqr::fuzz
