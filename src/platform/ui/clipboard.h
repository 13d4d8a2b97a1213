// The framework's clipboard operations: a picture replaces everything on the
// clipboard. The clipboard receives a copy; the caller keeps its bitmap or
// metafile and releases it as usual.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/graphics/metafile/metafile.h"
#include "platform/os/window_system.h"

namespace liveqr {

// The clipboard then holds one bitmap (CF_BITMAP), of the bitmap's size.
// owner: the window on whose behalf the picture is placed; for 0 (a control
// that has no window) a hidden window of the framework's own stands in for
// the time of the copy. Raises Exception
// "Cannot open clipboard" while another window holds the clipboard open, and
// then the clipboard keeps what it had.
void CopyBitmapToClipboard(HWND owner, const TBitmap& bitmap);

// The same with one enhanced metafile (CF_ENHMETAFILE), the metafile's
// recording. Raises Exception as above, and for a metafile that holds no
// recording.
void CopyMetafileToClipboard(HWND owner, const TMetafile& metafile);

}  // namespace liveqr
