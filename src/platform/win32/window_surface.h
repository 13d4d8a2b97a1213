// Pixels between TPixelBuffer and the system's device contexts.
#pragma once

#include "platform/gdi/pixel_buffer.h"
#include "platform/win32/windows_api.h"

namespace liveqr {

// Copies the pixels to (x, y) of the device context.
void DrawPixels(::HDC dc, int x, int y, const TPixelBuffer& pixels);

// What the screen shows of the window's client area, its child windows
// included, once every pending paint has been dispatched.
TPixelBuffer CapturePixels(::HWND window);

}  // namespace liveqr
