/*
 * Measures rectangles, turns points about a centre, and uses those turned points to draw
 * rectangles and text on a canvas. Corners and text origins both go through RotatePoint, so shapes
 * and text turned about one centre share the same direction and rounding. The drawing routines
 * change the canvas's pen, brush, text alignment or background mode and do not restore them, so
 * later drawing inherits these.
 */
#include "barcode/paint_helpers.h"

#include <algorithm>
#include <cmath>

namespace liveqr {

// A rectangle whose Right lies left of its Left gives a negative width, since no absolute value is
// taken.
std::int32_t RectWidth(const TRect& rect) {
  return rect.Right - rect.Left;
}

std::int32_t RectHeight(const TRect& rect) {
  return rect.Bottom - rect.Top;
}

TPoint RectCenter(const TRect& rect) {
  // Sums in 64 bits: the halves of two large coordinates still fit.
  return TPoint{static_cast<std::int32_t>((static_cast<std::int64_t>(rect.Left) + rect.Right) / 2),
                static_cast<std::int32_t>((static_cast<std::int64_t>(rect.Top) + rect.Bottom) / 2)};
}

TPoint RotatePoint(const TPoint& p, const TPoint& c, std::int32_t angle) {
  // Turning (10, 0) about (0, 0) by 90 makes s 1 and k almost 0, giving (0, -10), which is above
  // the centre because y grows downwards.
  const long double radians = angle * 3.14159265358979323846264338327950288L / 180;
  const long double s = std::sin(radians);
  const long double k = std::cos(radians);
  // Widening before subtracting keeps the distance between far-apart coordinates from overflowing
  // 32 bits.
  const long double dx = static_cast<long double>(p.X) - c.X;
  const long double dy = static_cast<long double>(p.Y) - c.Y;
  // nearbyint rounds to nearest, ties to even, in the default rounding mode.
  return TPoint{static_cast<std::int32_t>(c.X + std::nearbyint(k * dx + s * dy)),
                static_cast<std::int32_t>(c.Y + std::nearbyint(-s * dx + k * dy))};
}

void FillRotatedRect(TCanvas& canvas, const TRect& rect, const TPoint& c, bool noOutline,
                     std::int32_t angle) {
  // The corners follow the rectangle's edge in order; swapping two neighbours would make the
  // polygon cross itself.
  const std::vector<TPoint> corners = {RotatePoint(TPoint{rect.Left, rect.Top}, c, angle),
                                       RotatePoint(TPoint{rect.Right, rect.Top}, c, angle),
                                       RotatePoint(TPoint{rect.Right, rect.Bottom}, c, angle),
                                       RotatePoint(TPoint{rect.Left, rect.Bottom}, c, angle)};
  if (noOutline) {
    canvas.GetPen().SetStyle(psClear);
  } else {
    canvas.GetPen().SetStyle(psSolid);
    canvas.GetBrush().SetStyle(bsClear);
  }
  canvas.Polygon(corners);
}

void TextOutRotated(TCanvas& canvas, std::int32_t x, std::int32_t y, const std::string& text,
                    std::int32_t angle, const TPoint& c) {
  const TPoint p = RotatePoint(TPoint{x, y}, c, angle);
  canvas.SetTextAlign(TA_LEFT | TA_TOP);
  canvas.SetBkMode(canvas.GetBrush().GetColor() == clNone ? TRANSPARENT : OPAQUE);
  canvas.TextOut(p.X, p.Y, text);
}

void SetFontRotation(TFont& font, std::int32_t angle, std::int32_t width) {
  TLogFont lf;
  lf.lfHeight = font.GetHeight();
  lf.lfWidth = width;
  lf.lfEscapement = angle * 10;
  lf.lfOrientation = 0;
  lf.lfWeight = font.GetStyle().Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.GetStyle().Contains(fsItalic);
  lf.lfUnderline = font.GetStyle().Contains(fsUnderline);
  lf.lfStrikeOut = font.GetStyle().Contains(fsStrikeOut);
  lf.lfCharSet = font.GetCharset();
  // Restricts the choice to TrueType faces, whose outlines can be drawn at an angle.
  lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = PROOF_QUALITY;
  lf.lfPitchAndFamily = VARIABLE_PITCH;
  lf.lfFaceName = font.GetName();
  // Comes last because the fields above are read from the font's current settings.
  font.SetHandle(lf);
}

std::int32_t MaxTextWidth(const TCanvas& canvas, const std::vector<std::string>& lines) {
  std::int32_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, canvas.TextWidth(line));
  return widest;
}

}  // namespace liveqr
