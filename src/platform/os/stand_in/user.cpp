// The user in front of the stand-in screen: message boxes are recorded and
// answered at once, and modal dialogs take their input from a queue a script
// fills beforehand.
#include "platform/os/message_box.h"
#include "platform/os/stand_in/system_fault.h"
#include "platform/os/user_record.h"

namespace liveqr {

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

void RunModalLoop(HWND dialog, const bool* done) {
  PlayUserInputs(CurrentUser(), dialog, done);
}

}  // namespace liveqr
