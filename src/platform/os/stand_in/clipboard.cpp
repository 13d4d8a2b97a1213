/*
 * Keeps one clipboard in memory, with a slot for a bitmap and one for a metafile. A window opens
 * it, empties it to become owner, sets data and closes it; ownership and data outlast the closing.
 * Objects stay in the table of gdi_objects, and the clipboard marks those it takes as its own, so
 * that only its own release can remove them.
 */
#include "platform/os/clipboard.h"

#include "platform/os/stand_in/gdi_objects.h"
#include "platform/os/stand_in/system_fault.h"
#include "platform/os/test_hooks.h"

namespace liveqr {
namespace {

// One clipboard per process, on the user-interface thread.
struct Clipboard {
  bool open = false;
  HWND openedBy = 0;  // 0 also when opened for nobody in particular
  HWND owner = 0;     // the window that last emptied it
  HBITMAP bitmap = nullptr;
  HENHMETAFILE metafile = nullptr;
};

Clipboard& TheClipboard() {
  static Clipboard* clipboard = new Clipboard;
  return *clipboard;
}

// Releases what slot holds, if anything.
template <typename Handle>
void ReleaseSlot(Handle& slot) {
  // Works only on objects marked ClipboardOwned, which Take sees to before it fills a slot.
  if (slot != nullptr) ReleaseClipboardObject(slot);
  slot = nullptr;
}

// The clipboard takes the object behind data into slot, releasing what the
// slot held; null when data is no live object of the caller's.
template <typename Handle>
HANDLE Take(HANDLE data, Handle& slot) {
  const auto handle = static_cast<Handle>(data);
  auto* object = LiveObject(handle);
  // Checked before the slot is released, so refused data leaves the old data in place. A handle
  // already on the clipboard is refused too, which keeps it from being released and then stored
  // again.
  if (object == nullptr || object->ClipboardOwned) return nullptr;
  ReleaseSlot(slot);
  object->ClipboardOwned = true;
  slot = handle;
  return data;
}

}  // namespace

bool OpenClipboard(HWND owner) {
  Clipboard& clipboard = TheClipboard();
  // The same window may open it again, but openings are not counted: one CloseClipboard ends them
  // all.
  if (clipboard.open && clipboard.openedBy != owner) return false;
  if (SystemFault({"OpenClipboard", TFaultKind::Clipboard}) != 0) return false;
  clipboard.open = true;
  clipboard.openedBy = owner;
  return true;
}

bool CloseClipboard() {
  Clipboard& clipboard = TheClipboard();
  if (!clipboard.open) return false;
  clipboard.open = false;
  clipboard.openedBy = 0;
  return true;
}

bool EmptyClipboard() {
  Clipboard& clipboard = TheClipboard();
  if (!clipboard.open) return false;
  // Asked before anything is released, so a failed call leaves data and owner as they were.
  if (SystemFault({"EmptyClipboard", TFaultKind::Clipboard}) != 0) return false;
  ReleaseSlot(clipboard.bitmap);
  ReleaseSlot(clipboard.metafile);
  clipboard.owner = clipboard.openedBy;
  return true;
}

HANDLE SetClipboardData(std::uint32_t format, HANDLE data) {
  Clipboard& clipboard = TheClipboard();
  // The opener must also be the owner. If window 7 emptied the clipboard and window 9 opens it
  // later, 9 gets null until it empties the clipboard itself, while 7 could reopen it and set data
  // at once.
  if (!clipboard.open || clipboard.owner == 0 || clipboard.owner != clipboard.openedBy) {
    return nullptr;
  }
  if (SystemFault({"SetClipboardData", TFaultKind::Clipboard}) != 0) return nullptr;
  if (format == CF_BITMAP) return Take(data, clipboard.bitmap);
  if (format == CF_ENHMETAFILE) return Take(data, clipboard.metafile);
  return nullptr;
}

HANDLE GetClipboardData(std::uint32_t format) {
  const Clipboard& clipboard = TheClipboard();
  if (!clipboard.open) return nullptr;
  if (format == CF_BITMAP) return clipboard.bitmap;
  if (format == CF_ENHMETAFILE) return clipboard.metafile;
  return nullptr;
}

bool IsClipboardFormatAvailable(std::uint32_t format) {
  const Clipboard& clipboard = TheClipboard();
  if (format == CF_BITMAP) return clipboard.bitmap != nullptr;
  if (format == CF_ENHMETAFILE) return clipboard.metafile != nullptr;
  return false;
}

HWND GetOpenClipboardWindow() {
  const Clipboard& clipboard = TheClipboard();
  return clipboard.open ? clipboard.openedBy : 0;
}

HWND GetClipboardOwner() {
  return TheClipboard().owner;
}

}  // namespace liveqr
