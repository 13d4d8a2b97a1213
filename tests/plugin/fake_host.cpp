/*
 * Plain functions play the host and find their data through FakeHost::current, because the
 * callbacks take no context argument. Connect therefore has to run before the plug-in calls back,
 * and the FakeHost must outlive those calls. Action registrations, variable writes and request
 * codes are appended in call order, which lets tests compare whole sequences.
 */
#include "fake_host.h"

#include "plugin/host_strings.h"
#include "plugin/plugin_entry.h"
#include "plugin/plugin_state.h"
#include "plugin/qr_controls.h"

namespace liveqr::testing {

FakeHost* FakeHost::current = nullptr;

namespace {

bool AddAction(std::int32_t id, const char* name, const char* hint, const std::uint8_t* codes,
               std::int32_t high, std::int32_t count) {
  // high is the last index, not a length: a high of 1 copies two codes.
  FakeHost::current->actions.push_back(
      {id, name, hint, std::vector<std::uint8_t>(codes, codes + high + 1), count});
  return true;
}

bool SetVariable(const char* name, const char* value) {
  FakeHost::current->writes.emplace_back(name, value);
  return true;
}

bool InterfaceAccess(std::int32_t code, char** slot) {
  FakeHost& host = *FakeHost::current;
  host.requests.push_back(code);
  if (code == kRequestObjectAccess) {
    if (host.offersObjectAccess) SetHostString(slot, "host 4.0.9");
    return true;
  }
  if (code == kRequestObjectWindow) {
    // The same slot brings the name in and takes the answer out, so the name is copied first.
    const std::string name = HostText(*slot);
    if (host.answerNull) {
      FreeHostString(slot);
      return true;
    }
    auto it = host.windows.find(name);
    SetHostString(slot, it == host.windows.end() ? "0" : it->second);
    return true;
  }
  return false;
}

}  // namespace

void FakeHost::Connect(bool withInterfaceAccess) {
  current = this;
  ReleaseAllQRControls();
  PlugIn() = TPlugInState{};
  RegisterPlugIn(AddAction, nullptr, nullptr, SetVariable);
  RegisterInterfaceAccess(withInterfaceAccess ? InterfaceAccess : nullptr);
}

}  // namespace liveqr::testing
