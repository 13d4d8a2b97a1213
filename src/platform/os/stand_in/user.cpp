// The user in front of the stand-in screen: message boxes are recorded and
// answered at once, and modal dialogs take their input from a queue a script
// fills beforehand.
#include <deque>

#include "platform/os/message_box.h"
#include "platform/os/test_hooks.h"
#include "platform/os/window_system.h"

namespace liveqr {
namespace {

struct UserState {
  std::vector<TMessageBoxRecord> boxes;
  std::deque<std::vector<std::string>> inputs;
  std::vector<std::string> refused;
  std::vector<std::string> unanswered;
  TUserInputHook hook = nullptr;
  void* hookData = nullptr;
};

UserState& User() {
  static UserState* state = new UserState;
  return *state;
}

std::string Join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace

int MessageBox(HWND owner, const std::string& text, const std::string& caption,
               std::uint32_t type) {
  User().boxes.push_back(TMessageBoxRecord{owner, text, caption, type});
  return IDOK;
}

std::vector<TMessageBoxRecord> RecordedMessageBoxes() {
  return User().boxes;
}

void ClearRecordedMessageBoxes() {
  User().boxes.clear();
}

void QueueUserInput(std::vector<std::string> words) {
  User().inputs.push_back(std::move(words));
}

std::size_t PendingUserInputs() {
  return User().inputs.size();
}

void ClearUserInputs() {
  User().inputs.clear();
}

std::vector<std::string> RefusedUserInputs() {
  return User().refused;
}

void ClearRefusedUserInputs() {
  User().refused.clear();
}

std::vector<std::string> UnansweredDialogs() {
  return User().unanswered;
}

void ClearUnansweredDialogs() {
  User().unanswered.clear();
}

void SetUserInputHook(TUserInputHook hook, void* data) {
  User().hook = hook;
  User().hookData = data;
}

void RunModalLoop(HWND dialog, const bool* done) {
  UserState& user = User();
  while (!*done && IsWindow(dialog)) {
    if (user.inputs.empty()) {
      // Nothing more from the user: the dialog's close box.
      user.unanswered.push_back(GetClassName(dialog));
      SendMessage(dialog, WM_CLOSE, 0, 0);
      break;
    }
    const std::vector<std::string> words = std::move(user.inputs.front());
    user.inputs.pop_front();
    std::string reason = "the dialog does not take this input";
    const int taken = user.hook != nullptr ? user.hook(dialog, words, &reason, user.hookData) : 0;
    if (taken == 1) continue;
    if (taken == -1 ||
        SendMessage(dialog, WM_SCRIPTED_INPUT, reinterpret_cast<std::uintptr_t>(&reason),
                    reinterpret_cast<std::intptr_t>(&words)) != 1) {
      user.refused.push_back("'" + Join(words) + "': " + reason);
    }
  }
}

}  // namespace liveqr
