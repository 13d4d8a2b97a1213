// Graphics objects of the system that outlive the routine which drew them: a
// bitmap or an enhanced metafile handed over by handle, as the clipboard
// takes them. The graphics layer draws into its own TBitmap and TMetafile;
// a handle is made from what they hold when someone else is to own a copy.
// The objects live in the shared system library, so a handle made by the
// plug-in can be read and released by the host.
#pragma once

#include <cstdint>

#include "platform/graphics/pixel_buffer.h"
#include "platform/os/system_api.h"

namespace liveqr {

// Any object of the system handed over by handle (clipboard data).
using HANDLE = void*;
// Distinct handle types, so a bitmap is never passed where a metafile is due.
struct TBitmapObject;
using HBITMAP = TBitmapObject*;
struct TEnhMetaFileObject;
using HENHMETAFILE = TEnhMetaFileObject*;

// A bitmap holding a copy of the pixels (24 bits per pixel, any size, 0 x 0
// included); null when the pixel bytes do not match the size.
LIVEQR_SYSTEM_API HBITMAP CreateBitmapFromPixels(const TPixelBuffer& pixels);
// Copies the bitmap's pixels into *pixels; false for a handle that is no
// live bitmap.
LIVEQR_SYSTEM_API bool GetBitmapPixels(HBITMAP bitmap, TPixelBuffer* pixels);
// Releases a bitmap. False, and nothing changes, for a handle that is no live
// bitmap or one the clipboard owns; such a call counts as a failed release.
LIVEQR_SYSTEM_API bool DeleteObject(HBITMAP bitmap);

// An enhanced metafile holding a copy of its bytes (EMR_HEADER to EMR_EOF);
// null when they are no enhanced metafile (no header record, no " EMF"
// signature, or a header whose size of the whole differs from size).
LIVEQR_SYSTEM_API HENHMETAFILE SetEnhMetaFileBits(std::uint32_t size, const std::uint8_t* bits);
// The size of the metafile's bytes; with a buffer of at least that size they
// are copied into it. 0 for a handle that is no live metafile or a buffer
// that is too small.
LIVEQR_SYSTEM_API std::uint32_t GetEnhMetaFileBits(HENHMETAFILE metafile, std::uint32_t size,
                                                   std::uint8_t* buffer);
// Releases a metafile, with the same refusals as DeleteObject.
LIVEQR_SYSTEM_API bool DeleteEnhMetaFile(HENHMETAFILE metafile);

}  // namespace liveqr
