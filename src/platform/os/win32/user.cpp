// The user in front of the screen: the scripted user of a test host when the
// program plays one (scripted_user.h), otherwise the person at the system's
// message boxes and dialogs.
#include "platform/os/message_box.h"
#include "platform/os/user_record.h"
#include "platform/os/win32/scripted_user.h"
#include "platform/os/window_system.h"

#include "platform/base/win32/fault_refusal.h"
#include "platform/base/win32/windows_api.h"
#include "platform/os/win32/system_dialog.h"

namespace liveqr {
namespace {

// A user that nobody plays: nothing queued, nothing recorded.
TScriptedUser& Nobody() {
  static TScriptedUser* nobody = new TScriptedUser;
  return *nobody;
}

// The system's modal loop: messages until the dialog is done or gone.
void RunSystemModalLoop(HWND dialog, const bool* done) {
  MSG msg;
  while (!*done && IsWindow(dialog)) {
    const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the host's own loop
      break;
    }
    if (got < 0) break;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
}

// The paints that wait, before each input: the user acts on the dialog as
// it shows.
void PaintPending() {
  DispatchPendingPaints();
}

}  // namespace

TScriptedUser& CurrentUser() {
  TScriptedUser* user = ScriptedUser();
  return user != nullptr ? *user : Nobody();
}

int MessageBox(HWND owner, const std::string& text, const std::string& caption,
               std::uint32_t type) {
  // A box the system cannot show answers 0, and nobody sees it.
  if (FailsOnPurpose({"MessageBox", TFaultKind::MessageBox})) return 0;
  TScriptedUser* user = ScriptedUser();
  if (user == nullptr) {
    return ::MessageBoxA(reinterpret_cast<::HWND>(static_cast<std::uintptr_t>(owner)), text.c_str(),
                         caption.c_str(), type);
  }
  user->Boxes.push_back(TMessageBoxRecord{owner, text, caption, type});
  return IDOK;
}

void ShowErrorBox(::HWND owner, const std::string& text) {
  MessageBox(static_cast<HWND>(reinterpret_cast<std::uintptr_t>(owner)), text, "",
             MB_OK | MB_ICONERROR);
}

void RunModalLoop(HWND dialog, const bool* done) {
  TScriptedUser* user = ScriptedUser();
  if (user == nullptr) {
    RunSystemModalLoop(dialog, done);
    return;
  }
  PlayUserInputs(*user, dialog, done, PaintPending);
}

}  // namespace liveqr
