/*
 * Wraps MessageBox with the active window as owner, dropping its result.
 */
#include "platform/ui/dialogs.h"

#include "platform/message_box.h"
#include "platform/window_system.h"

namespace liveqr {

void ShowMessage(const std::string& text) {
  MessageBox(GetActiveWindow(), text, "", MB_OK);
}

}  // namespace liveqr
