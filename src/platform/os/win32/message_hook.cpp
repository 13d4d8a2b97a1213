// The message hook of test_hooks.h through the system's own hooks of the
// calling thread: each message a window of this window system (of any
// module of the process, the plug-in's included) receives for its
// procedure, once, before the procedure runs. Messages sent reach the hook
// as they are sent, messages posted as they leave the queue.
#include "platform/os/test_hooks.h"
#include "platform/os/win32/window_messages.h"

#include "platform/base/win32/windows_api.h"

namespace liveqr {
namespace {

struct THook {
  TMessageHook hook = nullptr;
  void* data = nullptr;
  HHOOK sent = nullptr;
  HHOOK posted = nullptr;
};

THook& TheHook() {
  static THook hook;
  return hook;
}

void Deliver(::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const THook& hook = TheHook();
  const HWND window = static_cast<HWND>(reinterpret_cast<std::uintptr_t>(hwnd));
  if (hook.hook != nullptr && IsWindowSystemMessage(message) && HasWindowProc(window)) {
    hook.hook(window, message, wParam, lParam, hook.data);
  }
}

LRESULT CALLBACK OnSent(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    Deliver(sent->hwnd, sent->message, sent->wParam, sent->lParam);
  }
  return ::CallNextHookEx(TheHook().sent, code, wParam, lParam);
}

LRESULT CALLBACK OnPosted(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE) {
    const auto* posted = reinterpret_cast<const MSG*>(lParam);
    Deliver(posted->hwnd, posted->message, posted->wParam, posted->lParam);
  }
  return ::CallNextHookEx(TheHook().posted, code, wParam, lParam);
}

}  // namespace

void SetMessageHook(TMessageHook hook, void* data) {
  THook& h = TheHook();
  h.hook = hook;
  h.data = data;
  if (hook != nullptr && h.sent == nullptr) {
    const DWORD thread = ::GetCurrentThreadId();
    h.sent = ::SetWindowsHookExA(WH_CALLWNDPROC, &OnSent, nullptr, thread);
    h.posted = ::SetWindowsHookExA(WH_GETMESSAGE, &OnPosted, nullptr, thread);
  } else if (hook == nullptr && h.sent != nullptr) {
    ::UnhookWindowsHookEx(h.sent);
    ::UnhookWindowsHookEx(h.posted);
    h.sent = h.posted = nullptr;
  }
}

}  // namespace liveqr
