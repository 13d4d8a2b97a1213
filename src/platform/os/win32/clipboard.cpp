// The system's clipboard, as it is: the window handles are the system's.
#include "platform/os/clipboard.h"

#include "platform/base/win32/fault_refusal.h"
#include "platform/base/win32/windows_api.h"

namespace liveqr {
namespace {

::HWND Real(HWND window) {
  // The program's HWND is an integer and the system's a pointer, so the value goes through
  // uintptr_t, which can hold either.
  return reinterpret_cast<::HWND>(static_cast<std::uintptr_t>(window));
}

HWND Ours(::HWND window) {
  return static_cast<HWND>(reinterpret_cast<std::uintptr_t>(window));
}

}  // namespace

bool OpenClipboard(HWND owner) {
  // Asked before the system is, so a failure on purpose leaves the real clipboard unopened.
  if (FailsOnPurpose({"OpenClipboard", TFaultKind::Clipboard})) return false;
  return ::OpenClipboard(Real(owner)) != FALSE;
}

bool CloseClipboard() {
  return ::CloseClipboard() != FALSE;
}

bool EmptyClipboard() {
  if (FailsOnPurpose({"EmptyClipboard", TFaultKind::Clipboard})) return false;
  return ::EmptyClipboard() != FALSE;
}

// On success the system owns the data and the caller must not free it; on null it is still the
// caller's to release.
HANDLE SetClipboardData(std::uint32_t format, HANDLE data) {
  if (FailsOnPurpose({"SetClipboardData", TFaultKind::Clipboard})) return nullptr;
  return ::SetClipboardData(format, data);
}

HANDLE GetClipboardData(std::uint32_t format) {
  // The handle remains the clipboard's: read or copy it before closing, and do not free it.
  return ::GetClipboardData(format);
}

bool IsClipboardFormatAvailable(std::uint32_t format) {
  return ::IsClipboardFormatAvailable(format) != FALSE;
}

HWND GetOpenClipboardWindow() {
  return Ours(::GetOpenClipboardWindow());
}

HWND GetClipboardOwner() {
  return Ours(::GetClipboardOwner());
}

}  // namespace liveqr
