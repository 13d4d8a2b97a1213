/*
 * Opens a plug-in as a shared object and resolves its exports into a table when constructed, and
 * closes it again when destroyed. Each failure on the way throws PlugInLoadError, so an object
 * that exists holds an open handle. The default plug-in path is built from the folder of the
 * running program.
 */
#include "host/plugin_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <vector>

#include "host/plugin_exports.h"

namespace liveqr::host {

PlugInLibrary::PlugInLibrary(const std::string& path) : path_(path) {
  // dlopen searches the library path for names without a slash; the host opens
  // exactly the file it was given.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  // RTLD_NOW makes unresolved symbols fail here instead of at a later call.
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = dlerror();
    throw PlugInLoadError(
        path + ": cannot load the plug-in: " + (reason != nullptr ? reason : "unknown error"));
  }
  const std::string missing =
      ResolveExports(path, exports_, [&](const char* name) { return dlsym(handle_, name); });
  if (!missing.empty()) {
    // The destructor does not run for a constructor that throws, so the handle is closed here.
    dlclose(handle_);
    throw PlugInLoadError(missing);
  }
}

PlugInLibrary::~PlugInLibrary() {
  dlclose(handle_);
}

std::string DefaultPlugInPath() {
  std::vector<char> buffer(PATH_MAX + 1);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return "LiveQR.plg";
  std::string program(buffer.data(), static_cast<std::size_t>(length));
  // Keeps everything up to the last slash: /opt/x/liveqr-host gives /opt/x/LiveQR.plg.
  return program.substr(0, program.rfind('/') + 1) + "LiveQR.plg";
}

}  // namespace liveqr::host
