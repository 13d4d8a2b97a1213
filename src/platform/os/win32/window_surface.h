// Pixels between TPixelBuffer and the system's device contexts.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/pixel_buffer.h"

#include "platform/base/win32/windows_api.h"

namespace liveqr {

// A 24-bit device-independent bitmap of the size, with its rows from the top.
BITMAPINFO TopDownInfo(std::int32_t width, std::int32_t height);
// The pixels as the rows of such a bitmap, each padded to four bytes.
std::vector<std::uint8_t> DibRows(const TPixelBuffer& pixels);
// The pixels such rows hold.
TPixelBuffer PixelsOfDibRows(const std::uint8_t* rows, std::int32_t width, std::int32_t height);

// Copies the pixels to (x, y) of the device context.
void DrawPixels(::HDC dc, int x, int y, const TPixelBuffer& pixels);

// What the screen shows of the window's client area, its child windows
// included, once every pending paint has been dispatched; of a top-level
// window with a caption (a dialog), the whole window with its frame.
TPixelBuffer CapturePixels(::HWND window);

}  // namespace liveqr
