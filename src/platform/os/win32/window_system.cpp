// Windows of the system. Each window made by CreateWindowStandIn belongs to a
// window class of the module that made it, registered with double clicks,
// and keeps its surface: the pixels its procedure paints between BeginPaint
// and EndPaint, which EndPaint hands to the system's paint device context.
// Messages reach the procedure as they arrive from the system; those this
// window system does not deal in go to the system's default handling. Every
// module of the process finds the record of such a window through a window
// property, so a host counts the paints of the windows a plug-in made.
#include "platform/os/window_system.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/os/test_hooks.h"
#include "platform/os/win32/window_messages.h"
#include "platform/os/win32/window_surface.h"

#include "platform/base/win32/fault_refusal.h"
#include "platform/base/win32/windows_api.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace liveqr {
namespace {

struct Window {
  TWindowProc proc = nullptr;
  void* userData = nullptr;
  TPixelBuffer surface;  // client size, white until painted
  std::size_t paints = 0;
  ::PAINTSTRUCT paint{};
  bool painting = false;
};

constexpr char kRecordProperty[] = "LiveQR.Window";

struct Module {
  std::map<std::string, bool> classes;  // registered window classes
  std::size_t windows = 0;
};

Module& TheModule() {
  static Module* module = new Module;
  return *module;
}

::HWND Real(HWND window) {
  return reinterpret_cast<::HWND>(static_cast<std::uintptr_t>(window));
}
HWND Ours(::HWND window) {
  return static_cast<HWND>(reinterpret_cast<std::uintptr_t>(window));
}

// The window's record when a module of this window system made it, else null.
Window* Find(HWND window) {
  const ::HWND hwnd = Real(window);
  if (window == 0 || !::IsWindow(hwnd)) return nullptr;
  return static_cast<Window*>(::GetPropA(hwnd, kRecordProperty));
}

void ResizeSurface(TPixelBuffer& surface, std::int32_t width, std::int32_t height) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (width == surface.Width && height == surface.Height) return;
  TPixelBuffer resized;
  resized.Width = width;
  resized.Height = height;
  resized.Bytes.assign(static_cast<std::size_t>(width) * height * 3, 0xFF);
  const std::int32_t rows = std::min(height, surface.Height);
  const std::size_t bytes = static_cast<std::size_t>(std::min(width, surface.Width)) * 3;
  for (std::int32_t y = 0; y < rows; ++y) std::memcpy(resized.Row(y), surface.Row(y), bytes);
  surface = std::move(resized);
}

void FitSurface(::HWND hwnd, Window& w) {
  RECT client{};
  ::GetClientRect(hwnd, &client);
  ResizeSurface(w.surface, client.right, client.bottom);
}

}  // namespace

bool IsWindowSystemMessage(std::uint32_t message) {
  switch (message) {
    case WM_DESTROY:
    case WM_SIZE:
    case WM_PAINT:
    case WM_CLOSE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      return true;
    default:
      // The application's own messages: WM_USER to 0x7FFF, and WM_APP
      // (0x8000) to 0xBFFF, where the scripted input and the hint query sit.
      return message >= WM_USER && message < 0xC000;
  }
}

namespace {

LRESULT CALLBACK WindowProcedure(::HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // From here on the window owns its record: WM_NCDESTROY deletes it, also
    // when the window goes before CreateWindowExA returns.
    auto* creation = static_cast<std::unique_ptr<Window>*>(
        reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    Window* w = creation->release();
    ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w));
    ::SetPropA(hwnd, kRecordProperty, w);
    ++TheModule().windows;
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
  }
  auto* w = reinterpret_cast<Window*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (w == nullptr) return ::DefWindowProcA(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
      ::RemovePropA(hwnd, kRecordProperty);
      delete w;
      --TheModule().windows;
      return ::DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_ERASEBKGND:
      return 1;  // the surface covers the whole client area
    case WM_SIZE:
      FitSurface(hwnd, *w);
      break;
    default:
      break;
  }
  const HWND window = Ours(hwnd);
  LRESULT result = 0;
  if (IsWindowSystemMessage(message) && w->proc != nullptr) {
    result = w->proc(window, message, wParam, lParam, w->userData);
    // A procedure that leaves the paint request unanswered still shows its surface.
    if (message == WM_PAINT && ::GetUpdateRect(hwnd, nullptr, FALSE)) {
      liveqr::PAINTSTRUCT paint;
      if (BeginPaint(window, &paint) != nullptr) EndPaint(window, &paint);
    }
    return message == WM_CLOSE ? 0 : result;
  }
  if (message == WM_PAINT) {
    liveqr::PAINTSTRUCT paint;
    if (BeginPaint(window, &paint) != nullptr) EndPaint(window, &paint);
    return 0;
  }
  return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

HINSTANCE ThisModule() {
  return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

HINSTANCE ThisModule();

// The system keeps a DLL's window classes after the DLL is unloaded, with a
// window procedure that is gone; this module's classes go with the module.
struct TClassUnregistration {
  ~TClassUnregistration() {
    for (const auto& entry : TheModule().classes)
      ::UnregisterClassA(entry.first.c_str(), ThisModule());
  }
};

bool RegisterWindowClass(const std::string& name) {
  static TClassUnregistration unregistration;
  Module& module = TheModule();
  if (module.classes.count(name) != 0) return true;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  // A new size repaints the whole window, as the surface is painted whole.
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &WindowProcedure;
  wc.hInstance = ThisModule();
  wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = nullptr;
  wc.lpszClassName = name.c_str();
  if (FailsOnPurpose({"RegisterClassEx", TFaultKind::Window})) return false;
  if (::RegisterClassExA(&wc) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  module.classes[name] = true;
  return true;
}

}  // namespace

HWND CreateWindowStandIn(HWND parent, const std::string& className, const TRect& bounds,
                         TWindowProc proc, void* userData) {
  if (parent != HWND_DESKTOP && !::IsWindow(Real(parent))) return 0;
  if (!RegisterWindowClass(className)) return 0;
  // The record is the creator's until the window takes it on WM_NCCREATE.
  auto record = std::make_unique<Window>();
  record->proc = proc;
  record->userData = userData;
  ResizeSurface(record->surface, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
  // Top-level windows are bare pop-ups, so that their client area is their
  // whole rectangle, as the stand-in's are.
  const DWORD style = parent == HWND_DESKTOP ? WS_POPUP | WS_CLIPCHILDREN
                                             : WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (FailsOnPurpose({"CreateWindowEx", TFaultKind::Window})) return 0;
  const ::HWND hwnd = ::CreateWindowExA(0, className.c_str(), "", style, bounds.Left, bounds.Top,
                                        bounds.Right - bounds.Left, bounds.Bottom - bounds.Top,
                                        Real(parent), nullptr, ThisModule(), &record);
  if (hwnd == nullptr) return 0;
  // New windows go on top of their siblings, as in the stand-in.
  ::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return Ours(hwnd);
}

bool DestroyWindow(HWND window) {
  return window != 0 && ::DestroyWindow(Real(window)) != FALSE;
}

bool IsWindow(HWND window) {
  return window != 0 && ::IsWindow(Real(window)) != FALSE;
}

HWND GetParent(HWND window) {
  if (!IsWindow(window)) return 0;
  const ::HWND hwnd = Real(window);
  if ((::GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_CHILD) == 0) return HWND_DESKTOP;
  return Ours(::GetParent(hwnd));
}

HWND SetParent(HWND window, HWND newParent) {
  if (!IsWindow(window) || (newParent != HWND_DESKTOP && !IsWindow(newParent))) return 0;
  const HWND old = GetParent(window);
  const ::HWND hwnd = Real(window);
  if (newParent != HWND_DESKTOP) {
    // A window embedded in another is a child window of it.
    const LONG_PTR style = ::GetWindowLongPtrA(hwnd, GWL_STYLE);
    ::SetWindowLongPtrA(hwnd, GWL_STYLE, (style & ~WS_POPUP) | WS_CHILD | WS_CLIPSIBLINGS);
  }
  if (::SetParent(hwnd, Real(newParent)) == nullptr && ::GetLastError() != 0) return 0;
  ::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return old;
}

std::string GetClassName(HWND window) {
  char name[256] = "";
  if (!IsWindow(window)) return std::string();
  const int length = ::GetClassNameA(Real(window), name, sizeof name);
  return std::string(name, static_cast<std::size_t>(std::max(0, length)));
}

bool GetClientRect(HWND window, TRect* rect) {
  RECT r{};
  if (rect == nullptr) return false;
  if (window == HWND_DESKTOP) {
    ::GetClientRect(::GetDesktopWindow(), &r);
  } else if (!IsWindow(window) || !::GetClientRect(Real(window), &r)) {
    return false;
  }
  *rect = TRect{0, 0, r.right, r.bottom};
  return true;
}

bool GetWindowBounds(HWND window, TRect* rect) {
  RECT r{};
  if (rect == nullptr || !IsWindow(window) || !::GetWindowRect(Real(window), &r)) return false;
  const HWND parent = GetParent(window);
  if (parent != HWND_DESKTOP) {
    ::MapWindowPoints(HWND_DESKTOP, Real(parent), reinterpret_cast<POINT*>(&r), 2);
  }
  *rect = TRect{r.left, r.top, r.right, r.bottom};
  return true;
}

bool MoveWindow(HWND window, std::int32_t x, std::int32_t y, std::int32_t width,
                std::int32_t height, bool repaint) {
  return IsWindow(window) && ::MoveWindow(Real(window), x, y, std::max(0, width),
                                          std::max(0, height), repaint ? TRUE : FALSE) != FALSE;
}

bool SetWindowPos(HWND window, HWND insertAfter, std::int32_t x, std::int32_t y, std::int32_t width,
                  std::int32_t height, std::uint32_t flags) {
  return IsWindow(window) &&
         ::SetWindowPos(Real(window), Real(insertAfter), x, y, std::max(0, width),
                        std::max(0, height), flags | SWP_NOACTIVATE) != FALSE;
}

bool ShowWindow(HWND window, int command) {
  if (!IsWindow(window)) return false;
  return ::ShowWindow(Real(window), command == SW_HIDE ? SW_HIDE : SW_SHOWNA) != FALSE;
}

bool IsWindowVisible(HWND window) {
  return IsWindow(window) && ::IsWindowVisible(Real(window)) != FALSE;
}

std::vector<HWND> GetChildWindows(HWND window) {
  std::vector<HWND> children;
  if (!IsWindow(window)) return children;
  for (::HWND child = ::GetWindow(Real(window), GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(Ours(child));
  }
  return children;
}

std::intptr_t SendMessage(HWND window, std::uint32_t message, std::uintptr_t wParam,
                          std::intptr_t lParam) {
  if (!IsWindow(window)) return 0;
  return ::SendMessageA(Real(window), message, wParam, lParam);
}

bool InvalidateRect(HWND window) {
  return IsWindow(window) && ::InvalidateRect(Real(window), nullptr, FALSE) != FALSE;
}

bool UpdateWindow(HWND window) {
  return IsWindow(window) && ::UpdateWindow(Real(window)) != FALSE;
}

std::size_t DispatchPendingPaints() {
  std::size_t painted = 0;
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_PAINT) ++painted;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  return painted;
}

TPixelBuffer* BeginPaint(HWND window, PAINTSTRUCT* paint) {
  Window* w = Find(window);
  if (w == nullptr) return nullptr;
  const ::HWND hwnd = Real(window);
  if (w->painting) ::EndPaint(hwnd, &w->paint);
  if (FailsOnPurpose({"BeginPaint", TFaultKind::DeviceContext})) {
    // The window is validated all the same, so that it asks for no paint again at once.
    ::ValidateRect(hwnd, nullptr);
    return nullptr;
  }
  ::BeginPaint(hwnd, &w->paint);
  w->painting = true;
  FitSurface(hwnd, *w);
  ++w->paints;
  if (paint != nullptr) {
    const RECT& r = w->paint.rcPaint;
    paint->rcPaint = TRect{r.left, r.top, r.right, r.bottom};
    paint->surface = &w->surface;
  }
  return &w->surface;
}

bool EndPaint(HWND window, const PAINTSTRUCT* paint) {
  (void)paint;
  Window* w = Find(window);
  if (w == nullptr || !w->painting) return false;
  DrawPixels(w->paint.hdc, 0, 0, w->surface);
  ::EndPaint(Real(window), &w->paint);
  w->painting = false;
  return true;
}

const TPixelBuffer* WindowSurface(HWND window) {
  Window* w = Find(window);
  return w == nullptr ? nullptr : &w->surface;
}

std::size_t WindowPaintCount(HWND window) {
  Window* w = Find(window);
  return w == nullptr ? 0 : w->paints;
}

bool HasWindowProc(HWND window) {
  Window* w = Find(window);
  return w != nullptr && w->proc != nullptr;
}

TPixelBuffer CaptureWindow(HWND window) {
  TPixelBuffer picture;
  if (!IsWindowVisible(window)) return picture;
  DispatchPendingPaints();
  return CapturePixels(Real(window));
}

bool SetWindowOwner(HWND window, HWND owner) {
  const ::HWND hwnd = Real(window);
  if (!::IsWindow(hwnd) || GetParent(window) != HWND_DESKTOP) return false;
  if (owner != 0 && !::IsWindow(Real(owner))) return false;
  ::SetWindowLongPtrA(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(Real(owner)));
  return true;
}

HWND GetWindowOwner(HWND window) {
  return Ours(::GetWindow(Real(window), GW_OWNER));
}

HWND GetActiveWindow() {
  return Ours(::GetActiveWindow());
}

HWND SetActiveWindow(HWND window) {
  return Ours(::SetActiveWindow(Real(window)));
}

std::size_t WindowCount() {
  return TheModule().windows;
}

}  // namespace liveqr
