/*
 * Writes the fields in file order into a growing buffer, folds those 20 bytes into the closing
 * checksum and copies the result to a fixed array.
 */
#include "platform/graphics/metafile/placeable_header.h"

#include <algorithm>
#include <string>

#include "platform/base/exceptions.h"
#include "platform/base/little_endian.h"
#include "platform/base/muldiv.h"
#include "platform/graphics/metafile/records.h"

namespace liveqr {
namespace {

constexpr std::int32_t kUnitsPerInch = 96;
constexpr std::int32_t kHundredthsMmPerInch = 2540;

std::int16_t BoxSide(std::int32_t frame, const char* side) {
  // 2540 hundredths of a millimetre give 96 units, 25400 give 960.
  const std::int32_t units = MulDiv(frame, kUnitsPerInch, kHundredthsMmPerInch);
  // The top left corner is fixed at 0, 0, so a negative side is refused as well.
  if (units < 0 || units > 0x7FFF) {
    throw Exception(std::string("Windows metafile ") + side + " of " + std::to_string(units) +
                    " units is beyond its limit of 32767");
  }
  return static_cast<std::int16_t>(units);
}

}  // namespace

TPlaceableHeader PlaceableHeader(std::int32_t frameWidth, std::int32_t frameHeight) {
  TByteWriter w;
  w.U32(PLACEABLE_KEY);
  w.U16(0);  // metafile handle
  w.I16(0);  // bounding box left
  w.I16(0);  // top
  w.I16(BoxSide(frameWidth, "width"));
  w.I16(BoxSide(frameHeight, "height"));
  w.U16(kUnitsPerInch);
  w.U32(0);  // reserved
  std::uint16_t checksum = 0;
  // Takes the words low byte first, as they lie in the file. The checksum must be appended after
  // this loop, or it would be folded into itself.
  for (std::size_t i = 0; i < w.Size(); i += 2) {
    checksum ^= static_cast<std::uint16_t>(w.Bytes()[i] | w.Bytes()[i + 1] << 8);
  }
  w.U16(checksum);

  TPlaceableHeader header;
  static_assert(std::tuple_size<TPlaceableHeader>::value == PLACEABLE_HEADER_BYTES, "layout");
  std::copy(w.Bytes().begin(), w.Bytes().end(), header.begin());
  return header;
}

}  // namespace liveqr
