/*
 * Holds the bitmaps and enhanced metafiles that are passed around by handle. Creation checks the
 * input, copies it into an object and enters that object in a table under its own address, which
 * becomes the handle. Later calls look the handle up first, and both the callers' and the
 * clipboard's releases go through Release, which compares the ownership mark.
 */
#include "platform/os/stand_in/gdi_objects.h"

#include <cstring>
#include <memory>
#include <unordered_map>

#include "platform/os/stand_in/system_fault.h"
#include "platform/os/test_hooks.h"

namespace liveqr {
namespace {

constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
// Also keeps the header reads of SetEnhMetaFileBits in bounds, the last of which ends at byte 52.
constexpr std::size_t kMinHeaderSize = 88;

// Like the window system, the objects belong to the user-interface thread.
struct ObjectTable {
  std::unordered_map<HBITMAP, std::unique_ptr<TBitmapObject>> bitmaps;
  std::unordered_map<HENHMETAFILE, std::unique_ptr<TEnhMetaFileObject>> metafiles;
  std::size_t failedReleases = 0;
};

ObjectTable& Objects() {
  static ObjectTable* table = new ObjectTable;  // never destroyed: handles may go during exit
  return *table;
}

// Puts the value together byte by byte, lowest first, so neither alignment nor the machine's byte
// order matters: 20 45 4D 46 reads as 0x464D4520.
std::uint32_t ReadU32(const std::uint8_t* bits, std::size_t offset) {
  return static_cast<std::uint32_t>(bits[offset]) |
         static_cast<std::uint32_t>(bits[offset + 1]) << 8 |
         static_cast<std::uint32_t>(bits[offset + 2]) << 16 |
         static_cast<std::uint32_t>(bits[offset + 3]) << 24;
}

// The releasing side must match the owner: a caller cannot release what the clipboard owns, nor
// the clipboard what a caller still owns. A mismatch or an unknown handle only raises
// failedReleases.
template <typename Map>
bool Release(Map& map, typename Map::key_type handle, bool byClipboard) {
  auto it = map.find(handle);
  if (it == map.end() || it->second->ClipboardOwned != byClipboard) {
    ++Objects().failedReleases;
    return false;
  }
  // The table holds the only owning pointer, so erasing the entry destroys the object.
  map.erase(it);
  return true;
}

}  // namespace

// Uses the handle as a key and never follows it, so a released address is simply not found.
TBitmapObject* LiveObject(HBITMAP handle) {
  auto& bitmaps = Objects().bitmaps;
  auto it = bitmaps.find(handle);
  return it == bitmaps.end() ? nullptr : it->second.get();
}

TEnhMetaFileObject* LiveObject(HENHMETAFILE handle) {
  auto& metafiles = Objects().metafiles;
  auto it = metafiles.find(handle);
  return it == metafiles.end() ? nullptr : it->second.get();
}

void ReleaseClipboardObject(HBITMAP bitmap) {
  Release(Objects().bitmaps, bitmap, true);
}

void ReleaseClipboardObject(HENHMETAFILE metafile) {
  Release(Objects().metafiles, metafile, true);
}

HBITMAP CreateBitmapFromPixels(const TPixelBuffer& pixels) {
  // Rows carry no padding: 2 x 3 pixels need exactly 18 bytes. Negative sizes are refused first,
  // since the conversion to an unsigned size would turn them into huge ones.
  if (pixels.Width < 0 || pixels.Height < 0 ||
      pixels.Bytes.size() != static_cast<std::size_t>(pixels.Width) * pixels.Height * 3) {
    return nullptr;
  }
  if (SystemFault({"CreateDIBitmap", TFaultKind::Bitmap}) != 0) return nullptr;
  auto object = std::make_unique<TBitmapObject>();
  object->Pixels = pixels;
  // The address is taken before the move, which leaves object empty.
  const HBITMAP handle = object.get();
  Objects().bitmaps.emplace(handle, std::move(object));
  return handle;
}

bool GetBitmapPixels(HBITMAP bitmap, TPixelBuffer* pixels) {
  const TBitmapObject* object = LiveObject(bitmap);
  if (object == nullptr || pixels == nullptr) return false;
  *pixels = object->Pixels;
  return true;
}

bool DeleteObject(HBITMAP bitmap) {
  return Release(Objects().bitmaps, bitmap, false);
}

HENHMETAFILE SetEnhMetaFileBits(std::uint32_t size, const std::uint8_t* bits) {
  // The length test comes first, because the reads after it rely on those bytes being there.
  if (bits == nullptr || size < kMinHeaderSize || ReadU32(bits, 0) != kEmrHeader ||
      ReadU32(bits, 40) != kEmfSignature || ReadU32(bits, 48) != size) {
    return nullptr;
  }
  if (SystemFault({"SetEnhMetaFileBits", TFaultKind::Metafile}) != 0) return nullptr;
  auto object = std::make_unique<TEnhMetaFileObject>();
  object->Bits.assign(bits, bits + size);
  const HENHMETAFILE handle = object.get();
  Objects().metafiles.emplace(handle, std::move(object));
  return handle;
}

std::uint32_t GetEnhMetaFileBits(HENHMETAFILE metafile, std::uint32_t size, std::uint8_t* buffer) {
  const TEnhMetaFileObject* object = LiveObject(metafile);
  if (object == nullptr) return 0;
  const auto bytes = static_cast<std::uint32_t>(object->Bits.size());
  // Without a buffer the call is a size query and the size argument is ignored, so a caller can
  // ask first and allocate then.
  if (buffer == nullptr) return bytes;
  if (size < bytes) return 0;
  std::memcpy(buffer, object->Bits.data(), bytes);
  return bytes;
}

bool DeleteEnhMetaFile(HENHMETAFILE metafile) {
  return Release(Objects().metafiles, metafile, false);
}

std::size_t GraphicsObjectCount() {
  return Objects().bitmaps.size() + Objects().metafiles.size();
}

TSystemObjects SystemObjectCounts() {
  return TSystemObjects{WindowCount(), GraphicsObjectCount()};
}

std::size_t FailedGraphicsReleaseCount() {
  return Objects().failedReleases;
}

}  // namespace liveqr
