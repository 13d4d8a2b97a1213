#include "platform/ui/dialogs.h"

#include "platform/os/message_box.h"
#include "platform/os/window_system.h"

namespace liveqr {

void ShowMessage(const std::string& text) {
  MessageBox(GetActiveWindow(), text, "", MB_OK);
}

}  // namespace liveqr
