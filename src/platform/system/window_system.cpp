#include "platform/window_system.h"

#include <algorithm>
#include <map>

namespace liveqr {
namespace {

struct Window {
  HWND parent = 0;
  std::string className;
  TRect bounds;
  bool visible = false;
  bool invalid = false;
  TWindowProc proc = nullptr;
  void* userData = nullptr;
  std::vector<HWND> children;  // topmost first
};

struct WindowTable {
  std::map<HWND, Window> windows;
  HWND nextHandle = 0x00010010;
  HWND active = 0;
};

// The window system belongs to the user-interface thread, like the real one:
// no locking.
WindowTable& Table() {
  static WindowTable* table = new WindowTable;
  return *table;
}

Window* Find(HWND handle) {
  auto& windows = Table().windows;
  auto it = windows.find(handle);
  return it == windows.end() ? nullptr : &it->second;
}

// The desktop has no entry in the table, so for a top-level window this does nothing, and
// top-level windows have no z-order among themselves.
void Unlink(HWND child, HWND parent) {
  if (Window* p = Find(parent)) {
    auto& list = p->children;
    list.erase(std::remove(list.begin(), list.end(), child), list.end());
  }
}

// Also adds a window that is not in the list yet: the removal then finds nothing and the insertion
// puts it in front.
void BringToTop(HWND window, HWND parent) {
  if (Window* p = Find(parent)) {
    auto& list = p->children;
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
    list.insert(list.begin(), window);
  }
}

std::intptr_t Deliver(HWND handle, std::uint32_t message, std::uintptr_t wParam,
                      std::intptr_t lParam) {
  Window* w = Find(handle);
  if (w == nullptr || w->proc == nullptr) return 0;
  TWindowProc proc = w->proc;
  void* data = w->userData;
  return proc(handle, message, wParam, lParam, data);
}

}  // namespace

HWND CreateWindowStandIn(HWND parent, const std::string& className, const TRect& bounds,
                         TWindowProc proc, void* userData) {
  WindowTable& table = Table();
  if (parent != HWND_DESKTOP && Find(parent) == nullptr) return 0;
  const HWND handle = table.nextHandle;
  table.nextHandle += 2;
  Window w;
  w.parent = parent;
  w.className = className;
  w.bounds = bounds;
  w.proc = proc;
  w.userData = userData;
  table.windows.emplace(handle, std::move(w));
  BringToTop(handle, parent);
  return handle;
}

bool DestroyWindow(HWND window) {
  Window* w = Find(window);
  if (w == nullptr) return false;
  const std::vector<HWND> children = w->children;
  for (HWND child : children) DestroyWindow(child);
  Deliver(window, WM_DESTROY, 0, 0);
  w = Find(window);  // the procedure may have changed the table
  if (w == nullptr) return true;
  Unlink(window, w->parent);
  WindowTable& table = Table();
  if (table.active == window) table.active = 0;
  table.windows.erase(window);
  return true;
}

bool IsWindow(HWND window) {
  return Find(window) != nullptr;
}

HWND GetParent(HWND window) {
  Window* w = Find(window);
  return w == nullptr ? 0 : w->parent;
}

HWND SetParent(HWND window, HWND newParent) {
  Window* w = Find(window);
  if (w == nullptr || (newParent != HWND_DESKTOP && Find(newParent) == nullptr)) return 0;
  // Meeting window on the way up means that newParent is the window or lies inside it. If A holds
  // B, moving A into B visits B, then A, and is refused; such a cycle would keep the walk in
  // IsWindowVisible from ending.
  for (HWND p = newParent; p != HWND_DESKTOP; p = GetParent(p)) {
    if (p == window) return 0;  // a window cannot become its own descendant
  }
  // The bounds stay as they are, so the window keeps its offset, now measured from the new parent.
  const HWND old = w->parent;
  Unlink(window, old);
  w->parent = newParent;
  BringToTop(window, newParent);
  return old;
}

std::string GetClassName(HWND window) {
  Window* w = Find(window);
  return w == nullptr ? std::string() : w->className;
}

bool GetClientRect(HWND window, TRect* rect) {
  Window* w = Find(window);
  if (w == nullptr || rect == nullptr) return false;
  *rect = TRect{0, 0, w->bounds.Right - w->bounds.Left, w->bounds.Bottom - w->bounds.Top};
  return true;
}

bool GetWindowBounds(HWND window, TRect* rect) {
  Window* w = Find(window);
  if (w == nullptr || rect == nullptr) return false;
  *rect = w->bounds;
  return true;
}

bool SetWindowPos(HWND window, HWND insertAfter, std::int32_t x, std::int32_t y, std::int32_t width,
                  std::int32_t height, std::uint32_t flags) {
  Window* w = Find(window);
  if (w == nullptr) return false;
  TRect b = w->bounds;
  if (!(flags & SWP_NOMOVE)) {
    const std::int32_t cx = b.Right - b.Left, cy = b.Bottom - b.Top;
    b = TRect{x, y, x + cx, y + cy};
  }
  if (!(flags & SWP_NOSIZE)) {
    b.Right = b.Left + std::max(0, width);
    b.Bottom = b.Top + std::max(0, height);
  }
  const bool resized = (b.Right - b.Left) != (w->bounds.Right - w->bounds.Left) ||
                       (b.Bottom - b.Top) != (w->bounds.Bottom - w->bounds.Top);
  w->bounds = b;
  if (!(flags & SWP_NOZORDER) && insertAfter == HWND_TOP) BringToTop(window, w->parent);
  if (flags & SWP_SHOWWINDOW) w->visible = true;
  if (flags & SWP_HIDEWINDOW) w->visible = false;
  if (resized) {
    const auto cx = static_cast<std::uint32_t>(b.Right - b.Left) & 0xFFFF;
    const auto cy = static_cast<std::uint32_t>(b.Bottom - b.Top) & 0xFFFF;
    w->invalid = true;
    Deliver(window, WM_SIZE, 0, static_cast<std::intptr_t>(cx | (cy << 16)));
  }
  return true;
}

// With repaint false a changed size still invalidates the window, since SetWindowPos does that
// itself.
bool MoveWindow(HWND window, std::int32_t x, std::int32_t y, std::int32_t width,
                std::int32_t height, bool repaint) {
  if (!SetWindowPos(window, HWND_TOP, x, y, width, height, SWP_NOZORDER)) return false;
  if (repaint) InvalidateRect(window);
  return true;
}

// Returns the earlier visibility, so false means either hidden before or a bad handle. Only the
// step from hidden to visible asks for a paint.
bool ShowWindow(HWND window, int command) {
  Window* w = Find(window);
  if (w == nullptr) return false;
  const bool was = w->visible;
  w->visible = command != SW_HIDE;
  if (w->visible && !was) w->invalid = true;
  return was;
}

// A window counts as visible only when its ancestors up to the desktop are visible too.
bool IsWindowVisible(HWND window) {
  for (HWND h = window; h != HWND_DESKTOP; h = GetParent(h)) {
    Window* w = Find(h);
    if (w == nullptr || !w->visible) return false;
  }
  return window != HWND_DESKTOP;
}

std::vector<HWND> GetChildWindows(HWND window) {
  Window* w = Find(window);
  return w == nullptr ? std::vector<HWND>() : w->children;
}

std::intptr_t SendMessage(HWND window, std::uint32_t message, std::uintptr_t wParam,
                          std::intptr_t lParam) {
  return Deliver(window, message, wParam, lParam);
}

bool InvalidateRect(HWND window) {
  Window* w = Find(window);
  if (w == nullptr) return false;
  w->invalid = true;
  return true;
}

bool UpdateWindow(HWND window) {
  Window* w = Find(window);
  if (w == nullptr) return false;
  if (w->invalid) {
    // Cleared before delivery, so an InvalidateRect made by the procedure after BeginPaint
    // survives and leads to another paint.
    w->invalid = false;
    Deliver(window, WM_PAINT, 0, 0);
  }
  return true;
}

// Makes a single pass over the handles gathered at the start, as procedures may create or destroy
// windows meanwhile. Windows invalidated later that were not gathered wait for the next call, so a
// window that keeps invalidating itself cannot hold the loop.
std::size_t DispatchPendingPaints() {
  std::vector<HWND> pending;
  for (auto& [handle, w] : Table().windows) {
    if (w.invalid) pending.push_back(handle);
  }
  std::size_t painted = 0;
  for (HWND h : pending) {
    Window* w = Find(h);
    // An earlier procedure in this pass may have destroyed this window or had it painted through
    // UpdateWindow.
    if (w == nullptr || !w->invalid) continue;
    w->invalid = false;
    Deliver(h, WM_PAINT, 0, 0);
    ++painted;
  }
  return painted;
}

HWND GetActiveWindow() {
  return Table().active;
}

// Passing 0 leaves no window active. An unknown handle changes nothing, yet the active window is
// returned as usual; no message is sent.
HWND SetActiveWindow(HWND window) {
  WindowTable& table = Table();
  const HWND old = table.active;
  if (window == 0 || Find(window) != nullptr) table.active = window;
  return old;
}

std::size_t WindowCount() {
  return Table().windows.size();
}

}  // namespace liveqr
