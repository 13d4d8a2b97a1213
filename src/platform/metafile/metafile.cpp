/*
 * Keeps a picture's pixel size and physical frame in step, and saves the recorded bytes as they
 * are or converted behind a placeable header.
 */
#include "platform/metafile/metafile.h"

#include "platform/exceptions.h"
#include "platform/gdi/screen.h"
#include "platform/metafile/placeable_header.h"
#include "platform/metafile/wmf_converter.h"
#include "platform/muldiv.h"
#include "platform/write_file.h"

namespace liveqr {

void TMetafile::SetWidth(std::int32_t pixels) {
  FWidth = pixels;
  // With a screen 320 mm and 1280 pixels wide, 100 pixels give 100 * 32000 / 1280 = 2500, or 25
  // mm.
  FMMWidth = MulDiv(pixels, ScreenDevice.WidthMillimetres * 100, ScreenDevice.WidthPixels);
}

void TMetafile::SetHeight(std::int32_t pixels) {
  FHeight = pixels;
  FMMHeight = MulDiv(pixels, ScreenDevice.HeightMillimetres * 100, ScreenDevice.HeightPixels);
}

void TMetafile::CheckRecorded() const {
  if (Empty()) throw Exception("The metafile holds no picture: nothing was recorded into it");
}

std::vector<std::uint8_t> TMetafile::GetWindowsBits() const {
  CheckRecorded();
  return GetWinMetaFileBits(FBits, ScreenDevice);
}

void TMetafile::SaveToFile(const std::string& path) const {
  CheckRecorded();
  if (FEnhanced) {
    WriteFileBytes(path, FBits);
    return;
  }
  const TPlaceableHeader header = PlaceableHeader(FMMWidth, FMMHeight);
  std::vector<std::uint8_t> file(header.begin(), header.end());
  // Converted before the file is opened, so an exception from here leaves a file already at path
  // untouched.
  const std::vector<std::uint8_t> bits = GetWindowsBits();
  file.insert(file.end(), bits.begin(), bits.end());
  WriteFileBytes(path, file);
}

}  // namespace liveqr
