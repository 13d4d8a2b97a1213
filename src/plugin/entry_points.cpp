// The nine entry points of the plug-in file; nothing else of the library is
// visible to the host. Each forwards to the plug-in's code, and none lets an
// exception reach the host: a failure there has nobody to be reported to.
#include "plugin/about.h"
#include "plugin/dispatch.h"
#include "plugin/host_interface.h"
#include "plugin/plugin_entry.h"

namespace {

template <typename Body>
void Guarded(Body body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

}  // namespace

LIVEQR_EXPORT void LIVEQR_HOST_CALL plRegisterPlugIn(THostAddActionCallback addAction,
                                                     THostOpaqueCallback extra,
                                                     THostGetVariableCallback getVariable,
                                                     THostSetVariableCallback setVariable) {
  Guarded([&] { liveqr::RegisterPlugIn(addAction, extra, getVariable, setVariable); });
}

LIVEQR_EXPORT void LIVEQR_HOST_CALL plInitPlugIn(std::uint32_t hostWindow, char** titleSlot,
                                                 char** authorSlot, char** hintSlot) {
  Guarded([&] { liveqr::InitPlugIn(hostWindow, titleSlot, authorSlot, hintSlot); });
}

LIVEQR_EXPORT std::int32_t LIVEQR_HOST_CALL plExecAction(std::int32_t id,
                                                         const char* const* params) {
  std::int32_t result = 0;
  Guarded([&] { result = liveqr::ExecAction(id, params); });
  return result;
}

LIVEQR_EXPORT std::int32_t LIVEQR_HOST_CALL plEditAction(std::int32_t id, char** slots) {
  std::int32_t result = 0;
  Guarded([&] { result = liveqr::EditAction(id, slots); });
  return result;
}

LIVEQR_EXPORT void LIVEQR_HOST_CALL plMessage(std::int32_t code) {
  Guarded([&] { liveqr::HandleMessage(code); });
}

LIVEQR_EXPORT void LIVEQR_HOST_CALL plAbout() {
  Guarded([] { liveqr::ShowAbout(); });
}

LIVEQR_EXPORT void LIVEQR_HOST_CALL plRegisterScriptProcessor(THostOpaqueCallback callback) {
  liveqr::RegisterScriptProcessor(callback);
}

LIVEQR_EXPORT void LIVEQR_HOST_CALL
plRegisterInterfaceAccess(THostInterfaceAccessCallback callback) {
  liveqr::RegisterInterfaceAccess(callback);
}

LIVEQR_EXPORT void LIVEQR_HOST_CALL plRegisterStreamAccess(THostOpaqueCallback callback) {
  liveqr::RegisterStreamAccess(callback);
}
