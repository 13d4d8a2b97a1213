// The clipboard of the system: one per process, shared by the host and every
// plug-in. A window opens it, empties it (which makes that window its owner),
// places data of one or more formats and closes it again; while one window
// holds it open, no other window can open it. Data placed on the clipboard
// belongs to it from then on: the clipboard releases it when it is emptied or
// when data of the same format replaces it.
#pragma once

#include <cstdint>

#include "platform/os/gdi_handles.h"
#include "platform/os/system_api.h"
#include "platform/os/window_system.h"

namespace liveqr {

// Clipboard formats with their Windows numbers.
constexpr std::uint32_t CF_BITMAP = 2;        // an HBITMAP
constexpr std::uint32_t CF_ENHMETAFILE = 14;  // an HENHMETAFILE

// Opens the clipboard for the window. False while another window holds it
// open; opening it again for the window that holds it succeeds. A window of
// 0 opens it for nobody in particular, and then EmptyClipboard leaves the
// clipboard without owner, so SetClipboardData fails, as on Windows.
LIVEQR_SYSTEM_API bool OpenClipboard(HWND owner);
// False when the clipboard is not open.
LIVEQR_SYSTEM_API bool CloseClipboard();
// Releases everything on the clipboard and makes the window that opened it
// the owner. False when the clipboard is not open.
LIVEQR_SYSTEM_API bool EmptyClipboard();
// Places data of the format (CF_BITMAP: a live HBITMAP, CF_ENHMETAFILE: a
// live HENHMETAFILE) and takes ownership of it, releasing data of that
// format it held. Returns the data; null, and the data stays the caller's,
// when the clipboard is not open, has no owner, or the format or the handle
// is not one of these.
LIVEQR_SYSTEM_API HANDLE SetClipboardData(std::uint32_t format, HANDLE data);
// The data of the format, still the clipboard's; null when the clipboard is
// not open or holds no data of the format.
LIVEQR_SYSTEM_API HANDLE GetClipboardData(std::uint32_t format);
// Whether the clipboard holds data of the format; needs no open clipboard.
LIVEQR_SYSTEM_API bool IsClipboardFormatAvailable(std::uint32_t format);
// The window that holds the clipboard open; 0 when it is closed or opened
// for nobody in particular.
LIVEQR_SYSTEM_API HWND GetOpenClipboardWindow();
// The window that last emptied the clipboard; 0 for none.
LIVEQR_SYSTEM_API HWND GetClipboardOwner();

}  // namespace liveqr
