// The process's windows and graphics objects, as a test host counts them.
#include <vector>

#include "platform/os/test_hooks.h"

#include "platform/base/win32/windows_api.h"

namespace liveqr {
namespace {

BOOL CALLBACK CountChild(::HWND, LPARAM count) {
  ++*reinterpret_cast<std::size_t*>(count);
  return TRUE;
}

BOOL CALLBACK CountOwnTopLevel(::HWND window, LPARAM count) {
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  if (process != ::GetCurrentProcessId()) return TRUE;
  ++*reinterpret_cast<std::size_t*>(count);
  ::EnumChildWindows(window, &CountChild, count);  // every descendant
  return TRUE;
}

// Room for new graphics objects: pens made until the system refuses one,
// then released again.
std::size_t GraphicsRoom() {
  constexpr std::size_t kEnough = 1 << 17;
  std::vector<HGDIOBJ> made;
  made.reserve(1 << 15);
  while (made.size() < kEnough) {
    const HGDIOBJ pen = ::CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    if (pen == nullptr) break;
    made.push_back(pen);
  }
  for (HGDIOBJ pen : made) ::DeleteObject(pen);
  return made.size();
}

}  // namespace

TSystemObjects SystemObjectCounts() {
  TSystemObjects counts;
  ::EnumWindows(&CountOwnTopLevel, reinterpret_cast<LPARAM>(&counts.Windows));
  const DWORD graphics = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
  counts.Graphics = graphics != 0 ? graphics : (1 << 17) - GraphicsRoom();
  return counts;
}

}  // namespace liveqr
