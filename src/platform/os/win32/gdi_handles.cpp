// Bitmaps and enhanced metafiles of the system's graphics interface. The
// system keeps no count a program can read for one module's objects, so each
// module keeps the handles it made and counts those still alive: a bitmap
// the clipboard took and released later drops out of the count by itself.
#include "platform/os/gdi_handles.h"

#include <cstring>
#include <unordered_set>

#include "platform/os/test_hooks.h"
#include "platform/os/win32/window_surface.h"

#include "platform/base/win32/fault_refusal.h"
#include "platform/base/win32/windows_api.h"

namespace liveqr {
namespace {

// Handles are entered once the system has made the object and leave on deletion, or when
// GraphicsObjectCount finds them dead. There is no lock here.
struct Made {
  std::unordered_set<void*> bitmaps;
  std::unordered_set<void*> metafiles;
  std::size_t failedReleases = 0;
};

Made& TheMade() {
  static Made* made = new Made;  // never destroyed: handles may go during exit
  return *made;
}

// Asks the system rather than the set, so it also tells when a handle recorded here has since been
// released by someone else.
bool IsBitmap(HBITMAP bitmap) {
  return bitmap != nullptr && ::GetObjectType(reinterpret_cast<HGDIOBJ>(bitmap)) == OBJ_BITMAP;
}

// With no buffer the call only reports the size in bytes, and 0 means the handle is no metafile.
bool IsEnhMetaFile(HENHMETAFILE metafile) {
  return metafile != nullptr &&
         ::GetEnhMetaFileBits(reinterpret_cast<::HENHMETAFILE>(metafile), 0, nullptr) != 0;
}

}  // namespace

HBITMAP CreateBitmapFromPixels(const TPixelBuffer& pixels) {
  // The bytes must fit the size exactly: 2 by 3 pixels need 18. This keeps the system from reading
  // past the rows built below.
  if (pixels.Width < 0 || pixels.Height < 0 ||
      pixels.Bytes.size() != static_cast<std::size_t>(pixels.Width) * pixels.Height * 3) {
    return nullptr;
  }
  const std::vector<std::uint8_t> rows = DibRows(pixels);
  const BITMAPINFO info = TopDownInfo(pixels.Width, pixels.Height);
  if (FailsOnPurpose({"GetDC (bitmap)", TFaultKind::DeviceContext})) return nullptr;
  const HDC screen = ::GetDC(nullptr);
  // From here on the screen's device context is held, so this exit has to release it, unlike the
  // one before GetDC.
  if (FailsOnPurpose({"CreateDIBitmap", TFaultKind::Bitmap})) {
    ::ReleaseDC(nullptr, screen);
    return nullptr;
  }
  const ::HBITMAP bitmap =
      ::CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, rows.data(), &info, DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  if (bitmap == nullptr) return nullptr;
  // Recorded only after success, so a failed creation does not count as an object alive.
  TheMade().bitmaps.insert(bitmap);
  return reinterpret_cast<HBITMAP>(bitmap);
}

// Reads into a buffer of its own and writes to pixels only at the end, so a failure leaves the
// caller's picture as it was.
bool GetBitmapPixels(HBITMAP bitmap, TPixelBuffer* pixels) {
  if (!IsBitmap(bitmap) || pixels == nullptr) return false;
  const auto handle = reinterpret_cast<::HBITMAP>(bitmap);
  BITMAP size{};
  if (::GetObjectA(handle, sizeof size, &size) == 0) return false;
  TPixelBuffer blank;
  blank.Width = size.bmWidth;
  blank.Height = size.bmHeight;
  blank.Bytes.resize(static_cast<std::size_t>(size.bmWidth) * size.bmHeight * 3);
  // Converting a blank picture of the same size yields a buffer in the row layout that
  // CreateBitmapFromPixels uses; GetDIBits then overwrites its content.
  std::vector<std::uint8_t> rows = DibRows(blank);
  BITMAPINFO info = TopDownInfo(size.bmWidth, size.bmHeight);
  const HDC screen = ::GetDC(nullptr);
  const int read = ::GetDIBits(screen, handle, 0, static_cast<UINT>(size.bmHeight), rows.data(),
                               &info, DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, screen);
  // Fewer rows than the bitmap has counts as failure, so no half-read picture gets out.
  if (read != size.bmHeight) return false;
  *pixels = PixelsOfDibRows(rows.data(), size.bmWidth, size.bmHeight);
  return true;
}

bool DeleteObject(HBITMAP bitmap) {
  Made& made = TheMade();
  // Both a dead handle and a refusal by the system count as a failed release, and the record then
  // stays. A bitmap not made here is deleted too, and erasing it from the set does nothing.
  if (!IsBitmap(bitmap) || !::DeleteObject(reinterpret_cast<HGDIOBJ>(bitmap))) {
    ++made.failedReleases;
    return false;
  }
  made.bitmaps.erase(bitmap);
  return true;
}

HENHMETAFILE SetEnhMetaFileBits(std::uint32_t size, const std::uint8_t* bits) {
  if (bits == nullptr || size == 0) return nullptr;
  if (FailsOnPurpose({"SetEnhMetaFileBits", TFaultKind::Metafile})) return nullptr;
  const ::HENHMETAFILE metafile = ::SetEnhMetaFileBits(size, bits);
  if (metafile == nullptr) return nullptr;
  TheMade().metafiles.insert(metafile);
  return reinterpret_cast<HENHMETAFILE>(metafile);
}

// Called without a buffer it answers the size needed. For a metafile of 1000 bytes, a buffer of
// 999 gets 0 and nothing written, and one of 1200 gets 1000 bytes.
std::uint32_t GetEnhMetaFileBits(HENHMETAFILE metafile, std::uint32_t size, std::uint8_t* buffer) {
  if (!IsEnhMetaFile(metafile)) return 0;
  const auto handle = reinterpret_cast<::HENHMETAFILE>(metafile);
  const UINT bytes = ::GetEnhMetaFileBits(handle, 0, nullptr);
  if (buffer == nullptr) return bytes;
  if (size < bytes) return 0;
  return ::GetEnhMetaFileBits(handle, bytes, buffer);
}

bool DeleteEnhMetaFile(HENHMETAFILE metafile) {
  Made& made = TheMade();
  if (!IsEnhMetaFile(metafile) ||
      !::DeleteEnhMetaFile(reinterpret_cast<::HENHMETAFILE>(metafile))) {
    ++made.failedReleases;
    return false;
  }
  made.metafiles.erase(metafile);
  return true;
}

// Counting also tidies up: handles that are no longer live objects are dropped for good. Of five
// bitmaps made, one released by the clipboard leaves 4. erase returns the next element, so the
// loop goes on without using a dead iterator.
std::size_t GraphicsObjectCount() {
  Made& made = TheMade();
  for (auto it = made.bitmaps.begin(); it != made.bitmaps.end();) {
    it = IsBitmap(static_cast<HBITMAP>(*it)) ? std::next(it) : made.bitmaps.erase(it);
  }
  for (auto it = made.metafiles.begin(); it != made.metafiles.end();) {
    it = IsEnhMetaFile(static_cast<HENHMETAFILE>(*it)) ? std::next(it) : made.metafiles.erase(it);
  }
  return made.bitmaps.size() + made.metafiles.size();
}

std::size_t FailedGraphicsReleaseCount() {
  // One total for refused bitmap and metafile releases, which nothing here sets back to 0.
  return TheMade().failedReleases;
}

}  // namespace liveqr
