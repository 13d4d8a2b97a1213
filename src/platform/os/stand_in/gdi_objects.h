// The system library's table of bitmaps and enhanced metafiles, shared by the
// handle functions and the clipboard. A handle is the address of its object,
// looked up in the table before it is used, so a stale or foreign handle is
// refused instead of followed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/pixel_buffer.h"
#include "platform/os/gdi_handles.h"

namespace liveqr {

struct TBitmapObject {
  TPixelBuffer Pixels;
  bool ClipboardOwned = false;
};

struct TEnhMetaFileObject {
  std::vector<std::uint8_t> Bits;
  bool ClipboardOwned = false;
};

// The live object behind a handle; null for anything else.
TBitmapObject* LiveObject(HBITMAP handle);
TEnhMetaFileObject* LiveObject(HENHMETAFILE handle);

// Releases an object the clipboard owns (the clipboard's own release).
void ReleaseClipboardObject(HBITMAP bitmap);
void ReleaseClipboardObject(HENHMETAFILE metafile);

}  // namespace liveqr
