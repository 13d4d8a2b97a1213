#include "host/plugin_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace liveqr::host {
namespace {

// Reads one export; records its name when the file lacks it.
template <typename T>
void Resolve(void* handle, const char* name, T& entry, std::vector<std::string>& missing) {
  entry = reinterpret_cast<T>(dlsym(handle, name));
  if (entry == nullptr) missing.emplace_back(name);
}

}  // namespace

PlugInLibrary::PlugInLibrary(const std::string& path) : path_(path) {
  // dlopen searches the library path for names without a slash; the host opens
  // exactly the file it was given.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = dlerror();
    throw PlugInLoadError(
        path + ": cannot load the plug-in: " + (reason != nullptr ? reason : "unknown error"));
  }
  std::vector<std::string> missing;
  Resolve(handle_, "plRegisterPlugIn", exports_.plRegisterPlugIn, missing);
  Resolve(handle_, "plInitPlugIn", exports_.plInitPlugIn, missing);
  Resolve(handle_, "plExecAction", exports_.plExecAction, missing);
  Resolve(handle_, "plEditAction", exports_.plEditAction, missing);
  Resolve(handle_, "plMessage", exports_.plMessage, missing);
  Resolve(handle_, "plAbout", exports_.plAbout, missing);
  Resolve(handle_, "plRegisterScriptProcessor", exports_.plRegisterScriptProcessor, missing);
  Resolve(handle_, "plRegisterInterfaceAccess", exports_.plRegisterInterfaceAccess, missing);
  Resolve(handle_, "plRegisterStreamAccess", exports_.plRegisterStreamAccess, missing);
  if (!missing.empty()) {
    std::string message = path + (missing.size() == 1 ? ": missing export " : ": missing exports ");
    for (std::size_t i = 0; i < missing.size(); ++i) message += (i ? ", " : "") + missing[i];
    dlclose(handle_);
    throw PlugInLoadError(message);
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
  return program.substr(0, program.rfind('/') + 1) + "LiveQR.plg";
}

}  // namespace liveqr::host
