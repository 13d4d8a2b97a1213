#include "platform/os/win32/window_surface.h"

#include <cstring>
#include <vector>

namespace liveqr {
namespace {

// Rows of a 24-bit DIB are padded to four bytes; ours are not.
std::size_t Stride(std::int32_t width) {
  return (static_cast<std::size_t>(width) * 3 + 3) & ~static_cast<std::size_t>(3);
}

}  // namespace

BITMAPINFO TopDownInfo(std::int32_t width, std::int32_t height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

std::vector<std::uint8_t> DibRows(const TPixelBuffer& pixels) {
  const std::size_t stride = Stride(pixels.Width);
  std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(pixels.Height));
  for (std::int32_t row = 0; row < pixels.Height; ++row) {
    std::memcpy(rows.data() + stride * row, pixels.Row(row),
                static_cast<std::size_t>(pixels.Width) * 3);
  }
  return rows;
}

TPixelBuffer PixelsOfDibRows(const std::uint8_t* rows, std::int32_t width, std::int32_t height) {
  TPixelBuffer pixels;
  pixels.Width = width;
  pixels.Height = height;
  pixels.Bytes.resize(static_cast<std::size_t>(width) * height * 3);
  const std::size_t stride = Stride(width);
  for (std::int32_t row = 0; row < height; ++row) {
    std::memcpy(pixels.Row(row), rows + stride * row, static_cast<std::size_t>(width) * 3);
  }
  return pixels;
}

void DrawPixels(::HDC dc, int x, int y, const TPixelBuffer& pixels) {
  if (pixels.Width <= 0 || pixels.Height <= 0) return;
  const std::vector<std::uint8_t> rows = DibRows(pixels);
  BITMAPINFO info = TopDownInfo(pixels.Width, pixels.Height);
  ::SetDIBitsToDevice(dc, x, y, pixels.Width, pixels.Height, 0, 0, 0, pixels.Height, rows.data(),
                      &info, DIB_RGB_COLORS);
}

TPixelBuffer CapturePixels(::HWND window) {
  TPixelBuffer picture;
  RECT client{};
  if (!::GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) return picture;
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  int width = client.right, height = client.bottom;
  // A dialog window is shown with its frame and caption, as a person sees it.
  const LONG_PTR style = ::GetWindowLongPtrA(window, GWL_STYLE);
  RECT frame{};
  if ((style & WS_CHILD) == 0 && (style & WS_CAPTION) == WS_CAPTION &&
      ::GetWindowRect(window, &frame)) {
    origin = POINT{frame.left, frame.top};
    width = frame.right - frame.left;
    height = frame.bottom - frame.top;
  }
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  BITMAPINFO info = TopDownInfo(width, height);
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap != nullptr) {
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    ::GdiFlush();
    picture = PixelsOfDibRows(static_cast<const std::uint8_t*>(bits), width, height);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
  }
  ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
  return picture;
}

}  // namespace liveqr
