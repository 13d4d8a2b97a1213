// The plug-in's global state: the callbacks and the window handle the host
// hands over. All null when the library is loaded; each export that supplies
// a value replaces it. Values nobody reads are kept for the library's lifetime.
#pragma once

#include <cstdint>

#include "plugin/host_interface.h"

namespace liveqr {

struct TPlugInState {
  THostAddActionCallback HostAddActionCallback = nullptr;
  THostOpaqueCallback HostExtraCallback = nullptr;
  THostGetVariableCallback HostGetVariableCallback = nullptr;
  THostSetVariableCallback HostSetVariableCallback = nullptr;
  std::uint32_t HostWindowHandle = 0;
  THostOpaqueCallback HostScriptProcessorCallback = nullptr;
  THostInterfaceAccessCallback HostInterfaceAccessCallback = nullptr;
  THostOpaqueCallback HostStreamAccessCallback = nullptr;
};

TPlugInState& PlugIn();

}  // namespace liveqr
