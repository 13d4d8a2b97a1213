// The accessors of test_hooks.h over the back end's record of the user, and
// the modal loop the user plays.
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

std::vector<TMessageBoxRecord> RecordedMessageBoxes() {
  return CurrentUser().Boxes;
}

void ClearRecordedMessageBoxes() {
  CurrentUser().Boxes.clear();
}

void QueueUserInput(std::vector<std::string> words) {
  CurrentUser().Inputs.push_back(std::move(words));
}

std::size_t PendingUserInputs() {
  return CurrentUser().Inputs.size();
}

void ClearUserInputs() {
  CurrentUser().Inputs.clear();
}

std::vector<std::string> RefusedUserInputs() {
  return CurrentUser().Refused;
}

void ClearRefusedUserInputs() {
  CurrentUser().Refused.clear();
}

std::vector<std::string> UnansweredDialogs() {
  return CurrentUser().Unanswered;
}

void ClearUnansweredDialogs() {
  CurrentUser().Unanswered.clear();
}

void SetUserInputHook(TUserInputHook hook, void* data) {
  CurrentUser().InputHook = hook;
  CurrentUser().InputHookData = data;
}

void PlayUserInputs(TScriptedUser& user, HWND dialog, const bool* done, void (*beforeInput)()) {
  while (!*done && IsWindow(dialog)) {
    if (beforeInput != nullptr) beforeInput();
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
