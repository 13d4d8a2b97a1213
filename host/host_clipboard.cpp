// The host simulator's side of the clipboard: reading it as a program that
// pastes does, saving what it holds, and playing another program that keeps
// it open.
#include "host/host_own_calls.h"
#include "host/host_simulator.h"
#include "host/page.h"
#include "platform/base/muldiv.h"
#include "platform/base/write_file.h"
#include "platform/os/clipboard.h"

namespace liveqr::host {
namespace {

constexpr char kHolderClass[] = "AnotherProgram";

// Puts four bytes together, lowest first, so 00 01 00 00 gives 256. The shifts are done unsigned,
// which keeps a top byte of 80 or more out of signed overflow. The caller makes sure that offset +
// 3 lies inside bits.
std::int32_t ReadI32(const std::vector<std::uint8_t>& bits, std::size_t offset) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits[offset]) |
                                   static_cast<std::uint32_t>(bits[offset + 1]) << 8 |
                                   static_cast<std::uint32_t>(bits[offset + 2]) << 16 |
                                   static_cast<std::uint32_t>(bits[offset + 3]) << 24);
}

// The clipboard open for the host until the scope ends.
class OpenForHost {
 public:
  // When this throws, the destructor does not run, so a clipboard that was never opened here is
  // not closed either.
  explicit OpenForHost(HWND window) {
    if (!OpenClipboard(window)) {
      throw HostError("cannot open the clipboard: another program holds it open");
    }
  }
  ~OpenForHost() { CloseClipboard(); }
  OpenForHost(const OpenForHost&) = delete;
  OpenForHost& operator=(const OpenForHost&) = delete;
};

const char* KindName(ClipboardPicture::Kind kind) {
  switch (kind) {
    case ClipboardPicture::Bitmap:
      return "a bitmap";
    case ClipboardPicture::Metafile:
      return "an enhanced metafile";
    case ClipboardPicture::Empty:
      break;
  }
  return "nothing";
}

}  // namespace

// A bitmap is preferred when both formats are present. With neither, the picture is returned as it
// was constructed.
ClipboardPicture HostSimulator::ReadClipboard() const {
  const HostOwnCalls own;
  const OpenForHost open(page_);
  ClipboardPicture picture;
  if (const auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP))) {
    if (!GetBitmapPixels(bitmap, &picture.pixels))
      throw HostError("the clipboard's bitmap is gone");
    picture.kind = ClipboardPicture::Bitmap;
    picture.width = picture.pixels.Width;
    picture.height = picture.pixels.Height;
  } else if (const auto metafile = static_cast<HENHMETAFILE>(GetClipboardData(CF_ENHMETAFILE))) {
    // Called without a buffer, GetEnhMetaFileBits returns the size needed; the second call must
    // then copy exactly that many bytes.
    picture.metafile.resize(GetEnhMetaFileBits(metafile, 0, nullptr));
    // The header record alone takes 88 bytes.
    if (picture.metafile.size() < 88 ||
        GetEnhMetaFileBits(metafile, static_cast<std::uint32_t>(picture.metafile.size()),
                           picture.metafile.data()) != picture.metafile.size()) {
      throw HostError("the clipboard's enhanced metafile cannot be read");
    }
    picture.kind = ClipboardPicture::Metafile;
    // rclFrame, in hundredths of a millimetre, follows the type, the size and
    // rclBounds; the reference device's pixels (szlDevice) and millimetres
    // (szlMillimeters) turn it into pixels.
    const std::int32_t frameWidth = ReadI32(picture.metafile, 32) - ReadI32(picture.metafile, 24);
    const std::int32_t frameHeight = ReadI32(picture.metafile, 36) - ReadI32(picture.metafile, 28);
    // A frame 2000 wide is 20 mm; on a device of 1920 pixels over 480 mm that makes 2000 * 1920 /
    // (480 * 100) = 80 pixels. The factor 100 brings the millimetres to the frame's unit.
    picture.width =
        MulDiv(frameWidth, ReadI32(picture.metafile, 72), ReadI32(picture.metafile, 80) * 100);
    picture.height =
        MulDiv(frameHeight, ReadI32(picture.metafile, 76), ReadI32(picture.metafile, 84) * 100);
  }
  return picture;
}

void HostSimulator::SaveClipboard(const std::string& path) const {
  const HostOwnCalls own;
  const ClipboardPicture picture = ReadClipboard();
  const bool raster = HasExtension(path, ".png") || HasExtension(path, ".bmp");
  // A bitmap goes to .png or .bmp and a metafile to .emf; nothing is converted between the two.
  // Both refusals come before MakeFolderOf, so a refused save leaves no new folder behind.
  const bool fits = picture.kind == ClipboardPicture::Bitmap     ? raster
                    : picture.kind == ClipboardPicture::Metafile ? HasExtension(path, ".emf")
                                                                 : false;
  if (picture.kind == ClipboardPicture::Empty) throw HostError("the clipboard is empty");
  if (!fits) {
    throw HostError(
        std::string("the clipboard holds ") + KindName(picture.kind) + ", to be saved as " +
        (picture.kind == ClipboardPicture::Bitmap ? ".png or .bmp" : ".emf") + ", not as " + path);
  }
  MakeFolderOf(path);
  if (picture.kind == ClipboardPicture::Bitmap) {
    WritePicture(picture.pixels, path);
  } else {
    WriteFileBytes(path, picture.metafile);
  }
}

// Opens the clipboard for a window of its own and leaves it open, so that OpenClipboard fails for
// other windows until ReleaseClipboard. The window is remembered in clipboardHolder_ only once the
// clipboard is open; on failure it is destroyed at once.
void HostSimulator::HoldClipboard() {
  const HostOwnCalls own;
  if (clipboardHolder_ != 0) throw HostError("another program holds the clipboard already");
  const HWND holder =
      CreateWindowStandIn(HWND_DESKTOP, kHolderClass, Rect(0, 0, 0, 0), nullptr, nullptr);
  if (!OpenClipboard(holder)) {
    DestroyWindow(holder);
    throw HostError("the clipboard is open, the other program cannot hold it");
  }
  clipboardHolder_ = holder;
  trace_.Note("another program holds the clipboard open");
}

void HostSimulator::EmptyClipboardAsOther() {
  const HostOwnCalls own;
  const HWND other =
      CreateWindowStandIn(HWND_DESKTOP, kHolderClass, Rect(0, 0, 0, 0), nullptr, nullptr);
  // The outcome is kept so that the window is destroyed on both paths before the error is thrown.
  const bool opened = OpenClipboard(other);
  if (opened) {
    // Emptying also passes the ownership of the clipboard to the window that opened it, so the
    // previous owner loses it as it would to a real program.
    EmptyClipboard();
    CloseClipboard();
  }
  DestroyWindow(other);
  if (!opened) throw HostError("the clipboard is open, the other program cannot empty it");
  trace_.Note("another program empties the clipboard");
}

void HostSimulator::ReleaseClipboard() {
  const HostOwnCalls own;
  // Releasing without a holder does nothing, which lets the simulator's destructor call this
  // unconditionally.
  if (clipboardHolder_ == 0) return;
  // The clipboard is closed while the window that opened it still exists.
  CloseClipboard();
  DestroyWindow(clipboardHolder_);
  clipboardHolder_ = 0;
  trace_.Note("the other program closes the clipboard");
}

std::size_t HostSimulator::HostWindowCount() const {
  // The 1 is the page itself. The holder's window counts between HoldClipboard and
  // ReleaseClipboard; the one EmptyClipboardAsOther makes is gone when that returns.
  return 1 + objects_.size() + (clipboardHolder_ != 0 ? 1 : 0);
}

// Gives, for example, "a bitmap of 232 x 232"; a metafile's size is the one ReadClipboard derived
// from its frame.
std::string DescribeClipboard(const ClipboardPicture& picture) {
  if (picture.kind == ClipboardPicture::Empty) return "nothing";
  return std::string(KindName(picture.kind)) + " of " + std::to_string(picture.width) + " x " +
         std::to_string(picture.height);
}

}  // namespace liveqr::host
