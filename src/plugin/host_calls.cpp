/*
 * Forwards variable writes and interface requests to the callbacks in the plug-in state, looked up
 * anew on each call, so a replaced callback takes effect at the next one.
 */
#include "plugin/host_calls.h"

#include "plugin/host_strings.h"
#include "plugin/plugin_state.h"

namespace liveqr {

void SetHostVariable(const std::string& name, const std::string& value) {
  THostSetVariableCallback setVariable = PlugIn().HostSetVariableCallback;
  if (setVariable == nullptr) return;
  setVariable(name.c_str(), value.c_str());
}

std::string StatusVariableName(const std::string& rectangle) {
  return "[" + rectangle + ".LiveQRLastError]";
}

bool HasInterfaceAccess() {
  return PlugIn().HostInterfaceAccessCallback != nullptr;
}

HostAnswer RequestInterface(std::int32_t code, const std::string* text) {
  HostAnswer answer;
  THostInterfaceAccessCallback access = PlugIn().HostInterfaceAccessCallback;
  if (access == nullptr) return answer;
  char* slot = nullptr;
  // The slot is released however the request ends.
  struct SlotGuard {
    char** slot;
    // Works through the slot's address, so it frees the block found there after the call, not
    // necessarily the one put in.
    ~SlotGuard() { FreeHostString(slot); }
  } guard{&slot};
  if (text != nullptr) SetHostString(&slot, *text);
  answer.result = access(code, &slot);
  answer.hasText = slot != nullptr;
  // A copy, because the guard frees the block on return.
  answer.text = HostText(slot);
  return answer;
}

}  // namespace liveqr
