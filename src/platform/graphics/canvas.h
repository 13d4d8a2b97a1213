// The drawing surface every painter draws on: a bitmap's canvas or a canvas
// recording an enhanced metafile. Integer device units, y growing downwards,
// no coordinate transform. Pixels are unit squares; pixel (x, y) covers
// [x, x + 1) x [y, y + 1), its centre at (x + 0.5, y + 0.5). What each
// operation guarantees, with the rules of the Windows graphics interface:
//
// - FillRect(R): fills Left <= x < Right, Top <= y < Bottom with the brush,
//   no outline. Nothing for an empty or inverted rectangle.
// - Rectangle(R): the pen outline on the border pixels x = Left, x = Right - 1,
//   y = Top, y = Bottom - 1, the brush inside them; the right and bottom edges
//   are excluded. With a clear pen only the brush fills, and, as in Windows,
//   one pixel less on the right and at the bottom (Left <= x < Right - 1).
//   Corners are sorted first.
// - FillBand(band, colour, runs): FillRect(band) in colour, then for each run
//   a FillRect of its columns (Left <= x < Right) across the band's rows in
//   the run's colour, all with the brush's style; the brush keeps the last
//   colour. A bitmap paints a band of many rows by copying its first row.
// - Polygon(points): filled with the alternate (even-odd) rule; a pixel is
//   filled when its centre is inside; a centre exactly on an edge counts for
//   a left or top edge only. An axis-parallel four-point polygon with a clear
//   pen therefore fills exactly what FillRect fills, in whatever order and at
//   whatever quarter turn its corners come. The pen then draws the closed
//   outline through the vertices as lines (so with a pen, the right and
//   bottom vertex pixels are drawn).
// - MoveTo(P), LineTo(P): a line from the pen position to P, the last pixel
//   (P itself) not drawn; LineTo moves the pen position to P. Horizontal,
//   vertical and diagonal lines cover exactly the pixels Windows draws.
// - Brush styles: bsSolid fills with the colour; bsClear fills nothing;
//   bsDiagCross draws the 8 x 8 diagonal cross-hatch aligned to the device
//   origin in the brush colour and leaves the gaps as they were.
// - Pen: psClear draws nothing; widths above 1 stroke a round pen of that
//   diameter centred on the path.
// - A brush, pen or font colour of clNone ("no colour") paints nothing.
// - TextOut(X, Y, text): the font's text at the reference point (X, Y) as the
//   text alignment places it: TA_LEFT / TA_CENTER / TA_RIGHT horizontally,
//   TA_TOP / TA_BASELINE / TA_BOTTOM vertically, along the baseline that the
//   font's escapement turns counter-clockwise about the reference point (so
//   900 reads upwards). With OPAQUE background mode, a solid brush and a
//   brush colour other than clNone, the text's cell (text width x cell
//   height, turned likewise) is first filled with the brush colour;
//   otherwise the background stays as it was.
// - TextRect(R, X, Y, text): as TextOut, but nothing outside R is touched, and
//   with a solid brush whose colour is not clNone, R itself is first filled
//   with the brush colour (as the framework's clipped, opaque text does).
// - TextWidth, TextHeight: the unrotated extent of the text with the font: the
//   sum of the advance widths and the font's cell height.
// - SetTextAlign, SetBkMode: the device settings the painters use; they stay
//   as last set (the state guard does not restore them). Defaults: TA_LEFT |
//   TA_TOP, OPAQUE.
// - TCanvasStateGuard: after it ends, brush, font and pen equal what they were
//   when it began, also when an exception passes.
//
// A derived canvas implements the Do... primitives and reads the current
// brush, pen, font, text alignment and background mode at each of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/text/font_engine.h"

namespace liveqr {

// Text alignment flags and background modes, with their Windows values.
constexpr std::uint32_t TA_LEFT = 0;
constexpr std::uint32_t TA_RIGHT = 2;
constexpr std::uint32_t TA_CENTER = 6;
constexpr std::uint32_t TA_TOP = 0;
constexpr std::uint32_t TA_BOTTOM = 8;
constexpr std::uint32_t TA_BASELINE = 24;
constexpr std::uint32_t TA_HORIZONTAL_MASK = TA_CENTER;
constexpr std::uint32_t TA_VERTICAL_MASK = TA_BASELINE;
constexpr std::int32_t TRANSPARENT = 1;
constexpr std::int32_t OPAQUE = 2;

// Columns Left to Right - 1 in one colour.
struct TColourRun {
  std::int32_t Left;
  std::int32_t Right;
  TColor Colour;
};

class TCanvas {
 public:
  TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  virtual ~TCanvas() = default;

  TBrush& GetBrush() { return FBrush; }
  const TBrush& GetBrush() const { return FBrush; }
  void SetBrush(const TBrush& value) { FBrush.Assign(value); }
  TPen& GetPen() { return FPen; }
  const TPen& GetPen() const { return FPen; }
  void SetPen(const TPen& value) { FPen.Assign(value); }
  TFont& GetFont() { return FFont; }
  const TFont& GetFont() const { return FFont; }
  void SetFont(const TFont& value) { FFont.Assign(value); }

  void FillRect(const TRect& rect) { DoFillRect(rect); }
  void FillBand(const TRect& band, TColor colour, const std::vector<TColourRun>& runs) {
    DoFillBand(band, colour, runs);
  }
  void Rectangle(const TRect& rect) { DoRectangle(rect); }
  void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    DoRectangle(TRect{x1, y1, x2, y2});
  }
  // Fewer than two points draw nothing.
  void Polygon(const std::vector<TPoint>& points) { DoPolygon(points); }

  TPoint GetPenPos() const { return FPenPos; }
  void MoveTo(std::int32_t x, std::int32_t y);
  void LineTo(std::int32_t x, std::int32_t y);

  void TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
    DoTextOut(x, y, text, nullptr);
  }
  void TextRect(const TRect& rect, std::int32_t x, std::int32_t y, const std::string& text) {
    DoTextOut(x, y, text, &rect);
  }
  std::int32_t TextWidth(const std::string& text) const { return TextExtent(text).Width; }
  // The font's cell height, whatever the text: no character is measured.
  std::int32_t TextHeight(const std::string& text) const;
  TTextSize TextExtent(const std::string& text) const;

  // Both return the previous setting.
  std::uint32_t SetTextAlign(std::uint32_t flags);
  std::uint32_t GetTextAlign() const { return FTextAlign; }
  std::int32_t SetBkMode(std::int32_t mode);
  std::int32_t GetBkMode() const { return FBkMode; }

 protected:
  // True when text backgrounds are filled (see TextOut above); gives the colour.
  bool OpaqueTextBackground(TColor* colour) const;

  virtual void DoFillRect(const TRect& rect) = 0;
  // A FillRect for the band and one for each run.
  virtual void DoFillBand(const TRect& band, TColor colour, const std::vector<TColourRun>& runs);
  // True when solid colours fill the band: the brush is no hatch, no colour
  // is clNone, and the runs lie inside the band's columns from left to right
  // without overlapping. Every row of such a band comes out alike, and each
  // pixel's colour is its run's or the band's, whatever the order of painting.
  bool SolidBand(const TRect& band, TColor colour, const std::vector<TColourRun>& runs) const;
  virtual void DoRectangle(const TRect& rect) = 0;
  virtual void DoPolygon(const std::vector<TPoint>& points) = 0;
  // Called before the pen position changes; GetPenPos() is still the old one.
  virtual void DoMoveTo(const TPoint& to) = 0;
  virtual void DoLineTo(const TPoint& to) = 0;
  // clip is null for TextOut and the rectangle for TextRect.
  virtual void DoTextOut(std::int32_t x, std::int32_t y, const std::string& text,
                         const TRect* clip) = 0;

 private:
  TBrush FBrush;
  TPen FPen;
  TFont FFont;
  TPoint FPenPos;
  std::uint32_t FTextAlign = TA_LEFT | TA_TOP;
  std::int32_t FBkMode = OPAQUE;
};

// Saves brush, font and pen of a canvas and restores them (pen, font, brush)
// when it goes out of scope, also during stack unwinding.
class TCanvasStateGuard {
 public:
  explicit TCanvasStateGuard(TCanvas& canvas)
      : FCanvas(canvas),
        FBrush(canvas.GetBrush()),
        FFont(canvas.GetFont()),
        FPen(canvas.GetPen()) {}
  TCanvasStateGuard(const TCanvasStateGuard&) = delete;
  TCanvasStateGuard& operator=(const TCanvasStateGuard&) = delete;
  ~TCanvasStateGuard() {
    FCanvas.SetPen(FPen);
    FCanvas.SetFont(FFont);
    FCanvas.SetBrush(FBrush);
  }

 private:
  TCanvas& FCanvas;
  TBrush FBrush;
  TFont FFont;
  TPen FPen;
};

}  // namespace liveqr
