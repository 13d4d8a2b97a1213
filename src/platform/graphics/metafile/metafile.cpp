/*
 * Keeps a picture's pixel size and its frame in step, and saves the recorded bytes either as they
 * are or converted behind a placeable header.
 */
#include "platform/graphics/metafile/metafile.h"

#include "platform/base/exceptions.h"
#include "platform/base/muldiv.h"
#include "platform/base/write_file.h"
#include "platform/graphics/metafile/placeable_header.h"
#include "platform/graphics/metafile/wmf_converter.h"

namespace liveqr {

void TMetafile::SetWidth(std::int32_t pixels) {
  FWidth = pixels;
  // On a screen 320 mm and 1280 pixels wide, 100 pixels give 100 * 32000 / 1280 = 2500, or 25 mm.
  // A canvas reads the frame in its constructor, so set the size first.
  FMMWidth = MulDiv(pixels, FReference.WidthMillimetres * 100, FReference.WidthPixels);
}

void TMetafile::SetHeight(std::int32_t pixels) {
  FHeight = pixels;
  FMMHeight = MulDiv(pixels, FReference.HeightMillimetres * 100, FReference.HeightPixels);
}

void TMetafile::CheckRecorded() const {
  // The canvas hands over its bytes only in its destructor, so a first recording still in progress
  // raises too.
  if (Empty()) throw Exception("The metafile holds no picture: nothing was recorded into it");
}

std::vector<std::uint8_t> TMetafile::GetWindowsBits() const {
  CheckRecorded();
  return GetWinMetaFileBits(FBits, FReference);
}

void TMetafile::SaveToFile(const std::string& path) const {
  CheckRecorded();
  if (FEnhanced) {
    WriteFileBytes(path, FBits);
    return;
  }
  const TPlaceableHeader header = PlaceableHeader(FMMWidth, FMMHeight);
  std::vector<std::uint8_t> file(header.begin(), header.end());
  const std::vector<std::uint8_t> bits = GetWindowsBits();
  file.insert(file.end(), bits.begin(), bits.end());
  // Written last, so an exception during conversion leaves an existing file untouched.
  WriteFileBytes(path, file);
}

}  // namespace liveqr
