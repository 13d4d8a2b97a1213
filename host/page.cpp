/*
 * Paints the host's own windows, finds the window under a point and writes pictures to files. The
 * two window procedures share one painter, which takes its fill colour from the window's user data
 * and differs only in the border. The picture helpers work on pixel buffers of three bytes per
 * pixel and report bad names or folders as HostError.
 */
#include "host/page.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "host/host_own_calls.h"
#include "host/host_simulator.h"
#include "platform/base/same_text.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/image/image_files.h"
#include "platform/graphics/image/png_file.h"
#include "platform/os/test_hooks.h"

namespace liveqr::host {
namespace {

// Right and Bottom are exclusive, and the rectangle is clipped to the buffer, so an empty or
// oversized one is harmless. Bytes are stored in the order blue, green, red.
void Fill(TPixelBuffer& pixels, TColor colour, const TRect& r) {
  for (std::int32_t y = std::max(0, r.Top); y < std::min(pixels.Height, r.Bottom); ++y) {
    std::uint8_t* p = pixels.Row(y);
    for (std::int32_t x = std::max(0, r.Left); x < std::min(pixels.Width, r.Right); ++x) {
      p[3 * x] = GetBValue(colour);
      p[3 * x + 1] = GetGValue(colour);
      p[3 * x + 2] = GetRValue(colour);
    }
  }
}

// userData must point to a TColor that stays alive as long as the window can be painted. Messages
// other than WM_PAINT are answered with 0.
std::intptr_t PaintFill(HWND window, std::uint32_t message, void* userData, bool border) {
  if (message != WM_PAINT) return 0;
  const HostOwnCalls own;
  PAINTSTRUCT paint;
  TPixelBuffer* surface = BeginPaint(window, &paint);
  if (surface != nullptr) {
    const std::int32_t w = surface->Width, h = surface->Height;
    if (border) {
      // The border colour covers the whole surface and the fill then leaves one pixel of it at
      // each edge: at 200 x 150 the fill covers columns 1 to 198 and rows 1 to 148.
      Fill(*surface, kRectangleBorder, TRect{0, 0, w, h});
      Fill(*surface, *static_cast<const TColor*>(userData), TRect{1, 1, w - 1, h - 1});
    } else {
      Fill(*surface, *static_cast<const TColor*>(userData), TRect{0, 0, w, h});
    }
  }
  // Called even when there was no surface, so that each BeginPaint has its EndPaint.
  EndPaint(window, &paint);
  return 0;
}

}  // namespace

bool HasExtension(const std::string& path, const char* extension) {
  const std::size_t n = std::strlen(extension);
  // The length test comes first because the subtraction would wrap around for a path shorter than
  // the extension.
  return path.size() >= n && SameText(std::string_view(path).substr(path.size() - n), extension);
}

void MakeFolderOf(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  // create_directories also returns false when the folder already exists, so only the error code
  // shows a real failure. A bare file name has an empty parent and needs no folder.
  if (!folder.empty() && !std::filesystem::create_directories(folder, error) && error) {
    throw HostError("cannot make the folder " + folder.string() + ": " + error.message());
  }
}

std::intptr_t PaperProc(HWND window, std::uint32_t message, std::uintptr_t, std::intptr_t,
                        void* userData) {
  return PaintFill(window, message, userData, false);
}

std::intptr_t RectangleProc(HWND window, std::uint32_t message, std::uintptr_t, std::intptr_t,
                            void* userData) {
  return PaintFill(window, message, userData, true);
}

// Walks down from root, one level per round, into the first visible child that contains the point.
// The point is converted to that child's coordinates each time: (50, 40) in a child at Left 30,
// Top 10 becomes (20, 30). Root itself is not tested, so it is the result when no child matches,
// even for a point outside it.
HWND WindowAt(HWND root, TPoint point, TPoint* local) {
  HWND found = root;
  TPoint at = point;
  for (bool deeper = true; deeper;) {
    deeper = false;
    for (const HWND child : GetChildWindows(found)) {  // topmost first
      TRect b;
      if (!IsWindowVisible(child) || !GetWindowBounds(child, &b)) continue;
      if (at.X >= b.Left && at.X < b.Right && at.Y >= b.Top && at.Y < b.Bottom) {
        found = child;
        at = TPoint{at.X - b.Left, at.Y - b.Top};
        deeper = true;
        // The range still lists the children of the previous window, so the search must restart
        // with those of the new one.
        break;
      }
    }
  }
  if (local != nullptr) *local = at;
  return found;
}

TPixelBuffer CropPicture(const TPixelBuffer& picture, std::int32_t width, std::int32_t height) {
  TPixelBuffer cropped;
  // The result never exceeds the source: asking for 400 columns of a picture 300 wide gives 300,
  // and a negative size gives 0.
  cropped.Width = std::clamp(width, 0, picture.Width);
  cropped.Height = std::clamp(height, 0, picture.Height);
  cropped.Bytes.resize(static_cast<std::size_t>(cropped.Width) * cropped.Height * 3);
  for (std::int32_t y = 0; y < cropped.Height; ++y) {
    std::memcpy(cropped.Row(y), picture.Row(y), static_cast<std::size_t>(cropped.Width) * 3);
  }
  return cropped;
}

void WritePicture(const TPixelBuffer& picture, const std::string& path) {
  // The name is checked before anything is encoded, so an unsupported extension throws without
  // touching the disk.
  const bool bmp = HasExtension(path, ".bmp");
  if (!bmp && !HasExtension(path, ".png")) {
    throw HostError("a snapshot is a .png or a .bmp file, not " + path);
  }
  const TBitmap bitmap(picture);
  WriteFileBytes(path, bmp ? EncodeBMP(bitmap) : EncodePNG(bitmap));
}

std::string MessageName(std::uint32_t message) {
  switch (message) {
    case WM_DESTROY:
      return "WM_DESTROY";
    case WM_SIZE:
      return "WM_SIZE";
    case WM_PAINT:
      return "WM_PAINT";
    case WM_CLOSE:
      return "WM_CLOSE";
    case WM_LBUTTONDOWN:
      return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP:
      return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK:
      return "WM_LBUTTONDBLCLK";
    case WM_SCRIPTED_INPUT:
      return "user input";
    case WM_STANDIN_GETHINT:
      return "hint request";
    default: {
      static constexpr char kHex[] = "0123456789ABCDEF";
      std::string name = "0x";
      // Takes four bits at a time from the highest of the low 16, so 0x04FA yields the digits 0,
      // 4, F, A; higher bits are not shown.
      for (int shift = 12; shift >= 0; shift -= 4) name += kHex[(message >> shift) & 0xF];
      return name;
    }
  }
}

}  // namespace liveqr::host
