// The accessors of test_hooks.h over the back end's record of the user.
#include "platform/os/user_record.h"

#include <utility>

namespace liveqr {
// A copy, so boxes recorded or cleared later do not change a list the caller already holds.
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

// The data pointer is only kept and passed back, so it must stay valid while the hook is set.
void SetUserInputHook(TUserInputHook hook, void* data) {
  CurrentUser().InputHook = hook;
  CurrentUser().InputHookData = data;
}

}  // namespace liveqr
