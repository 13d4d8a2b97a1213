// The user in front of the stand-in screen: message boxes are recorded and
// answered at once, and modal dialogs take their input from a queue a script
// fills beforehand.
#include "platform/os/message_box.h"
#include "platform/os/stand_in/system_fault.h"
#include "platform/os/user_record.h"

#include <utility>

#include "platform/os/window_system.h"

namespace liveqr {
namespace {

std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace

TScriptedUser& CurrentUser() {
  static TScriptedUser* user = new TScriptedUser;
  return *user;
}

int MessageBox(HWND owner, const std::string& text, const std::string& caption,
               std::uint32_t type) {
  // A box the system cannot show answers 0, and nobody sees it.
  if (SystemFault({"MessageBox", TFaultKind::MessageBox}) != 0) return 0;
  CurrentUser().Boxes.push_back(TMessageBoxRecord{owner, text, caption, type});
  return IDOK;
}

// The dialog's modal loop as the user plays it: each queued input in turn,
// first to the input hook and then to the dialog as WM_SCRIPTED_INPUT, until
// the dialog is done or gone; with no input left the user closes the
// dialog's close box.
void RunModalLoop(HWND dialog, const bool* done) {
  TScriptedUser& user = CurrentUser();
  while (!*done && IsWindow(dialog)) {
    if (user.Inputs.empty()) {
      // Nothing more from the user: the dialog's close box.
      user.Unanswered.push_back(GetClassName(dialog));
      SendMessage(dialog, WM_CLOSE, 0, 0);
      break;
    }
    const std::vector<std::string> words = std::move(user.Inputs.front());
    user.Inputs.pop_front();
    std::string reason = "the dialog does not take this input";
    const int taken =
        user.InputHook != nullptr ? user.InputHook(dialog, words, &reason, user.InputHookData) : 0;
    if (taken == 1) continue;
    if (taken == -1 ||
        SendMessage(dialog, WM_SCRIPTED_INPUT, reinterpret_cast<std::uintptr_t>(&reason),
                    reinterpret_cast<std::intptr_t>(&words)) != 1) {
      user.Refused.push_back("'" + Join(words) + "': " + reason);
    }
  }
}

}  // namespace liveqr
