// What the stand-in window system lets a host simulator and tests see and do
// that a person at a real screen would: the pixels of every window and of a
// whole window tree, how often a window painted, the messages windows
// receive, the message boxes shown, the user's answers to modal dialogs, and
// the graphics objects alive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/pixel_buffer.h"
#include "platform/os/system_api.h"
#include "platform/os/window_system.h"

namespace liveqr {

// Asks a control's window for its hint text, which tooltips would show:
// wParam points at a std::string that receives it; result 1 when the window
// belongs to a control.
constexpr std::uint32_t WM_STANDIN_GETHINT = 0xBF01;

// The window's surface (client size, white until painted); null for a bad handle.
LIVEQR_SYSTEM_API const TPixelBuffer* WindowSurface(HWND window);

// The window as a screen shows it: its surface with every visible descendant
// drawn over it, bottom of the z-order first, each clipped to its parent's
// client area. Empty for a bad or hidden window.
LIVEQR_SYSTEM_API TPixelBuffer CaptureWindow(HWND window);

// BeginPaint calls of the window since it was created; 0 for a bad handle.
LIVEQR_SYSTEM_API std::size_t WindowPaintCount(HWND window);

// Called for every message delivered to a window procedure, before the
// procedure runs; null removes the hook.
using TMessageHook = void (*)(HWND window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam, void* data);
LIVEQR_SYSTEM_API void SetMessageHook(TMessageHook hook, void* data);
// True when the window has a procedure (it is somebody's control, not a bare window).
LIVEQR_SYSTEM_API bool HasWindowProc(HWND window);

// One MessageBox call; the stand-in answers every box at once with its first
// button (IDOK for MB_OK).
struct TMessageBoxRecord {
  HWND owner = 0;
  std::string text;
  std::string caption;
  std::uint32_t type = 0;
};
LIVEQR_SYSTEM_API std::vector<TMessageBoxRecord> RecordedMessageBoxes();
LIVEQR_SYSTEM_API void ClearRecordedMessageBoxes();

// The user's answers to the next modal dialogs, in order: each input is a
// list of words (for example {"ok"}, or {"set", "Name", "Value"}) delivered
// as WM_SCRIPTED_INPUT to the dialog whose modal loop runs.
LIVEQR_SYSTEM_API void QueueUserInput(std::vector<std::string> words);
LIVEQR_SYSTEM_API std::size_t PendingUserInputs();
LIVEQR_SYSTEM_API void ClearUserInputs();
// Whoever plays the user may take some inputs itself (a screenshot of the
// dialog, say): the hook sees every input first and answers 1 when it took
// it, -1 when it refused it (with the reason), 0 to pass it to the dialog.
using TUserInputHook = int (*)(HWND dialog, const std::vector<std::string>& words,
                               std::string* reason, void* data);
LIVEQR_SYSTEM_API void SetUserInputHook(TUserInputHook hook, void* data);

// Modal dialogs that ran out of input: the user had nothing more to do, and
// the dialog was closed with its close box. Each entry is the dialog's window
// class name, oldest first.
LIVEQR_SYSTEM_API std::vector<std::string> UnansweredDialogs();
LIVEQR_SYSTEM_API void ClearUnansweredDialogs();

// Inputs a dialog refused, each as "'words': reason", oldest first.
LIVEQR_SYSTEM_API std::vector<std::string> RefusedUserInputs();
LIVEQR_SYSTEM_API void ClearRefusedUserInputs();

// Bitmaps and enhanced metafiles made and not yet released, the clipboard's
// included, and the releases refused (a handle that is no live object, or
// one the clipboard owns).
LIVEQR_SYSTEM_API std::size_t GraphicsObjectCount();
LIVEQR_SYSTEM_API std::size_t FailedGraphicsReleaseCount();

// What the whole process holds of the system, whichever module made it: its
// windows, and its objects of the graphics interface (device contexts,
// bitmaps, brushes, fonts, metafiles). Where the system keeps no count a
// program can read (Wine's GetGuiResources answers 0), the graphics objects
// are measured by the room left for new ones: the count is then offset by a
// constant, and its changes are exact.
struct TSystemObjects {
  std::size_t Windows = 0;
  std::size_t Graphics = 0;
};
LIVEQR_SYSTEM_API TSystemObjects SystemObjectCounts();

}  // namespace liveqr
