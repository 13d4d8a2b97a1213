// The enhanced and placeable Windows metafiles of a picture: a null pen, the
// background polygon in a light brush, the dark outlines as one polygon set
// in a dark brush with the winding fill mode.
#include <algorithm>
#include <cmath>
#include <limits>

#include "export/module_vector.h"
#include "platform/base/little_endian.h"
#include "platform/graphics/metafile/emf_writer.h"
#include "platform/graphics/metafile/records.h"
#include "platform/graphics/outline.h"

namespace liveqr {
namespace {

TColor Colour(const TRgba& c) {
  return RGB(c.R, c.G, c.B);
}

// The outlines in picture pixels.
std::vector<std::vector<TPoint>> PixelOutlines(const TModulePicture& picture) {
  std::vector<std::vector<TPoint>> outlines;
  for (const auto& corners : TraceOutlines(picture.Grid)) {
    outlines.emplace_back();
    for (const TGridPoint& p : corners)
      outlines.back().push_back(TPoint{picture.OffsetX + p.X * picture.ModulePixels,
                                       picture.OffsetY + p.Y * picture.ModulePixels});
  }
  return outlines;
}

std::vector<TPoint> Background(const TModulePicture& picture) {
  return {{0, 0}, {picture.Width, 0}, {picture.Width, picture.Height}, {0, picture.Height}};
}

std::string Text(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::string EncodeEmfPicture(const TModulePicture& picture) {
  // The frame is in hundredths of a millimetre, 32-bit.
  CheckPictureSides(
      picture, std::int64_t{std::numeric_limits<std::int32_t>::max()} * picture.Dpi / 2540,
      "an enhanced metafile at this resolution", "its frame is 32-bit hundredths of a millimetre");
  const auto hundredthsOfMm = [&](std::int32_t pixels) {
    return static_cast<std::int32_t>(std::lround(pixels * 2540.0 / picture.Dpi));
  };
  // The reference device: a square metre at the picture's resolution, so
  // that one logical unit is one pixel of the given dpi.
  const auto metre = static_cast<std::int32_t>(std::lround(1000 * picture.Dpi / 25.4));
  const TScreenDevice reference{metre, metre, 1000, 1000, picture.Dpi, 24};
  TEmfWriter emf(reference, TRect{0, 0, hundredthsOfMm(picture.Width) - 1,
                                  hundredthsOfMm(picture.Height) - 1});
  emf.SetPolyFillMode(WINDING);
  emf.SelectObject(ENHMETA_STOCK_OBJECT | NULL_PEN);
  if (picture.Light.A != 0) {
    emf.SelectObject(emf.CreateBrushIndirect(TLogBrush{BS_SOLID, Colour(picture.Light), 0}));
    emf.Polygon(Background(picture));
  }
  if (picture.Dark.A != 0) {
    emf.SelectObject(emf.CreateBrushIndirect(TLogBrush{BS_SOLID, Colour(picture.Dark), 0}));
    emf.PolyPolygon(PixelOutlines(picture));
  }
  return Text(emf.Close());
}

namespace {

class TWmfWriter {
 public:
  // A record of 16-bit words after its size and function.
  void Record(std::uint16_t function, std::initializer_list<std::uint16_t> words) {
    Begin(function);
    for (std::uint16_t word : words) FOut.U16(word);
    End();
  }

  void PolyPolygon(const std::vector<std::vector<TPoint>>& polygons) {
    Begin(META_POLYPOLYGON);
    FOut.U16(static_cast<std::uint16_t>(polygons.size()));
    for (const auto& polygon : polygons) FOut.U16(static_cast<std::uint16_t>(polygon.size()));
    for (const auto& polygon : polygons)
      for (const TPoint& p : polygon) {
        FOut.I16(static_cast<std::int16_t>(p.X));
        FOut.I16(static_cast<std::int16_t>(p.Y));
      }
    End();
  }

  TByteWriter& Out() { return FOut; }
  std::uint32_t LargestRecord() const { return FLargest; }

 private:
  void Begin(std::uint16_t function) {
    FStart = FOut.Size();
    FOut.U32(0);
    FOut.U16(function);
  }
  void End() {
    const auto words = static_cast<std::uint32_t>((FOut.Size() - FStart) / 2);
    FOut.PutU32(FStart, words);
    FLargest = std::max(FLargest, words);
  }

  TByteWriter FOut;
  std::size_t FStart = 0;
  std::uint32_t FLargest = 0;
};

}  // namespace

std::string EncodeWmfPicture(const TModulePicture& picture) {
  CheckPictureSides(picture, 32767, "a Windows metafile", "its coordinates are 16-bit");
  // One record holds the whole set (holes must share it with their
  // outlines), and its counts are 16-bit.
  const std::vector<std::vector<TPoint>> outlines = PixelOutlines(picture);
  std::size_t largest = 0;
  for (const auto& polygon : outlines) largest = std::max(largest, polygon.size());
  if (outlines.size() > 65535 || largest > 65535)
    throw TPictureError("the symbol has too many outlines for a Windows metafile; use EMF");
  TWmfWriter wmf;
  TByteWriter& out = wmf.Out();
  // The placeable header: key, no handle, bounding box, units per inch.
  out.U32(PLACEABLE_KEY);
  out.U16(0);
  for (std::int32_t v : {0, 0, picture.Width, picture.Height})
    out.I16(static_cast<std::int16_t>(v));
  out.U16(static_cast<std::uint16_t>(std::min<std::int32_t>(picture.Dpi, 65535)));
  out.U32(0);
  std::uint16_t checksum = 0;
  for (std::size_t i = 0; i < 20; i += 2)
    checksum ^= static_cast<std::uint16_t>(out.Bytes()[i] | out.Bytes()[i + 1] << 8);
  out.U16(checksum);
  const std::size_t header = out.Size();
  out.U16(1);  // in memory
  out.U16(9);  // header words
  out.U16(0x0300);
  out.U32(0);  // file words, below
  out.U16(3);  // objects: the pen and two brushes
  out.U32(0);  // largest record, below
  out.U16(0);

  wmf.Record(META_SETWINDOWORG, {0, 0});
  wmf.Record(META_SETWINDOWEXT, {static_cast<std::uint16_t>(picture.Height),
                                 static_cast<std::uint16_t>(picture.Width)});
  wmf.Record(META_SETPOLYFILLMODE, {WINDING});
  wmf.Record(META_CREATEPENINDIRECT, {PS_NULL, 0, 0, 0, 0});  // object 0
  wmf.Record(META_SELECTOBJECT, {0});
  const auto brush = [&](const TRgba& c) {
    const auto colour = static_cast<std::uint32_t>(Colour(c));
    wmf.Record(META_CREATEBRUSHINDIRECT, {BS_SOLID, static_cast<std::uint16_t>(colour),
                                          static_cast<std::uint16_t>(colour >> 16), 0});
  };
  if (picture.Light.A != 0) {
    brush(picture.Light);  // object 1
    wmf.Record(META_SELECTOBJECT, {1});
    wmf.PolyPolygon({Background(picture)});
    wmf.Record(META_DELETEOBJECT, {1});  // the dark brush takes its place
  }
  if (picture.Dark.A != 0) {
    brush(picture.Dark);
    wmf.Record(META_SELECTOBJECT, {1});
    wmf.PolyPolygon(outlines);
  }
  wmf.Record(META_EOF, {});
  out.PutU32(header + 6, static_cast<std::uint32_t>((out.Size() - header) / 2));
  out.PutU32(header + 12, wmf.LargestRecord());
  return Text(out.Bytes());
}

}  // namespace liveqr
