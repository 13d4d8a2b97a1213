#include "platform/os/win32/scripted_user.h"

#include "platform/os/win32/imports.h"

#include "platform/base/win32/windows_api.h"

namespace liveqr {
namespace {

int WINAPI RecordMessageBox(::HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  CurrentUser().Boxes.push_back(
      TMessageBoxRecord{static_cast<HWND>(reinterpret_cast<std::uintptr_t>(owner)),
                        text != nullptr ? text : "", caption != nullptr ? caption : "", type});
  return IDOK;
}

}  // namespace

TScriptedUser& CurrentUser() {
  static TScriptedUser* user = new TScriptedUser;
  return *user;
}

bool PlayUserFor(void* module) {
  return RedirectImports(module, "user32.dll",
                         {{"MessageBoxA", reinterpret_cast<void*>(&RecordMessageBox)}});
}

}  // namespace liveqr
