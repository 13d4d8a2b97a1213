// The host's page as a person sees it: the paper, the Rectangle objects on
// it and whatever the plug-in embedded in them, composed as a screen shows
// them; the window under a point, where a mouse click lands; and picture
// files of the page.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/colour.h"
#include "platform/base/geometry.h"
#include "platform/graphics/pixel_buffer.h"
#include "platform/os/window_system.h"

namespace liveqr::host {

// The page's paper and a Rectangle object's fill, as the host paints them.
constexpr TColor kPaperColour = RGB(0xEE, 0xEE, 0xEE);
constexpr TColor kRectangleColour = RGB(0xFF, 0xFF, 0xFF);
constexpr TColor kRectangleBorder = RGB(0x99, 0x99, 0x99);

// Window procedures of the host's own windows (userData: a TColor* fill;
// Rectangles get a one-pixel border in kRectangleBorder).
std::intptr_t PaperProc(HWND window, std::uint32_t message, std::uintptr_t wParam,
                        std::intptr_t lParam, void* userData);
std::intptr_t RectangleProc(HWND window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam, void* userData);

// The deepest visible window under point (in root's client coordinates) and
// the point in that window's client coordinates; root when no child is there.
HWND WindowAt(HWND root, TPoint point, TPoint* local);

// The top-left width x height of a picture (what there is of it).
TPixelBuffer CropPicture(const TPixelBuffer& picture, std::int32_t width, std::int32_t height);

// Makes the folder a file goes into when it does not exist, as a user who
// names one expects; HostError with the system's reason when it cannot.
void MakeFolderOf(const std::string& path);

// Whether the name ends in the extension (".bmp"), in any letter case.
bool HasExtension(const std::string& path, const char* extension);

// A PNG file, or a BMP file when the name ends in ".bmp" (any letter case).
// Raises HostError for another extension, and the writer's error with the
// path and the system's reason when the file cannot be written.
void WritePicture(const TPixelBuffer& picture, const std::string& path);

// "WM_PAINT", "0x04FA", ...
std::string MessageName(std::uint32_t message);

}  // namespace liveqr::host
