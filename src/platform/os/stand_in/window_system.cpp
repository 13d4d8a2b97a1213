/*
 * Keeps a tree of windows in one in-memory table and calls their procedures directly, with no
 * message queue behind them. Messages pass through Deliver, which shows them to the hook and then
 * to the window's procedure. Creating, showing, resizing or invalidating marks state in the table;
 * UpdateWindow or DispatchPendingPaints later turns the invalid flag into WM_PAINT, and BeginPaint
 * hands the procedure the window's own pixel surface to draw on. CaptureWindow lays those surfaces
 * over each other into one picture. Since a procedure or hook may create or destroy windows, code
 * that needs a window after a delivery looks its handle up again.
 */
#include "platform/os/window_system.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/graphics/screen.h"
#include "platform/os/stand_in/system_fault.h"
#include "platform/os/test_hooks.h"

namespace liveqr {
namespace {

// Parent and owner are separate relations: the parent holds this window in its children list and
// clips it, while an owner only takes it along when destroyed. bounds are relative to the parent's
// client area, and the surface follows their size, since a window here has no frame.
struct Window {
  HWND parent = 0;
  HWND owner = 0;
  std::string className;
  TRect bounds;
  bool visible = false;
  bool invalid = false;
  TWindowProc proc = nullptr;
  void* userData = nullptr;
  std::vector<HWND> children;  // topmost first
  TPixelBuffer surface;        // client size
  std::size_t paints = 0;
};

struct WindowTable {
  std::map<HWND, Window> windows;
  // Handles grow by 2 from here (0x00010010, then 0x00010012) and a destroyed window's number is
  // not handed out again, so a stale handle is simply not found.
  HWND nextHandle = 0x00010010;
  HWND active = 0;
  TMessageHook hook = nullptr;
  void* hookData = nullptr;
};

// The window system belongs to the user-interface thread, like the real one:
// no locking.
WindowTable& Table() {
  static WindowTable* table = new WindowTable;
  return *table;
}

// The pointer stays good while other windows come and go, because a std::map does not move its
// entries, but it dangles once this window is destroyed. Look the handle up again after anything
// that runs a procedure or the hook.
Window* Find(HWND handle) {
  auto& windows = Table().windows;
  auto it = windows.find(handle);
  return it == windows.end() ? nullptr : &it->second;
}

void Unlink(HWND child, HWND parent) {
  if (Window* p = Find(parent)) {
    auto& list = p->children;
    list.erase(std::remove(list.begin(), list.end(), child), list.end());
  }
}

// Also the way a window enters its parent's list: removing it first keeps a single entry, whether
// it was there or not. A parent without a table entry, such as the desktop, keeps no list, so
// top-level windows have no z-order here.
void BringToTop(HWND window, HWND parent) {
  if (Window* p = Find(parent)) {
    auto& list = p->children;
    list.erase(std::remove(list.begin(), list.end(), window), list.end());
    list.insert(list.begin(), window);
  }
}

// A surface of the new client size keeps the pixels both sizes share; the
// rest starts white, the windows' background.
void ResizeSurface(TPixelBuffer& surface, std::int32_t width, std::int32_t height) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (width == surface.Width && height == surface.Height) return;
  TPixelBuffer resized;
  resized.Width = width;
  resized.Height = height;
  // Three bytes a pixel, all 0xFF, hence white. Going from 4x2 to 3x5, the copy below takes 2 rows
  // of 9 bytes, and rows 2 to 4 stay white.
  resized.Bytes.assign(static_cast<std::size_t>(width) * height * 3, 0xFF);
  std::int32_t rows = std::min(height, surface.Height);
  const std::size_t bytes = static_cast<std::size_t>(std::min(width, surface.Width)) * 3;
  // A surface of no width has no rows to copy (and no pixel memory at all).
  if (bytes == 0) rows = 0;
  for (std::int32_t y = 0; y < rows; ++y) std::memcpy(resized.Row(y), surface.Row(y), bytes);
  surface = std::move(resized);
}

// Answers 0 when there is no window or no procedure, which a caller cannot tell from a procedure
// that answered 0. The hook does not see messages to a window without a procedure.
std::intptr_t Deliver(HWND handle, std::uint32_t message, std::uintptr_t wParam,
                      std::intptr_t lParam) {
  Window* w = Find(handle);
  if (w == nullptr || w->proc == nullptr) return 0;
  if (Table().hook != nullptr) {
    Table().hook(handle, message, wParam, lParam, Table().hookData);
    // The hook may have destroyed the window, so the pointer from before its call must not be used
    // again.
    w = Find(handle);
    if (w == nullptr || w->proc == nullptr) return 0;
  }
  // Read out before the call, because the procedure may destroy its own window and the entry with
  // it; nothing touches w afterwards.
  TWindowProc proc = w->proc;
  void* data = w->userData;
  return proc(handle, message, wParam, lParam, data);
}

}  // namespace

// The new window starts hidden, unowned and not invalid, on top of its siblings, and its procedure
// gets no message about the creation. A first paint therefore waits for ShowWindow, a resize or
// InvalidateRect. Both refusals come before a handle is used up.
HWND CreateWindowStandIn(HWND parent, const std::string& className, const TRect& bounds,
                         TWindowProc proc, void* userData) {
  WindowTable& table = Table();
  if (parent != HWND_DESKTOP && Find(parent) == nullptr) return 0;
  if (SystemFault({"CreateWindowEx", TFaultKind::Window}) != 0) return 0;
  const HWND handle = table.nextHandle;
  table.nextHandle += 2;
  Window w;
  w.parent = parent;
  w.className = className;
  w.bounds = bounds;
  w.proc = proc;
  w.userData = userData;
  ResizeSurface(w.surface, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
  table.windows.emplace(handle, std::move(w));
  BringToTop(handle, parent);
  return handle;
}

// Takes children down first, then owned windows, then the window itself, so its procedure gets
// WM_DESTROY when those are gone but its own handle still works.
bool DestroyWindow(HWND window) {
  Window* w = Find(window);
  if (w == nullptr) return false;
  // A copy, because each child destroyed below unlinks itself from the list being walked.
  const std::vector<HWND> children = w->children;
  for (HWND child : children) DestroyWindow(child);
  // Gathered before destroying any, since erasing entries would upset the loop over the map.
  std::vector<HWND> owned;
  for (const auto& [handle, other] : Table().windows) {
    if (other.owner == window) owned.push_back(handle);
  }
  for (HWND handle : owned) DestroyWindow(handle);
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

// Answers the former parent, or 0 when refused. The bounds keep their numbers and now count from
// the new parent's client area, so the window may appear elsewhere.
HWND SetParent(HWND window, HWND newParent) {
  Window* w = Find(window);
  if (w == nullptr || (newParent != HWND_DESKTOP && Find(newParent) == nullptr)) return 0;
  // Climbs from the new parent to the desktop. With A holding B and B holding C, moving A into C
  // visits C, B and then A, and is refused; otherwise the loops over ancestors would not end.
  for (HWND p = newParent; p != HWND_DESKTOP; p = GetParent(p)) {
    if (p == window) return 0;  // a window cannot become its own descendant
  }
  const HWND old = w->parent;
  Unlink(window, old);
  w->parent = newParent;
  BringToTop(window, newParent);
  return old;
}

// Only a top-level window can have an owner, and owner 0 removes it. The check for cycles keeps
// DestroyWindow's recursion through owned windows finite.
bool SetWindowOwner(HWND window, HWND owner) {
  Window* w = Find(window);
  if (w == nullptr || w->parent != HWND_DESKTOP || (owner != 0 && Find(owner) == nullptr)) {
    return false;
  }
  for (HWND o = owner; o != 0; o = GetWindowOwner(o)) {
    if (o == window) return false;  // no window owns itself, however indirectly
  }
  w->owner = owner;
  return true;
}

HWND GetWindowOwner(HWND window) {
  Window* w = Find(window);
  return w == nullptr ? 0 : w->owner;
}

std::string GetClassName(HWND window) {
  Window* w = Find(window);
  return w == nullptr ? std::string() : w->className;
}

bool GetClientRect(HWND window, TRect* rect) {
  if (window == HWND_DESKTOP && rect != nullptr) {
    *rect = TRect{0, 0, ScreenDevice.WidthPixels, ScreenDevice.HeightPixels};
    return true;
  }
  // The client area starts at its own origin: bounds of {10, 20, 110, 70} give {0, 0, 100, 50}.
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

// Bounds, surface, z-order and visibility are all settled before WM_SIZE goes out, so the
// procedure finds the new state when it asks. A mere move neither invalidates the window nor sends
// a message, as its pixels stay valid.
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
  ResizeSurface(w->surface, b.Right - b.Left, b.Bottom - b.Top);
  if (!(flags & SWP_NOZORDER) && insertAfter == HWND_TOP) BringToTop(window, w->parent);
  if (flags & SWP_SHOWWINDOW) w->visible = true;
  if (flags & SWP_HIDEWINDOW) w->visible = false;
  if (resized) {
    // Width in the low 16 bits and height in the high ones: 640 by 480 is sent as 0x01E00280.
    const auto cx = static_cast<std::uint32_t>(b.Right - b.Left) & 0xFFFF;
    const auto cy = static_cast<std::uint32_t>(b.Bottom - b.Top) & 0xFFFF;
    w->invalid = true;
    Deliver(window, WM_SIZE, 0, static_cast<std::intptr_t>(cx | (cy << 16)));
  }
  return true;
}

bool MoveWindow(HWND window, std::int32_t x, std::int32_t y, std::int32_t width,
                std::int32_t height, bool repaint) {
  // SWP_NOZORDER makes HWND_TOP count for nothing, so moving keeps the window's place among its
  // siblings. A changed size invalidates even when repaint is false.
  if (!SetWindowPos(window, HWND_TOP, x, y, width, height, SWP_NOZORDER)) return false;
  if (repaint) InvalidateRect(window);
  return true;
}

// The result is whether the window was visible before, not whether the call succeeded. Only the
// step from hidden to shown asks for a paint.
bool ShowWindow(HWND window, int command) {
  Window* w = Find(window);
  if (w == nullptr) return false;
  const bool was = w->visible;
  w->visible = command != SW_HIDE;
  if (w->visible && !was) w->invalid = true;
  return was;
}

// A window counts as visible only if its whole chain of ancestors is, so a shown child of a hidden
// parent answers false.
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
    // Cleared before the message, so that an invalidation the procedure makes after its BeginPaint
    // survives and leads to another paint.
    w->invalid = false;
    Deliver(window, WM_PAINT, 0, 0);
  }
  return true;
}

std::size_t DispatchPendingPaints() {
  // Handles are collected first because procedures may change the table. Each is checked again
  // below: an earlier paint may have destroyed the window or already updated it. Windows that
  // first become invalid during the pass wait for the next call.
  std::vector<HWND> pending;
  for (auto& [handle, w] : Table().windows) {
    if (w.invalid) pending.push_back(handle);
  }
  std::size_t painted = 0;
  for (HWND h : pending) {
    Window* w = Find(h);
    if (w == nullptr || !w->invalid) continue;
    w->invalid = false;
    Deliver(h, WM_PAINT, 0, 0);
    ++painted;
  }
  return painted;
}

TPixelBuffer* BeginPaint(HWND window, PAINTSTRUCT* paint) {
  Window* w = Find(window);
  if (w == nullptr) return nullptr;
  w->invalid = false;
  // A paint device context the system cannot give: the window is validated
  // all the same, so that it asks for no paint again at once.
  if (SystemFault({"BeginPaint", TFaultKind::DeviceContext}) != 0) return nullptr;
  // Counts only paints that got a surface. The pointer handed out leads into the table, so it must
  // not outlive the window, and the rectangle to paint is always the whole client area.
  ++w->paints;
  if (paint != nullptr) {
    paint->rcPaint = TRect{0, 0, w->surface.Width, w->surface.Height};
    paint->surface = &w->surface;
  }
  return &w->surface;
}

bool EndPaint(HWND window, const PAINTSTRUCT* paint) {
  (void)paint;
  // Nothing to release or copy, as the drawing went straight to the window's surface.
  return Find(window) != nullptr;
}

const TPixelBuffer* WindowSurface(HWND window) {
  Window* w = Find(window);
  return w == nullptr ? nullptr : &w->surface;
}

std::size_t WindowPaintCount(HWND window) {
  Window* w = Find(window);
  return w == nullptr ? 0 : w->paints;
}

void SetMessageHook(TMessageHook hook, void* data) {
  Table().hook = hook;
  Table().hookData = data;
}

bool HasWindowProc(HWND window) {
  Window* w = Find(window);
  return w != nullptr && w->proc != nullptr;
}

namespace {

// Copies the window's surface to (x, y) of the picture, inside clip, then its
// visible children over it, the bottom one first, each clipped to this
// window's client area as well.
void Compose(const Window& w, std::int32_t x, std::int32_t y, TRect clip, TPixelBuffer& picture) {
  // Clip is in picture coordinates. A 30x20 child at (90, 70) in a 100x80 parent keeps columns 90
  // to 99 and rows 70 to 79; one at x = -5 starts at picture column 0 and reads its own surface
  // from column 5.
  clip.Left = std::max(clip.Left, x);
  clip.Top = std::max(clip.Top, y);
  clip.Right = std::min(clip.Right, x + w.surface.Width);
  clip.Bottom = std::min(clip.Bottom, y + w.surface.Height);
  if (clip.Left >= clip.Right || clip.Top >= clip.Bottom) return;
  const std::size_t bytes = static_cast<std::size_t>(clip.Right - clip.Left) * 3;
  for (std::int32_t row = clip.Top; row < clip.Bottom; ++row) {
    std::memcpy(picture.Row(row) + static_cast<std::size_t>(clip.Left) * 3,
                w.surface.Row(row - y) + static_cast<std::size_t>(clip.Left - x) * 3, bytes);
  }
  // The list is topmost first, so walking it backwards lets upper siblings overwrite lower ones.
  for (auto it = w.children.rbegin(); it != w.children.rend(); ++it) {
    const Window* child = Find(*it);
    if (child == nullptr || !child->visible) continue;
    Compose(*child, x + child->bounds.Left, y + child->bounds.Top, clip, picture);
  }
}

}  // namespace

// The picture has its origin at the window's own corner. Owned windows are not in it, as only
// children are followed.
TPixelBuffer CaptureWindow(HWND window) {
  TPixelBuffer picture;
  Window* w = Find(window);
  if (w == nullptr || !IsWindowVisible(window)) return picture;
  picture.Width = w->surface.Width;
  picture.Height = w->surface.Height;
  picture.Bytes.assign(w->surface.Bytes.size(), 0xFF);
  Compose(*w, 0, 0, TRect{0, 0, picture.Width, picture.Height}, picture);
  return picture;
}

HWND GetActiveWindow() {
  return Table().active;
}

// Answers the previously active window even when an unknown handle leaves it unchanged; 0 clears
// it. No message is sent.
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
