// A plug-in file loaded into the process, with its nine exports resolved.
#pragma once

#include <stdexcept>
#include <string>

#include "plugin/host_interface.h"

namespace liveqr::host {

// Loading failed: the file cannot be opened, or it lacks exports (the message
// names the file and every missing export).
class PlugInLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The entry points of a plug-in, as the host calls them.
struct PlugInExports {
  TplRegisterPlugIn plRegisterPlugIn = nullptr;
  TplInitPlugIn plInitPlugIn = nullptr;
  TplExecAction plExecAction = nullptr;
  TplEditAction plEditAction = nullptr;
  TplMessage plMessage = nullptr;
  TplAbout plAbout = nullptr;
  TplRegisterCallback plRegisterScriptProcessor = nullptr;
  TplRegisterInterfaceAccess plRegisterInterfaceAccess = nullptr;
  TplRegisterCallback plRegisterStreamAccess = nullptr;
};

class PlugInLibrary {
 public:
  // Opens the file with dlopen (a path without a slash is taken as relative to
  // the current folder, never searched for) and resolves all nine exports.
  // Throws PlugInLoadError, e.g. "build/bin/Old.plg: missing export plAbout".
  explicit PlugInLibrary(const std::string& path);
  // Unloads the file; nothing of it may be called afterwards.
  ~PlugInLibrary();
  PlugInLibrary(const PlugInLibrary&) = delete;
  PlugInLibrary& operator=(const PlugInLibrary&) = delete;

  const std::string& Path() const { return path_; }
  const PlugInExports& Exports() const { return exports_; }

 private:
  std::string path_;
  void* handle_ = nullptr;
  PlugInExports exports_;
};

// "LiveQR.plg" in the folder of the running program: the command and the test
// programs are built next to the plug-in.
std::string DefaultPlugInPath();

}  // namespace liveqr::host
