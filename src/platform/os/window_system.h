// Windows as the host and the plug-in share them: numbered handles, a parent
// chain, positions relative to the parent, a z-order among siblings, and a
// procedure per window that receives its messages. One window system serves
// the whole process (it lives in the shared system library), so the plug-in
// can embed its windows in windows the host created.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/graphics/pixel_buffer.h"
#include "platform/os/system_api.h"

namespace liveqr {

using HWND = std::uint32_t;  // 0 means no window
constexpr HWND HWND_DESKTOP = 0;
constexpr HWND HWND_TOP = 0;

// Message numbers used across the system.
constexpr std::uint32_t WM_DESTROY = 0x0002;
constexpr std::uint32_t WM_SIZE = 0x0005;
constexpr std::uint32_t WM_PAINT = 0x000F;
constexpr std::uint32_t WM_CLOSE = 0x0010;
constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr std::uint32_t WM_USER = 0x0400;
// The user of this window system is a script: each input it queues for a
// modal dialog (QueueUserInput) reaches the dialog as this message, lParam
// pointing at the input's words (const std::vector<std::string>*), wParam at a
// std::string for the reason when the dialog refuses it. Result 1: taken.
constexpr std::uint32_t WM_SCRIPTED_INPUT = 0xBF00;

// Mouse messages carry the point in lParam: x in the low 16 bits, y in the high.
constexpr std::intptr_t MAKELPARAM(std::int32_t x, std::int32_t y) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(x) & 0xFFFF) |
                                    ((static_cast<std::uint32_t>(y) & 0xFFFF) << 16));
}

// Flags of SetWindowPos.
constexpr std::uint32_t SWP_NOSIZE = 0x0001;
constexpr std::uint32_t SWP_NOMOVE = 0x0002;
constexpr std::uint32_t SWP_NOZORDER = 0x0004;
constexpr std::uint32_t SWP_SHOWWINDOW = 0x0040;
constexpr std::uint32_t SWP_HIDEWINDOW = 0x0080;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

using TWindowProc = std::intptr_t (*)(HWND window, std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam, void* userData);

// Creates a window, hidden, with its bounds relative to the parent's client
// area (or the screen for HWND_DESKTOP); the new window is on top of its
// siblings. proc may be null (the window ignores its messages). Returns 0 when
// the parent is not a window.
LIVEQR_SYSTEM_API HWND CreateWindowStandIn(HWND parent, const std::string& className,
                                           const TRect& bounds, TWindowProc proc, void* userData);

// Destroys the window and its children (children first, each receiving
// WM_DESTROY before it goes). False for a handle that is no window.
LIVEQR_SYSTEM_API bool DestroyWindow(HWND window);

LIVEQR_SYSTEM_API bool IsWindow(HWND window);
LIVEQR_SYSTEM_API HWND GetParent(HWND window);
// Moves the window under a new parent, on top of its new siblings; returns the
// previous parent, or 0 when either handle is bad.
LIVEQR_SYSTEM_API HWND SetParent(HWND window, HWND newParent);
LIVEQR_SYSTEM_API std::string GetClassName(HWND window);

// Client rectangle: (0, 0, width, height); for HWND_DESKTOP the screen's.
// False for a bad handle.
LIVEQR_SYSTEM_API bool GetClientRect(HWND window, TRect* rect);
// Bounds relative to the parent's client area.
LIVEQR_SYSTEM_API bool GetWindowBounds(HWND window, TRect* rect);

// The owner of a top-level window: the window it stands in front of and
// belongs to (a dialog's owner is the window that was active when it opened).
// Owned windows are destroyed with their owner. SetWindowOwner returns false
// for a bad handle, a child window or an owner that is no window (0 clears
// the owner).
LIVEQR_SYSTEM_API bool SetWindowOwner(HWND window, HWND owner);
LIVEQR_SYSTEM_API HWND GetWindowOwner(HWND window);

// Moves and sizes; a change of size sends WM_SIZE (lParam = width | height << 16).
LIVEQR_SYSTEM_API bool MoveWindow(HWND window, std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height, bool repaint);
LIVEQR_SYSTEM_API bool SetWindowPos(HWND window, HWND insertAfter, std::int32_t x, std::int32_t y,
                                    std::int32_t width, std::int32_t height, std::uint32_t flags);
LIVEQR_SYSTEM_API bool ShowWindow(HWND window, int command);
LIVEQR_SYSTEM_API bool IsWindowVisible(HWND window);

// Children of a window, topmost first.
LIVEQR_SYSTEM_API std::vector<HWND> GetChildWindows(HWND window);

// Calls the window's procedure at once and gives back its result (0 for a bad
// handle or a window without procedure).
LIVEQR_SYSTEM_API std::intptr_t SendMessage(HWND window, std::uint32_t message,
                                            std::uintptr_t wParam, std::intptr_t lParam);

// Painting: an invalidated window receives WM_PAINT when UpdateWindow or
// DispatchPendingPaints runs, once however often it was invalidated.
LIVEQR_SYSTEM_API bool InvalidateRect(HWND window);
LIVEQR_SYSTEM_API bool UpdateWindow(HWND window);
LIVEQR_SYSTEM_API std::size_t DispatchPendingPaints();

// A paint in progress: the part of the client area to repaint and the
// window's surface (24 bits per pixel, client size), which the painter draws
// into until EndPaint. What is drawn outside the client area is clipped away
// because the surface ends there. (A back end on a real screen hands out a
// back buffer here and copies it to the window in EndPaint.)
struct PAINTSTRUCT {
  TRect rcPaint;
  TPixelBuffer* surface = nullptr;
};

// Validates the window and gives its surface; null for a bad handle. Every
// BeginPaint counts as one paint of the window (WindowPaintCount).
LIVEQR_SYSTEM_API TPixelBuffer* BeginPaint(HWND window, PAINTSTRUCT* paint);
LIVEQR_SYSTEM_API bool EndPaint(HWND window, const PAINTSTRUCT* paint);

// Runs a modal message loop for the dialog until *done turns true. The
// user's input reaches the dialog as messages; when the user has nothing more
// to do the dialog receives WM_CLOSE, and the loop ends at the latest when
// the dialog is destroyed.
LIVEQR_SYSTEM_API void RunModalLoop(HWND dialog, const bool* done);

// The window that has the user's attention; dialogs take it as their parent.
LIVEQR_SYSTEM_API HWND GetActiveWindow();
LIVEQR_SYSTEM_API HWND SetActiveWindow(HWND window);

// Number of existing windows, for tests.
LIVEQR_SYSTEM_API std::size_t WindowCount();

}  // namespace liveqr
