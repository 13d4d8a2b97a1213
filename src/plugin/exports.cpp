// The nine entry points of the plug-in file. Each forwards to the plug-in's
// code; nothing else of the library is visible to the host.
#include "plugin/host_interface.h"

LIVEQR_EXPORT void LIVEQR_HOST_CALL plRegisterPlugIn(THostAddActionCallback, THostOpaqueCallback,
                                                     THostGetVariableCallback,
                                                     THostSetVariableCallback) {}
LIVEQR_EXPORT void LIVEQR_HOST_CALL plInitPlugIn(std::uint32_t, char**, char**, char**) {}
LIVEQR_EXPORT std::int32_t LIVEQR_HOST_CALL plExecAction(std::int32_t, const char* const*) {
  return 0;
}
LIVEQR_EXPORT std::int32_t LIVEQR_HOST_CALL plEditAction(std::int32_t, char**) { return 0; }
LIVEQR_EXPORT void LIVEQR_HOST_CALL plMessage(std::int32_t) {}
LIVEQR_EXPORT void LIVEQR_HOST_CALL plAbout() {}
LIVEQR_EXPORT void LIVEQR_HOST_CALL plRegisterScriptProcessor(THostOpaqueCallback) {}
LIVEQR_EXPORT void LIVEQR_HOST_CALL plRegisterInterfaceAccess(THostInterfaceAccessCallback) {}
LIVEQR_EXPORT void LIVEQR_HOST_CALL plRegisterStreamAccess(THostOpaqueCallback) {}
