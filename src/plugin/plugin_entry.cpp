/*
 * Moves what the host hands over at start-up into the state object that PlugIn() returns, where
 * the host calls later look up their callbacks.
 */
#include "plugin/plugin_entry.h"

#include "plugin/action_table.h"
#include "plugin/host_strings.h"
#include "plugin/identity.h"
#include "plugin/plugin_state.h"

namespace liveqr {

void RegisterPlugIn(THostAddActionCallback addAction, THostOpaqueCallback extra,
                    THostGetVariableCallback getVariable, THostSetVariableCallback setVariable) {
  TPlugInState& state = PlugIn();
  state.HostAddActionCallback = addAction;
  state.HostExtraCallback = extra;
  state.HostGetVariableCallback = getVariable;
  state.HostSetVariableCallback = setVariable;
  // Comes last, so all four callbacks are already stored while the actions are being registered.
  RegisterActions(addAction);
}

void InitPlugIn(std::uint32_t hostWindow, char** titleSlot, char** authorSlot, char** hintSlot) {
  PlugIn().HostWindowHandle = hostWindow;
  // A null slot address is skipped; a failed allocation throws and leaves the slots after it
  // untouched.
  SetHostString(titleSlot, kPlugInTitle);
  SetHostString(authorSlot, kPlugInAuthor);
  SetHostString(hintSlot, kPlugInHint);
}

void RegisterScriptProcessor(THostOpaqueCallback callback) {
  PlugIn().HostScriptProcessorCallback = callback;
}

void RegisterInterfaceAccess(THostInterfaceAccessCallback callback) {
  PlugIn().HostInterfaceAccessCallback = callback;
}

void RegisterStreamAccess(THostOpaqueCallback callback) {
  PlugIn().HostStreamAccessCallback = callback;
}

}  // namespace liveqr
