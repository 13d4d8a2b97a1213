/*
 * Walks an enhanced metafile record by record and appends the 16-bit counterpart of each to one
 * output buffer. Run checks the header, leaves room for the new one, writes the window records,
 * passes each record up to the end record to Translate, and fills in the new header last, when the
 * sizes are known. Created and stock objects draw their numbers from one slot table that has to
 * stay in step with the player's, so slots must be taken in the order in which creation records
 * are written. A failure raises an exception, so no partial result is returned.
 */
#include "platform/graphics/metafile/wmf_converter.h"

#include <algorithm>
#include <limits>
#include <map>
#include <string>

#include "platform/base/exceptions.h"
#include "platform/base/geometry.h"
#include "platform/base/little_endian.h"
#include "platform/base/muldiv.h"
#include "platform/graphics/metafile/object_table.h"
#include "platform/graphics/metafile/records.h"
#include "platform/graphics/text/font_engine.h"

namespace liveqr {
namespace {

// Size of the face name field in the older font record, closing zero included.
constexpr std::size_t kFaceNameBytes = 32;

// The Windows-1252 byte of a UTF-16 unit, "?" for one the code page lacks.
char UnicodeToAnsi(char16_t c) {
  // ASCII is the same in both encodings and needs no search.
  if (c < 0x80) return static_cast<char>(c);
  // Searches the upper half of the code page backwards from byte to character: U+20AC is found at
  // 0x80. A surrogate pair gives two "?", one for each unit, so the byte count stays equal to the
  // unit count.
  for (int b = 0x80; b <= 0xFF; ++b) {
    if (AnsiCharToUnicode(static_cast<unsigned char>(b)) == c) return static_cast<char>(b);
  }
  return '?';
}

// Raises instead of wrapping: a plain cast would turn 40000 into -25536 and move the point across
// the picture.
std::int16_t Fit16(std::int32_t value) {
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max()) {
    throw Exception("The value " + std::to_string(value) +
                    " is beyond the 16-bit range of a Windows metafile (-32768 to 32767)");
  }
  return static_cast<std::int16_t>(value);
}

// Checks a 64-bit difference of two 32-bit coordinates before it is narrowed again.
bool FitsInt32(std::int64_t value) {
  return value >= std::numeric_limits<std::int32_t>::min() &&
         value <= std::numeric_limits<std::int32_t>::max();
}

// Serves one conversion: the output, the slot table and the maps fill up during Run and are not
// reset for another.
class TConverter {
 public:
  TConverter(const std::vector<std::uint8_t>& emf, const TScreenDevice& reference)
      : FEmf(emf), FReference(reference) {}

  std::vector<std::uint8_t> Run();

 private:
  // One record: its parameters are written between Begin and End.
  std::size_t Begin(std::uint16_t function);
  void End(std::size_t start);
  void Record16(std::uint16_t function, std::uint16_t value);
  void Record32(std::uint16_t function, std::uint32_t value);
  void RecordPoint(std::uint16_t function, std::int32_t x, std::int32_t y);

  void Translate(std::uint32_t type, const TByteReader& r);
  void Polygon(const TByteReader& r, bool points16);
  void PolyPolygon(const TByteReader& r, bool points16);
  void Points(const TByteReader& r, std::size_t at, std::size_t count, bool points16);
  void Font(const TByteReader& r);
  void Text(const TByteReader& r);

  std::uint16_t CreateSlot();
  void Created(std::uint32_t emfHandle, std::uint16_t slot);
  std::uint16_t SlotOf(std::uint32_t emfHandle);
  std::uint16_t StockSlot(std::uint32_t stock);

  // Both inputs are held by reference and must outlive the converter.
  const std::vector<std::uint8_t>& FEmf;
  const TScreenDevice& FReference;
  TByteWriter FOut;
  // Size of the largest record so far, kept by End for the header.
  std::uint32_t FMaxRecordWords = 0;
  // Shared by created and stock objects, since the player numbers both alike.
  TObjectTable FSlots;
  // Holds living objects only: a deletion removes the entry, after which the handle may be created
  // again.
  std::map<std::uint32_t, std::uint16_t> FObjects;  // enhanced handle -> slot
  std::map<std::uint32_t, std::uint16_t> FStock;    // stock object -> slot
};

// Returns the record's position for End. Records must not nest: one begun before the last is ended
// would land among its parameters.
std::size_t TConverter::Begin(std::uint16_t function) {
  const std::size_t start = FOut.Size();
  FOut.U32(0);  // size in words, set by End
  FOut.U16(function);
  return start;
}

// The size counts the whole record, its own field included. One 16-bit parameter makes 4 + 2 + 2 =
// 8 bytes, so 4 words are entered.
void TConverter::End(std::size_t start) {
  FOut.PadTo(2);
  const auto words = static_cast<std::uint32_t>((FOut.Size() - start) / 2);
  FOut.PutU32(start, words);
  FMaxRecordWords = std::max(FMaxRecordWords, words);
}

void TConverter::Record16(std::uint16_t function, std::uint16_t value) {
  const std::size_t start = Begin(function);
  FOut.U16(value);
  End(start);
}

void TConverter::Record32(std::uint16_t function, std::uint32_t value) {
  const std::size_t start = Begin(function);
  FOut.U32(value);
  End(start);
}

// Points go y first in the older format's records.
void TConverter::RecordPoint(std::uint16_t function, std::int32_t x, std::int32_t y) {
  const std::size_t start = Begin(function);
  FOut.I16(Fit16(y));
  FOut.I16(Fit16(x));
  End(start);
}

// The older format's table holds 16-bit slot numbers.
std::uint16_t TConverter::CreateSlot() {
  const std::size_t slot = FSlots.Take();
  // Slots 0 to 65534 pass, which also keeps the table size written to the header within 16 bits.
  if (slot >= 0xFFFF) throw Exception("A Windows metafile holds at most 65535 objects at once");
  return static_cast<std::uint16_t>(slot);
}

// emplace leaves an existing entry alone and reports it. Replacing it would lose the older
// object's slot, which could then never be freed.
void TConverter::Created(std::uint32_t emfHandle, std::uint16_t slot) {
  if (!FObjects.emplace(emfHandle, slot).second) {
    throw Exception("Enhanced metafile creates object " + std::to_string(emfHandle) +
                    " while that object still exists");
  }
}

// Raises for a handle that was never created and for one already deleted.
std::uint16_t TConverter::SlotOf(std::uint32_t emfHandle) {
  const auto found = FObjects.find(emfHandle);
  if (found == FObjects.end()) {
    throw Exception("Enhanced metafile uses object " + std::to_string(emfHandle) +
                    " that it did not create");
  }
  return found->second;
}

// Created on first selection and kept to the end, so a selection that goes
// back to the default objects costs one record.
std::uint16_t TConverter::StockSlot(std::uint32_t stock) {
  const auto found = FStock.find(stock);
  if (found != FStock.end()) return found->second;
  // The kind is settled before a slot is taken, so an unsupported number changes neither table nor
  // output.
  const bool brush = stock == WHITE_BRUSH || stock == BLACK_BRUSH || stock == NULL_BRUSH;
  const bool pen = stock == WHITE_PEN || stock == BLACK_PEN || stock == NULL_PEN;
  const bool font = stock == SYSTEM_FONT || stock == DEVICE_DEFAULT_FONT;
  if (!brush && !pen && !font) {
    throw Exception("Cannot convert stock object " + std::to_string(stock) +
                    " to a Windows metafile");
  }
  const std::uint16_t slot = CreateSlot();
  if (brush) {
    const std::size_t start = Begin(META_CREATEBRUSHINDIRECT);
    FOut.U16(static_cast<std::uint16_t>(stock == NULL_BRUSH ? BS_NULL : BS_SOLID));
    // Colours are 0x00BBGGRR: white has all three bytes full, black is 0. The null brush ignores
    // its colour.
    FOut.U32(stock == WHITE_BRUSH ? 0x00FFFFFF : 0);
    FOut.U16(0);
    End(start);
  } else if (pen) {
    const std::size_t start = Begin(META_CREATEPENINDIRECT);
    FOut.U16(static_cast<std::uint16_t>(stock == NULL_PEN ? PS_NULL : PS_SOLID));
    // The width is a point of which x is the width, here 1, and y is unused.
    FOut.I16(1);
    FOut.I16(0);
    FOut.U32(stock == WHITE_PEN ? 0x00FFFFFF : 0);
    End(start);
  } else {
    // The system font: 16 pixels tall, bold.
    const std::size_t start = Begin(META_CREATEFONTINDIRECT);
    // Height, width, escapement, orientation and weight, then the eight one-byte fields from
    // italic to pitch and family, all left 0.
    FOut.I16(16);
    FOut.I16(0);
    FOut.I16(0);
    FOut.I16(0);
    FOut.I16(700);
    FOut.Zeros(8);
    const std::string face = "System";
    for (char c : face) FOut.U8(static_cast<std::uint8_t>(c));
    // Six letters and 26 zeros fill the 32 bytes.
    FOut.Zeros(kFaceNameBytes - face.size());
    End(start);
  }
  FStock.emplace(stock, slot);
  return slot;
}

// count points from byte at of the record: 16-bit x, y pairs go over as
// they are, 32-bit ones within 16 bits.
void TConverter::Points(const TByteReader& r, std::size_t at, std::size_t count, bool points16) {
  // Both formats store these pairs alike, x first and little-endian, so the bytes need no
  // conversion.
  if (points16) {
    FOut.Raw(r.Bytes(at, 4 * count), 4 * count);
    return;
  }
  // Each point takes 8 bytes in the source and 4 in the output. The one at index 2 is read from at
  // + 16 and at + 20.
  for (std::size_t i = 0; i < count; ++i) {
    FOut.I16(Fit16(r.I32(at + 8 * i)));
    FOut.I16(Fit16(r.I32(at + 8 * i + 4)));
  }
}

void TConverter::Polygon(const TByteReader& r, bool points16) {
  // rclBounds (16 bytes) is not carried over; the count follows it.
  const std::uint32_t count = r.U32(24);
  // The older record's count is a signed 16-bit number, hence 32767 and not 65535.
  if (count > 0x7FFF) {
    throw Exception("A polygon of " + std::to_string(count) +
                    " points does not fit in a Windows metafile");
  }
  const std::size_t start = Begin(META_POLYGON);
  FOut.I16(static_cast<std::int16_t>(count));
  // The points start after 8 bytes of type and size, 16 of bounds and 4 of count.
  Points(r, 28, count, points16);
  End(start);
}

void TConverter::PolyPolygon(const TByteReader& r, bool points16) {
  // rclBounds (16 bytes), the numbers of polygons and of points, each
  // polygon's count, then the points.
  const std::uint32_t polygons = r.U32(24);
  const std::uint32_t points = r.U32(28);
  if (polygons > 0xFFFF) {
    throw Exception("A set of " + std::to_string(polygons) +
                    " polygons does not fit in a Windows metafile");
  }
  const std::size_t start = Begin(META_POLYPOLYGON);
  FOut.U16(static_cast<std::uint16_t>(polygons));
  std::uint64_t counted = 0;
  for (std::uint32_t i = 0; i < polygons; ++i) {
    const std::uint32_t count = r.U32(32 + 4 * std::size_t{i});
    if (count > 0x7FFF) {
      throw Exception("A polygon of " + std::to_string(count) +
                      " points does not fit in a Windows metafile");
    }
    counted += count;
    FOut.U16(static_cast<std::uint16_t>(count));
  }
  // Points copies by the declared total, while a player reads by the single counts. If they
  // differed, it would find too few points or leave some over.
  if (counted != points) {
    throw Exception("Enhanced-metafile polygon set counts " + std::to_string(counted) +
                    " points of " + std::to_string(points));
  }
  // With three polygons the counts take bytes 32 to 43 and the points start at 44.
  Points(r, 32 + 4 * std::size_t{polygons}, points, points16);
  End(start);
}

void TConverter::Font(const TByteReader& r) {
  // ihFont, then the LOGFONTW: five 32-bit fields, eight bytes, the face name.
  const std::uint32_t handle = r.U32(8);
  const std::uint16_t slot = CreateSlot();
  const std::size_t start = Begin(META_CREATEFONTINDIRECT);
  // Height, width, escapement, orientation and weight shrink from 32 to 16 bits each, in unchanged
  // order.
  for (std::size_t field = 0; field < 5; ++field) FOut.I16(Fit16(r.I32(12 + 4 * field)));
  for (std::size_t b = 0; b < 8; ++b) FOut.U8(r.U8(32 + b));
  std::size_t length = 0;
  // Stops at the closing zero or after 31 characters, so that at least one zero always follows the
  // name.
  for (; length < kFaceNameBytes - 1; ++length) {
    const char16_t c = r.U16(40 + 2 * length);
    if (c == 0) break;
    FOut.U8(static_cast<std::uint8_t>(UnicodeToAnsi(c)));
  }
  // "Arial" takes 5 bytes and 27 zeros, which makes 32.
  FOut.Zeros(kFaceNameBytes - length);
  End(start);
  Created(handle, slot);
}

// The string and the spacing are found by offsets counted from the start of the record, so r must
// begin at the record's type field.
void TConverter::Text(const TByteReader& r) {
  const std::int32_t x = r.I32(36);
  const std::int32_t y = r.I32(40);
  const std::uint32_t chars = r.U32(44);
  const std::uint32_t offString = r.U32(48);
  const std::uint32_t options = r.U32(52);
  const std::uint32_t offDx = r.U32(72);
  if (chars > 0x7FFF) {
    throw Exception("A text of " + std::to_string(chars) +
                    " characters does not fit in a Windows metafile");
  }
  const std::size_t start = Begin(META_EXTTEXTOUT);
  FOut.I16(Fit16(y));
  FOut.I16(Fit16(x));
  FOut.I16(static_cast<std::int16_t>(chars));
  FOut.U16(static_cast<std::uint16_t>(options));
  // The older record has a rectangle only when one of these options is set. Writing it without
  // them would make a player read its sides as text.
  if ((options & (ETO_OPAQUE | ETO_CLIPPED)) != 0) {
    for (std::size_t side = 0; side < 4; ++side) FOut.I16(Fit16(r.I32(56 + 4 * side)));
  }
  // One byte for each UTF-16 unit, so the count written above holds for the string and for the
  // spacing below.
  for (std::uint32_t i = 0; i < chars; ++i) {
    FOut.U8(static_cast<std::uint8_t>(UnicodeToAnsi(r.U16(offString + 2 * i))));
  }
  // The spacing values start on a word boundary: five characters take six bytes.
  FOut.PadTo(2);
  // An offset of 0 means no spacing was given. The array is then left out, and the player spaces
  // the text by the font's own widths.
  if (offDx != 0) {
    for (std::uint32_t i = 0; i < chars; ++i) FOut.I16(Fit16(r.I32(offDx + 4 * i)));
  }
  End(start);
}

// Parameter offsets count from the record's start, so the first one is at byte 8. Each record
// gives one output record, except that the first selection of a stock object also writes its
// creation.
void TConverter::Translate(std::uint32_t type, const TByteReader& r) {
  switch (type) {
    case EMR_CREATEBRUSHINDIRECT: {
      const std::uint16_t slot = CreateSlot();
      const std::size_t start = Begin(META_CREATEBRUSHINDIRECT);
      FOut.U16(static_cast<std::uint16_t>(r.U32(12)));
      FOut.U32(r.U32(16));
      FOut.U16(static_cast<std::uint16_t>(r.U32(20)));
      End(start);
      Created(r.U32(8), slot);
      break;
    }
    case EMR_CREATEPEN: {
      const std::uint16_t slot = CreateSlot();
      const std::size_t start = Begin(META_CREATEPENINDIRECT);
      FOut.U16(static_cast<std::uint16_t>(r.U32(12)));
      // Only x of the pen's width point counts. Its y, at byte 20, is skipped, and the colour
      // follows at 24.
      FOut.I16(Fit16(r.I32(16)));
      FOut.I16(0);
      FOut.U32(r.U32(24));
      End(start);
      Created(r.U32(8), slot);
      break;
    }
    case EMR_EXTCREATEFONTINDIRECTW:
      Font(r);
      break;
    case EMR_SELECTOBJECT: {
      const std::uint32_t handle = r.U32(8);
      // The slot argument is worked out before Record16 begins its record, so a creation record
      // written by StockSlot is complete by then. Handle 0x80000005 becomes stock number 5, the
      // null brush.
      Record16(META_SELECTOBJECT, (handle & ENHMETA_STOCK_OBJECT) != 0
                                      ? StockSlot(handle & ~ENHMETA_STOCK_OBJECT)
                                      : SlotOf(handle));
      break;
    }
    case EMR_DELETEOBJECT: {
      const std::uint32_t handle = r.U32(8);
      const std::uint16_t slot = SlotOf(handle);
      Record16(META_DELETEOBJECT, slot);
      // From here on the slot can be taken again, as in the player: with 0, 1 and 2 in use and 1
      // deleted, the next object gets 1.
      FSlots.Free(slot);
      FObjects.erase(handle);
      break;
    }
    case EMR_SETBKMODE:
      Record16(META_SETBKMODE, static_cast<std::uint16_t>(r.U32(8)));
      break;
    case EMR_SETPOLYFILLMODE:
      Record16(META_SETPOLYFILLMODE, static_cast<std::uint16_t>(r.U32(8)));
      break;
    case EMR_SETTEXTALIGN:
      Record16(META_SETTEXTALIGN, static_cast<std::uint16_t>(r.U32(8)));
      break;
    case EMR_SETTEXTCOLOR:
      Record32(META_SETTEXTCOLOR, r.U32(8));
      break;
    case EMR_SETBKCOLOR:
      Record32(META_SETBKCOLOR, r.U32(8));
      break;
    case EMR_POLYGON16:
    case EMR_POLYGON:
      Polygon(r, type == EMR_POLYGON16);
      break;
    case EMR_POLYPOLYGON16:
    case EMR_POLYPOLYGON:
      PolyPolygon(r, type == EMR_POLYPOLYGON16);
      break;
    case EMR_RECTANGLE: {
      const std::size_t start = Begin(META_RECTANGLE);
      // Runs from side 3 down to 0, because the older record lists bottom, right, top, left.
      for (std::size_t side = 4; side-- > 0;) FOut.I16(Fit16(r.I32(8 + 4 * side)));
      End(start);
      break;
    }
    case EMR_MOVETOEX:
      RecordPoint(META_MOVETO, r.I32(8), r.I32(12));
      break;
    case EMR_LINETO:
      RecordPoint(META_LINETO, r.I32(8), r.I32(12));
      break;
    case EMR_EXTTEXTOUTW:
      Text(r);
      break;
    default:
      // An unknown record stops the conversion, so no part of the picture is dropped silently.
      throw Exception("Cannot convert enhanced-metafile record type " + std::to_string(type) +
                      " to a Windows metafile");
  }
}

std::vector<std::uint8_t> TConverter::Run() {
  const TByteReader header(FEmf.data(), FEmf.size(), "Enhanced metafile header");
  // The size test comes first, so the fields are read only when 88 bytes are there.
  if (FEmf.size() < 88 || header.U32(0) != EMR_HEADER || header.U32(40) != ENHMETA_SIGNATURE) {
    throw Exception("The data is no enhanced metafile");
  }
  // The declared length rules from here on: bytes beyond it are ignored.
  const std::uint32_t total = header.U32(48);
  if (total > FEmf.size()) {
    throw Exception("Enhanced metafile is truncated: " + std::to_string(total) +
                    " bytes declared, " + std::to_string(FEmf.size()) + " present");
  }

  // Records come out smaller than they went in (a filled rectangle's 44
  // bytes become 18): room for the whole file at once.
  FOut.Reserve(total);
  FOut.Zeros(2 * METAHEADER_WORDS);  // META_HEADER, completed below

  // The frame, in hundredths of a millimetre, in the reference device's
  // pixels: the window the player maps to its output rectangle.
  const auto toPixels = [](std::int32_t hundredths, std::int32_t pixels, std::int32_t mm) {
    // On a device 1920 pixels and 508 millimetres wide, a frame of 25400 becomes 25400 * 1920 /
    // 50800 = 960 pixels.
    return MulDiv(hundredths, pixels, mm * 100);
  };
  const TRect frame{header.I32(24), header.I32(28), header.I32(32), header.I32(36)};
  // Subtracted in 64 bits, as a frame from -2000000000 to 2000000000 would overflow 32.
  const std::int64_t frameWidth = std::int64_t{frame.Right} - frame.Left;
  const std::int64_t frameHeight = std::int64_t{frame.Bottom} - frame.Top;
  if (!FitsInt32(frameWidth) || !FitsInt32(frameHeight)) {
    throw Exception("The enhanced-metafile frame (" + std::to_string(frame.Left) + ", " +
                    std::to_string(frame.Top) + ")-(" + std::to_string(frame.Right) + ", " +
                    std::to_string(frame.Bottom) + ") is beyond the range of a Windows metafile");
  }
  // The mapping mode must come before the extent, which a player ignores in the modes with a fixed
  // scale.
  Record16(META_SETMAPMODE, MM_ANISOTROPIC);
  RecordPoint(META_SETWINDOWORG,
              toPixels(frame.Left, FReference.WidthPixels, FReference.WidthMillimetres),
              toPixels(frame.Top, FReference.HeightPixels, FReference.HeightMillimetres));
  RecordPoint(META_SETWINDOWEXT,
              toPixels(static_cast<std::int32_t>(frameWidth), FReference.WidthPixels,
                       FReference.WidthMillimetres),
              toPixels(static_cast<std::int32_t>(frameHeight), FReference.HeightPixels,
                       FReference.HeightMillimetres));

  bool ended = false;
  // Starts after the header by the header's own size, which differs between its versions.
  for (std::size_t at = header.U32(4); at < total && !ended;) {
    const TByteReader head(FEmf.data() + at, total - at, "Enhanced metafile");
    const std::uint32_t type = head.U32(0);
    const std::uint32_t size = head.U32(4);
    // A size of 0 would keep the loop on the same record for good. The subtraction cannot wrap, as
    // at is below total here.
    if (size < 8 || size % 4 != 0 || size > total - at) {
      throw Exception("Enhanced-metafile record at byte " + std::to_string(at) +
                      " has an invalid size of " + std::to_string(size) + " bytes");
    }
    // This reader spans just the one record, so offsets count from its first byte.
    const TByteReader record(FEmf.data() + at, size, "Enhanced-metafile record");
    if (type == EMR_EOF) {
      ended = true;
    } else {
      Translate(type, record);
    }
    at += size;
  }
  if (!ended) throw Exception("Enhanced metafile has no end record");

  // The end record has no parameters and takes 3 words. It must be written before the header is
  // completed, as the file size includes it.
  const std::size_t eof = Begin(META_EOF);
  End(eof);

  FOut.PutU16(0, METAHEADER_MEMORY);
  FOut.PutU16(2, METAHEADER_WORDS);
  FOut.PutU16(4, METAVERSION_300);
  // The whole file in words, this header included.
  FOut.PutU32(6, static_cast<std::uint32_t>(FOut.Size() / 2));
  // The player sizes its table by this number, the most slots ever in use at once and not the
  // number of objects created.
  FOut.PutU16(10, static_cast<std::uint16_t>(FSlots.Size()));
  FOut.PutU32(12, FMaxRecordWords);
  FOut.PutU16(16, 0);  // mtNoParameters
  return FOut.Take();
}

}  // namespace

std::vector<std::uint8_t> GetWinMetaFileBits(const std::vector<std::uint8_t>& emf,
                                             const TScreenDevice& reference) {
  // A new converter for each call, so no slots or handles carry over from one metafile to the
  // next.
  return TConverter(emf, reference).Run();
}

}  // namespace liveqr
