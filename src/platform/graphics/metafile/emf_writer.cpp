/*
 * Builds an enhanced metafile in memory as a run of records appended to FOut, each opened by
 * BeginRecord and completed by EndRecord. The constructor writes the header with zeros and an
 * empty rectangle where totals belong. Drawing calls then append their records and widen FBounds,
 * while the object calls draw handle numbers from FHandles. Close must come last: it adds the end
 * record, fills in the header's totals and hands the bytes over.
 */
#include "platform/graphics/metafile/emf_writer.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>

#include "platform/graphics/text/ansi_text.h"

namespace liveqr {
namespace {

// Offsets of the header fields completed at Close.
constexpr std::size_t kHeaderBounds = 8;
// Counted from the start of the file: type and size take 8 bytes, the two rectangles 32, signature
// and version 8, which puts nBytes at 48.
constexpr std::size_t kHeaderBytes = 48;
constexpr std::size_t kHeaderRecords = 52;
constexpr std::size_t kHeaderHandles = 56;
// Header with szlMicrometers, as current systems write it, no description
// (only an assertion reads the size).
[[maybe_unused]] constexpr std::uint32_t kHeaderSize = 108;

// LOGFONTW, then the full name (64 characters), style (32), version, style
// size, match, reserved, vendor id, culture and PANOSE of a LogFontPanose.
constexpr std::size_t kLogFontFaceChars = 32;
// A LOGFONTW is 92 bytes (five 32-bit fields, eight single bytes, 32 UTF-16 units) of the 320 in
// the whole structure; the other 228 are written as zeros.
constexpr std::size_t kLogFontPanoseTail = 320 - 92;

// count elements from data, for a range for.
template <typename T>
struct TSpan {
  // Last is one past the final element, so a count of 0 gives an empty range.
  const T* First;
  const T* Last;
  const T* begin() const { return First; }
  const T* end() const { return Last; }
};
template <typename T>
TSpan<T> Span(const T* data, std::size_t count) {
  return TSpan<T>{data, data + count};
}

// Both ends count as fitting: -32768 and 32767 do, 32768 does not.
bool Fits16(std::int32_t v) {
  return v >= std::numeric_limits<std::int16_t>::min() &&
         v <= std::numeric_limits<std::int16_t>::max();
}

// Copies the bits rather than casting a pointer, which would break the aliasing rules; 1.0f gives
// 0x3F800000.
std::uint32_t FloatBits(float value) {
  std::uint32_t bits;
  static_assert(sizeof bits == sizeof value, "IEEE single");
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

// The header has to be the first record, since Close fills it in at offsets from the start of
// FOut. The scales are worked out in floating point from the first multiplication on, so nothing
// is truncated: 480 mm over 1920 pixels gives 25.
TEmfWriter::TEmfWriter(const TScreenDevice& reference, const TRect& frame)
    // Hundredths of a millimetre per pixel, the page-to-frame scale of text
    // recorded in the compatible graphics mode.
    : FTextScaleX(100.0f * reference.WidthMillimetres / reference.WidthPixels),
      FTextScaleY(100.0f * reference.HeightMillimetres / reference.HeightPixels) {
  const std::size_t start = BeginRecord(EMR_HEADER);
  WriteRect(TRect{0, 0, -1, -1});  // rclBounds, completed at Close
  WriteRect(frame);                // rclFrame
  FOut.U32(ENHMETA_SIGNATURE);
  FOut.U32(ENHMETA_VERSION);
  FOut.U32(0);  // nBytes
  FOut.U32(0);  // nRecords
  FOut.U16(0);  // nHandles
  FOut.U16(0);  // sReserved
  FOut.U32(0);  // nDescription
  FOut.U32(0);  // offDescription
  FOut.U32(0);  // nPalEntries
  FOut.I32(reference.WidthPixels);
  FOut.I32(reference.HeightPixels);
  FOut.I32(reference.WidthMillimetres);
  FOut.I32(reference.HeightMillimetres);
  FOut.U32(0);  // cbPixelFormat
  FOut.U32(0);  // offPixelFormat
  FOut.U32(0);  // bOpenGL
  FOut.I32(reference.WidthMillimetres * 1000);
  FOut.I32(reference.HeightMillimetres * 1000);
  EndRecord(start);
  assert(FOut.Size() == kHeaderSize);
}

// Returns an offset, not a pointer, so it stays good while FOut grows; the same value must go to
// EndRecord. Records do not nest.
std::size_t TEmfWriter::BeginRecord(std::uint32_t type) {
  assert(!FClosed);
  const std::size_t start = FOut.Size();
  FOut.U32(type);
  FOut.U32(0);  // nSize, set by EndRecord
  return start;
}

void TEmfWriter::EndRecord(std::size_t start) {
  // Padding comes before the size is taken, so nSize includes it and the next record starts on a
  // multiple of four.
  FOut.PadTo(4);
  FOut.PutU32(start + 4, static_cast<std::uint32_t>(FOut.Size() - start));
  // Counts the header and the end record too, as nRecords requires.
  ++FRecords;
}

void TEmfWriter::WriteRect(const TRect& rect) {
  FOut.I32(rect.Left);
  FOut.I32(rect.Top);
  FOut.I32(rect.Right);
  FOut.I32(rect.Bottom);
}

// The handle returned is the number later records use for this brush; it stays taken until
// DeleteObject.
std::uint32_t TEmfWriter::CreateBrushIndirect(const TLogBrush& brush) {
  const auto handle = static_cast<std::uint32_t>(FHandles.Take());
  const std::size_t start = BeginRecord(EMR_CREATEBRUSHINDIRECT);
  FOut.U32(handle);
  FOut.U32(brush.lbStyle);
  FOut.I32(brush.lbColor);
  FOut.U32(brush.lbHatch);
  EndRecord(start);
  return handle;
}

std::uint32_t TEmfWriter::CreatePen(const TLogPen& pen) {
  const auto handle = static_cast<std::uint32_t>(FHandles.Take());
  const std::size_t start = BeginRecord(EMR_CREATEPEN);
  FOut.U32(handle);
  FOut.U32(pen.lopnStyle);
  FOut.I32(pen.lopnWidth);  // lopnWidth.x; y is unused
  FOut.I32(0);
  FOut.I32(pen.lopnColor);
  EndRecord(start);
  return handle;
}

std::uint32_t TEmfWriter::ExtCreateFontIndirectW(const TLogFont& font) {
  const auto handle = static_cast<std::uint32_t>(FHandles.Take());
  const std::size_t start = BeginRecord(EMR_EXTCREATEFONTINDIRECTW);
  FOut.U32(handle);
  FOut.I32(font.lfHeight);
  FOut.I32(font.lfWidth);
  FOut.I32(font.lfEscapement);
  FOut.I32(font.lfOrientation);
  FOut.I32(font.lfWeight);
  FOut.U8(font.lfItalic ? 1 : 0);
  FOut.U8(font.lfUnderline ? 1 : 0);
  FOut.U8(font.lfStrikeOut ? 1 : 0);
  FOut.U8(font.lfCharSet);
  FOut.U8(font.lfOutPrecision);
  FOut.U8(font.lfClipPrecision);
  FOut.U8(font.lfQuality);
  FOut.U8(font.lfPitchAndFamily);
  std::u16string face = AnsiToUtf16(font.lfFaceName);
  // Cut to 31 units so that at least one zero follows the name. "Arial" takes 5 units, and the
  // next line adds 54 zero bytes to fill the 32.
  face.resize(std::min(face.size(), kLogFontFaceChars - 1));
  for (char16_t c : face) FOut.U16(c);
  FOut.Zeros(2 * (kLogFontFaceChars - face.size()));
  FOut.Zeros(kLogFontPanoseTail);
  EndRecord(start);
  return handle;
}

void TEmfWriter::SelectObject(std::uint32_t handle) {
  // Stock objects carry a flag bit and were not taken from FHandles, so they pass without the
  // lookup.
  assert((handle & ENHMETA_STOCK_OBJECT) != 0 || FHandles.InUse(handle));
  SetMode(EMR_SELECTOBJECT, handle);
}

// Gives the number back to FHandles as well as recording the deletion. Handle 0 is refused because
// in a metafile it stands for the metafile itself.
void TEmfWriter::DeleteObject(std::uint32_t handle) {
  assert(handle > 0);
  FHandles.Free(handle);
  SetMode(EMR_DELETEOBJECT, handle);
}

// Writes a 12-byte record of type, size and one value, the shape shared by the state settings and
// by selecting and deleting objects.
void TEmfWriter::SetMode(std::uint32_t type, std::uint32_t value) {
  const std::size_t start = BeginRecord(type);
  FOut.U32(value);
  EndRecord(start);
}

void TEmfWriter::SetBkMode(std::uint32_t mode) {
  SetMode(EMR_SETBKMODE, mode);
}
void TEmfWriter::SetBkColor(TColor colour) {
  SetMode(EMR_SETBKCOLOR, static_cast<std::uint32_t>(colour));
}
void TEmfWriter::SetTextColor(TColor colour) {
  SetMode(EMR_SETTEXTCOLOR, static_cast<std::uint32_t>(colour));
}
void TEmfWriter::SetTextAlign(std::uint32_t flags) {
  SetMode(EMR_SETTEXTALIGN, flags);
}
void TEmfWriter::SetPolyFillMode(std::uint32_t mode) {
  SetMode(EMR_SETPOLYFILLMODE, mode);
}

void TEmfWriter::Polygon(const std::vector<TPoint>& points) {
  Polygon(points.data(), points.size());
}

void TEmfWriter::Polygon(const TPoint* points, std::size_t count) {
  const TPoints polygon{points, count};
  WritePolygons(&polygon, 1, false);
}

// The sets only point into the caller's vectors; no points are copied before WritePolygons stores
// them.
void TEmfWriter::PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) {
  std::vector<TPoints> sets;
  sets.reserve(polygons.size());
  for (const std::vector<TPoint>& points : polygons)
    sets.push_back(TPoints{points.data(), points.size()});
  WritePolygons(sets.data(), sets.size(), true);
}

// Splits one run of points by counts: {4, 3} makes polygons of points 0 to 3 and 4 to 6. Points
// beyond the sum of the counts are left out.
void TEmfWriter::PolyPolygon(const std::vector<TPoint>& points,
                             const std::vector<std::size_t>& counts) {
  std::vector<TPoints> sets;
  sets.reserve(counts.size());
  std::size_t first = 0;
  for (const std::size_t count : counts) {
    assert(first + count <= points.size());
    sets.push_back(TPoints{points.data() + first, count});
    first += count;
  }
  WritePolygons(sets.data(), sets.size(), true);
}

// Goes over the points twice, because the record type, bounds and totals precede them in the
// record. A single coordinate outside 16 bits puts the whole record in the 32-bit form. Two
// polygons of 4 and 3 points take 68 bytes in the small form and 96 in the large.
void TEmfWriter::WritePolygons(const TPoints* polygons, std::size_t count, bool set) {
  TBounds box;
  bool small = true;
  std::size_t points = 0;
  for (const TPoints& polygon : Span(polygons, count)) {
    points += polygon.Size;
    for (const TPoint& p : Span(polygon.Data, polygon.Size)) {
      box.Include(p.X, p.Y);
      small = small && Fits16(p.X) && Fits16(p.Y);
    }
  }
  const std::size_t start = BeginRecord(set ? (small ? EMR_POLYPOLYGON16 : EMR_POLYPOLYGON)
                                            : (small ? EMR_POLYGON16 : EMR_POLYGON));
  WriteRect(box.Get());
  if (set) {
    FOut.U32(static_cast<std::uint32_t>(count));
    FOut.U32(static_cast<std::uint32_t>(points));
    for (const TPoints& polygon : Span(polygons, count))
      FOut.U32(static_cast<std::uint32_t>(polygon.Size));
  } else {
    FOut.U32(static_cast<std::uint32_t>(points));
  }
  // Room for all the points is taken at once and filled through the pointer, so nothing else may
  // be appended to FOut until the loop ends.
  std::uint8_t* out = FOut.Grow(points * (small ? 4 : 8));
  for (const TPoints& polygon : Span(polygons, count)) {
    for (const TPoint& p : Span(polygon.Data, polygon.Size)) {
      if (small) {
        // The cast keeps the low 16 bits, which is the signed value's own pattern: -1 is stored as
        // 0xFFFF.
        StoreU16(out, static_cast<std::uint16_t>(p.X));
        StoreU16(out + 2, static_cast<std::uint16_t>(p.Y));
        out += 4;
      } else {
        StoreU32(out, static_cast<std::uint32_t>(p.X));
        StoreU32(out + 4, static_cast<std::uint32_t>(p.Y));
        out += 8;
      }
    }
  }
  EndRecord(start);
  FBounds.Include(box.Get());
}

void TEmfWriter::Rectangle(const TRect& box) {
  const std::size_t start = BeginRecord(EMR_RECTANGLE);
  WriteRect(box);
  EndRecord(start);
  if (box.Left == box.Right || box.Top == box.Bottom) return;  // draws nothing
  // The record keeps the corners as given, but the bounds need them in order and inclusive, and
  // the right and bottom edges are not drawn: 10, 10, 20, 30 adds 10, 10, 19, 29.
  FBounds.Include(TRect{std::min(box.Left, box.Right), std::min(box.Top, box.Bottom),
                        std::max(box.Left, box.Right) - 1, std::max(box.Top, box.Bottom) - 1});
}

// Leaves FBounds alone, since a move draws nothing; the position is kept for LineTo.
void TEmfWriter::MoveToEx(const TPoint& to) {
  const std::size_t start = BeginRecord(EMR_MOVETOEX);
  FOut.I32(to.X);
  FOut.I32(to.Y);
  EndRecord(start);
  FPosition = to;
}

void TEmfWriter::LineTo(const TPoint& to) {
  const std::size_t start = BeginRecord(EMR_LINETO);
  FOut.I32(to.X);
  FOut.I32(to.Y);
  EndRecord(start);
  // The starting point is added here because MoveToEx did not add it.
  FBounds.Include(FPosition.X, FPosition.Y);
  FBounds.Include(to.X, to.Y);
  FPosition = to;
}

// Text is not measured here: the caller supplies the bounds, and one advance for each UTF-16 unit,
// so a surrogate pair needs two.
void TEmfWriter::ExtTextOutW(const TPoint& reference, std::uint32_t options, const TRect& rectangle,
                             const std::u16string& text, const std::vector<std::int32_t>& advances,
                             const TRect& bounds) {
  assert(advances.size() == text.size());
  // Fixed part: type, size, rclBounds, iGraphicsMode, exScale, eyScale, then
  // the EMRTEXT: reference, nChars, offString, fOptions, rcl, offDx.
  constexpr std::uint32_t kFixed = 76;
  const auto chars = static_cast<std::uint32_t>(text.size());
  // Offsets count from the start of the record, and the advances begin on a multiple of four: 3
  // characters take 6 bytes, rounded up to 8, so offDx is 84.
  const std::uint32_t offDx = kFixed + (2 * chars + 3) / 4 * 4;
  const std::size_t start = BeginRecord(EMR_EXTTEXTOUTW);
  WriteRect(bounds);
  FOut.U32(GM_COMPATIBLE);
  FOut.U32(FloatBits(FTextScaleX));
  FOut.U32(FloatBits(FTextScaleY));
  FOut.I32(reference.X);
  FOut.I32(reference.Y);
  FOut.U32(chars);
  FOut.U32(kFixed);
  FOut.U32(options);
  WriteRect(rectangle);
  FOut.U32(offDx);
  for (char16_t c : text) FOut.U16(c);
  FOut.PadTo(4);
  assert(FOut.Size() - start == offDx);
  for (std::int32_t dx : advances) FOut.I32(dx);
  EndRecord(start);
  FBounds.Include(bounds);
}

// The end record goes in before the totals are read, so that the byte and record counts include
// it.
std::vector<std::uint8_t> TEmfWriter::Close() {
  const std::size_t start = BeginRecord(EMR_EOF);
  FOut.U32(0);   // nPalEntries
  FOut.U32(16);  // offPalEntries: where entries would begin
  FOut.U32(20);  // nSizeLast: this record's size, for reading backwards
  EndRecord(start);
  // Set only after the end record, because BeginRecord asserts that the writer is still open; from
  // here that assertion catches further drawing or a second Close.
  FClosed = true;

  const TRect b = FBounds.Get();
  FOut.PutU32(kHeaderBounds + 0, static_cast<std::uint32_t>(b.Left));
  FOut.PutU32(kHeaderBounds + 4, static_cast<std::uint32_t>(b.Top));
  FOut.PutU32(kHeaderBounds + 8, static_cast<std::uint32_t>(b.Right));
  FOut.PutU32(kHeaderBounds + 12, static_cast<std::uint32_t>(b.Bottom));
  assert(FOut.Size() <= std::numeric_limits<std::uint32_t>::max());
  FOut.PutU32(kHeaderBytes, static_cast<std::uint32_t>(FOut.Size()));
  FOut.PutU32(kHeaderRecords, FRecords);
  assert(FHandles.Size() <= std::numeric_limits<std::uint16_t>::max());
  // The header has 16 bits for the number of handles, hence the assertion before the cast.
  FOut.PutU16(kHeaderHandles, static_cast<std::uint16_t>(FHandles.Size()));
  return FOut.Take();
}

}  // namespace liveqr
