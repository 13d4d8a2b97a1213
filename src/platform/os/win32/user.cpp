// The user in front of the screen: the scripted user of a test host when the
// program plays one (scripted_user.h), otherwise the person at the system's
// message boxes and dialogs.
#include "platform/os/message_box.h"
#include "platform/os/test_hooks.h"
#include "platform/os/win32/scripted_user.h"
#include "platform/os/window_system.h"

#include "platform/base/win32/windows_api.h"

namespace liveqr {
namespace {

std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

// A user that nobody plays: nothing queued, nothing recorded.
TScriptedUser& Nobody() {
  static TScriptedUser* nobody = new TScriptedUser;
  return *nobody;
}

TScriptedUser& User() {
  TScriptedUser* user = ScriptedUser();
  return user != nullptr ? *user : Nobody();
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

}  // namespace

int MessageBox(HWND owner, const std::string& text, const std::string& caption,
               std::uint32_t type) {
  TScriptedUser* user = ScriptedUser();
  if (user == nullptr) {
    return ::MessageBoxA(reinterpret_cast<::HWND>(static_cast<std::uintptr_t>(owner)), text.c_str(),
                         caption.c_str(), type);
  }
  user->Boxes.push_back(TMessageBoxRecord{owner, text, caption, type});
  return IDOK;
}

std::vector<TMessageBoxRecord> RecordedMessageBoxes() {
  return User().Boxes;
}

void ClearRecordedMessageBoxes() {
  User().Boxes.clear();
}

void QueueUserInput(std::vector<std::string> words) {
  User().Inputs.push_back(std::move(words));
}

std::size_t PendingUserInputs() {
  return User().Inputs.size();
}

void ClearUserInputs() {
  User().Inputs.clear();
}

std::vector<std::string> RefusedUserInputs() {
  return User().Refused;
}

void ClearRefusedUserInputs() {
  User().Refused.clear();
}

std::vector<std::string> UnansweredDialogs() {
  return User().Unanswered;
}

void ClearUnansweredDialogs() {
  User().Unanswered.clear();
}

void SetUserInputHook(TUserInputHook hook, void* data) {
  User().InputHook = hook;
  User().InputHookData = data;
}

void RunModalLoop(HWND dialog, const bool* done) {
  TScriptedUser* user = ScriptedUser();
  if (user == nullptr) {
    RunSystemModalLoop(dialog, done);
    return;
  }
  while (!*done && IsWindow(dialog)) {
    DispatchPendingPaints();
    if (user->Inputs.empty()) {
      // Nothing more from the user: the dialog's close box.
      user->Unanswered.push_back(GetClassName(dialog));
      SendMessage(dialog, WM_CLOSE, 0, 0);
      break;
    }
    const std::vector<std::string> words = std::move(user->Inputs.front());
    user->Inputs.pop_front();
    std::string reason = "the dialog does not take this input";
    const int taken = user->InputHook != nullptr
                          ? user->InputHook(dialog, words, &reason, user->InputHookData)
                          : 0;
    if (taken == 1) continue;
    if (taken == -1 ||
        SendMessage(dialog, WM_SCRIPTED_INPUT, reinterpret_cast<std::uintptr_t>(&reason),
                    reinterpret_cast<std::intptr_t>(&words)) != 1) {
      user->Refused.push_back("'" + Join(words) + "': " + reason);
    }
  }
}

}  // namespace liveqr
