#include "platform/os/win32/scripted_user.h"

#include "platform/base/win32/windows_api.h"

namespace liveqr {

TScriptedUser* ScriptedUser() {
  using TLookup = void* (*)();
  static TScriptedUser* user = [] {
    const auto lookup = reinterpret_cast<TLookup>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA(nullptr), "LiveQRScriptedUser")));
    return lookup == nullptr ? nullptr : static_cast<TScriptedUser*>(lookup());
  }();
  return user;
}

}  // namespace liveqr

void* liveqr_own_scripted_user() {
  static liveqr::TScriptedUser* user = new liveqr::TScriptedUser;
  return user;
}
