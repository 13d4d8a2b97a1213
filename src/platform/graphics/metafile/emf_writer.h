// Writes an enhanced metafile record by record, the way the graphics
// interface records a metafile device context: an EMR_HEADER first (completed
// when the recording closes), object records that fill a handle table, state
// and drawing records, EMR_EOF last. Coordinates are the reference device's
// pixels; nothing is transformed.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/colour.h"
#include "platform/base/geometry.h"
#include "platform/base/little_endian.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/metafile/object_table.h"
#include "platform/graphics/metafile/records.h"
#include "platform/graphics/screen.h"

namespace liveqr {

struct TLogBrush {
  std::uint32_t lbStyle = BS_SOLID;  // BS_SOLID, BS_NULL or BS_HATCHED
  TColor lbColor = clWhite;
  std::uint32_t lbHatch = 0;  // HS_… for BS_HATCHED
  friend bool operator==(const TLogBrush& a, const TLogBrush& b) {
    return a.lbStyle == b.lbStyle && a.lbColor == b.lbColor && a.lbHatch == b.lbHatch;
  }
  friend bool operator!=(const TLogBrush& a, const TLogBrush& b) { return !(a == b); }
};

struct TLogPen {
  std::uint32_t lopnStyle = PS_SOLID;  // PS_SOLID or PS_NULL
  std::int32_t lopnWidth = 1;          // pixels
  TColor lopnColor = clBlack;
  friend bool operator==(const TLogPen& a, const TLogPen& b) {
    return a.lopnStyle == b.lopnStyle && a.lopnWidth == b.lopnWidth && a.lopnColor == b.lopnColor;
  }
  friend bool operator!=(const TLogPen& a, const TLogPen& b) { return !(a == b); }
};

class TEmfWriter {
 public:
  // frame: the picture's rectangle in hundredths of a millimetre, written to
  // the header as given. reference: the device whose pixels the records use.
  TEmfWriter(const TScreenDevice& reference, const TRect& frame);

  // Each creation fills the lowest free index of the handle table, from 1 up,
  // and returns it.
  std::uint32_t CreateBrushIndirect(const TLogBrush& brush);
  std::uint32_t CreatePen(const TLogPen& pen);
  // Writes the description with a LOGFONTW (face name in UTF-16) and empty
  // full-name, style and PANOSE fields.
  std::uint32_t ExtCreateFontIndirectW(const TLogFont& font);
  // handle: an index returned above, or ENHMETA_STOCK_OBJECT | a stock object.
  void SelectObject(std::uint32_t handle);
  // Frees the index for the next creation.
  void DeleteObject(std::uint32_t handle);

  void SetBkMode(std::uint32_t mode);
  void SetBkColor(TColor colour);
  void SetTextColor(TColor colour);
  void SetTextAlign(std::uint32_t flags);
  void SetPolyFillMode(std::uint32_t mode);

  // EMR_POLYGON16 when every coordinate fits in 16 bits, else EMR_POLYGON.
  void Polygon(const std::vector<TPoint>& points);
  void Polygon(const TPoint* points, std::size_t count);
  // One set of polygons filled together (so the fill mode decides their
  // holes): EMR_POLYPOLYGON16 when every coordinate fits in 16 bits, else
  // EMR_POLYPOLYGON.
  void PolyPolygon(const std::vector<std::vector<TPoint>>& polygons);
  // The same, the polygons' points one polygon after another, and how many
  // each polygon has.
  void PolyPolygon(const std::vector<TPoint>& points, const std::vector<std::size_t>& counts);
  // The box as the Rectangle call takes it (right and bottom outside).
  void Rectangle(const TRect& box);
  void MoveToEx(const TPoint& to);
  void LineTo(const TPoint& to);
  // Text at its reference point; options ETO_OPAQUE / ETO_CLIPPED apply to
  // rectangle. advances: one per character. bounds: the pixels the text may
  // touch (inclusive); they go into the record and the header.
  void ExtTextOutW(const TPoint& reference, std::uint32_t options, const TRect& rectangle,
                   const std::u16string& text, const std::vector<std::int32_t>& advances,
                   const TRect& bounds);

  // Appends EMR_EOF and completes the header (bounds, sizes, counts). The
  // writer is spent afterwards.
  std::vector<std::uint8_t> Close();

 private:
  // Inclusive pixel bounds, as the header and the drawing records carry them.
  class TBounds {
   public:
    void Include(std::int32_t x, std::int32_t y) { Include(TRect{x, y, x, y}); }
    void Include(const TRect& inclusive) {
      if (inclusive.Right < inclusive.Left || inclusive.Bottom < inclusive.Top) return;
      if (FEmpty) {
        FBounds = inclusive;
        FEmpty = false;
        return;
      }
      FBounds.Left = std::min(FBounds.Left, inclusive.Left);
      FBounds.Top = std::min(FBounds.Top, inclusive.Top);
      FBounds.Right = std::max(FBounds.Right, inclusive.Right);
      FBounds.Bottom = std::max(FBounds.Bottom, inclusive.Bottom);
    }
    // (0, 0, -1, -1) when nothing was included, as for an empty picture.
    TRect Get() const { return FEmpty ? TRect{0, 0, -1, -1} : FBounds; }

   private:
    bool FEmpty = true;
    TRect FBounds;
  };

  std::size_t BeginRecord(std::uint32_t type);
  void EndRecord(std::size_t start);
  void WriteRect(const TRect& rect);
  void SetMode(std::uint32_t type, std::uint32_t value);
  // One polygon's points, without a copy.
  struct TPoints {
    const TPoint* Data;
    std::size_t Size;
  };
  // One polygon (set false) or a set of them.
  void WritePolygons(const TPoints* polygons, std::size_t count, bool set);

  TByteWriter FOut;
  std::uint32_t FRecords = 0;
  TObjectTable FHandles{1};  // index 0 stands for the metafile itself
  TBounds FBounds;
  TPoint FPosition;
  float FTextScaleX;
  float FTextScaleY;
  bool FClosed = false;
};

}  // namespace liveqr
