// The user in front of the screen. Message boxes are the system's; each one is
// also recorded, so a test host sees what the user was told. Modal dialogs
// take the input a script queued beforehand (queued in this module), and with
// nothing queued the user closes them.
#include <deque>

#include "platform/message_box.h"
#include "platform/system/stand_in.h"
#include "platform/win32/windows_api.h"
#include "platform/window_system.h"

namespace liveqr {
namespace {

struct UserState {
  std::vector<TMessageBoxRecord> boxes;
  std::deque<std::vector<std::string>> inputs;
  std::vector<std::string> refused;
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
  return ::MessageBoxA(reinterpret_cast<::HWND>(static_cast<std::uintptr_t>(owner)), text.c_str(),
                       caption.c_str(), type);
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

void RunModalLoop(HWND dialog, const bool* done) {
  UserState& user = User();
  while (!*done && IsWindow(dialog)) {
    DispatchPendingPaints();
    if (user.inputs.empty()) {
      SendMessage(dialog, WM_CLOSE, 0, 0);
      break;
    }
    const std::vector<std::string> words = std::move(user.inputs.front());
    user.inputs.pop_front();
    std::string reason = "the dialog does not take this input";
    if (SendMessage(dialog, WM_SCRIPTED_INPUT, reinterpret_cast<std::uintptr_t>(&reason),
                    reinterpret_cast<std::intptr_t>(&words)) != 1) {
      user.refused.push_back(Join(words) + ": " + reason);
    }
  }
}

}  // namespace liveqr
