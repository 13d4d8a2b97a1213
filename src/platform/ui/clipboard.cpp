#include "platform/ui/clipboard.h"

#include <memory>
#include <type_traits>

#include "platform/base/exceptions.h"
#include "platform/os/clipboard.h"

namespace liveqr {
namespace {

// The clipboard open for one window until the scope ends. A clipboard
// opened for no window cannot take data, so without an owner a hidden window
// of our own opens it.
class TOpenClipboard {
 public:
  explicit TOpenClipboard(HWND owner)
      : FStandIn(owner != 0 ? 0
                            : CreateWindowStandIn(HWND_DESKTOP, "TClipboardWindow",
                                                  TRect{0, 0, 0, 0}, nullptr, nullptr)) {
    if (!OpenClipboard(owner != 0 ? owner : FStandIn)) {
      if (FStandIn != 0) DestroyWindow(FStandIn);
      throw Exception("Cannot open clipboard");
    }
  }
  ~TOpenClipboard() {
    CloseClipboard();
    if (FStandIn != 0) DestroyWindow(FStandIn);
  }
  TOpenClipboard(const TOpenClipboard&) = delete;
  TOpenClipboard& operator=(const TOpenClipboard&) = delete;

 private:
  const HWND FStandIn;
};

template <typename Handle, bool (*Release)(Handle)>
struct TReleaseHandle {
  void operator()(std::remove_pointer_t<Handle>* handle) const { Release(handle); }
};

// Empties the clipboard and places data as its only content. The copy is
// made before the clipboard is opened, so a copy that cannot be made leaves
// the clipboard as it was; until the clipboard takes it, it is ours to release.
template <typename Handle, bool (*Release)(Handle)>
void PlaceOnClipboard(HWND owner, std::uint32_t format, Handle copy) {
  std::unique_ptr<std::remove_pointer_t<Handle>, TReleaseHandle<Handle, Release>> data(copy);
  if (!data) throw Exception("Out of system resources");
  const TOpenClipboard open(owner);
  // Only the window that emptied the clipboard owns what it places there;
  // data placed without it would sit beside another program's.
  if (!EmptyClipboard()) throw Exception("Cannot empty the clipboard");
  if (SetClipboardData(format, data.get()) == nullptr) {
    throw Exception("Cannot place the picture on the clipboard");
  }
  data.release();  // the clipboard's now
}

}  // namespace

void CopyBitmapToClipboard(HWND owner, const TBitmap& bitmap) {
  PlaceOnClipboard<HBITMAP, DeleteObject>(owner, CF_BITMAP,
                                          CreateBitmapFromPixels(bitmap.GetPixels()));
}

void CopyMetafileToClipboard(HWND owner, const TMetafile& metafile) {
  if (metafile.Empty())
    throw Exception("The metafile holds no picture: nothing was recorded into it");
  const std::vector<std::uint8_t>& bits = metafile.GetEnhancedBits();
  PlaceOnClipboard<HENHMETAFILE, DeleteEnhMetaFile>(
      owner, CF_ENHMETAFILE,
      SetEnhMetaFileBits(static_cast<std::uint32_t>(bits.size()), bits.data()));
}

}  // namespace liveqr
