// The person in front of the screen: the system's message boxes and its
// modal loop. A test program that plays the user redirects the message
// boxes to itself (scripted_user.h).
#include "platform/os/message_box.h"
#include "platform/os/window_system.h"

#include "platform/base/win32/fault_refusal.h"
#include "platform/base/win32/windows_api.h"
#include "platform/os/win32/system_dialog.h"

namespace liveqr {

int MessageBox(HWND owner, const std::string& text, const std::string& caption,
               std::uint32_t type) {
  // A box the system cannot show answers 0, and nobody sees it.
  if (FailsOnPurpose({"MessageBox", TFaultKind::MessageBox})) return 0;
  return ::MessageBoxA(reinterpret_cast<::HWND>(static_cast<std::uintptr_t>(owner)), text.c_str(),
                       caption.c_str(), type);
}

void ShowErrorBox(::HWND owner, const std::string& text) {
  MessageBox(static_cast<HWND>(reinterpret_cast<std::uintptr_t>(owner)), text, "",
             MB_OK | MB_ICONERROR);
}

// Messages until the dialog is done or gone.
void RunModalLoop(HWND dialog, const bool* done) {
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

}  // namespace liveqr
