/*
 * Checks the geometry, rotated drawing and font helpers used in painting symbols and captions.
 * Points are compared with worked values, while drawing is compared pixel by pixel with a second
 * bitmap painted the direct way. The drawing helpers change the pen, brush, alignment or
 * background mode of the canvas and leave them changed, and the tests hold them to that too.
 * RotatePoint is the common base: the tests for turned rectangles and text rest on the direction
 * it defines.
 */
#include "barcode/paint_helpers.h"

#include <gtest/gtest.h>

#include "platform/graphics/bitmap.h"
#include "support/pixel_rows.h"

namespace liveqr {
namespace {

using test::kGreen;
using test::Rows;

using Picture = std::vector<std::string>;

// The centre is half the sum of the edges, rounded toward zero: -3 / 2 gives -1, where the left
// edge plus half the width would give -2. In the last row that sum does not fit in 32 bits, yet
// the centre must be exact. A rectangle with swapped edges keeps its negative measures.
TEST(PaintHelpers, RectangleMeasuresTruncateTowardZero) {
  const struct {
    TRect rect;
    std::int32_t width, height;
    TPoint centre;
  } rows[] = {
      {Rect(0, 0, 101, 51), 101, 51, Point(50, 25)},
      {Rect(-3, -3, 0, 0), 3, 3, Point(-1, -1)},
      {Rect(10, 20, 4, 8), -6, -12, Point(7, 14)},
      {Rect(2147483600, 0, 2147483640, 2), 40, 2, Point(2147483620, 1)},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(RectWidth(row.rect), row.width);
    EXPECT_EQ(RectHeight(row.rect), row.height);
    EXPECT_EQ(RectCenter(row.rect), row.centre) << row.rect.Left;
  }
}

// Y grows downward, so a quarter turn takes an offset (dx, dy) to (dy, -dx): (100, 0) becomes (0,
// -100), a point above the centre. Angles outside 0 to 359 wrap, with 450 equal to 90 and -90
// equal to 270. Results are rounded to the nearest pixel and not cut off, as 8.66 becoming 9
// shows.
TEST(PaintHelpers, RotatePointTurnsCounterClockwiseOnTheScreen) {
  const struct {
    TPoint p, c;
    std::int32_t angle;
    TPoint expected;
  } rows[] = {
      {Point(200, 50), Point(100, 50), 90, Point(100, -50)},  // right of C goes above it
      {Point(200, 50), Point(100, 50), 0, Point(200, 50)},
      {Point(-7, 13), Point(3, 4), 0, Point(-7, 13)},
      {Point(200, 50), Point(100, 50), 180, Point(0, 50)},
      {Point(200, 50), Point(100, 50), 270, Point(100, 150)},
      {Point(200, 50), Point(100, 50), -90, Point(100, 150)},
      {Point(200, 50), Point(100, 50), 450, Point(100, -50)},
      {Point(100, 60), Point(100, 50), 90, Point(110, 50)},  // below C goes right of it
      {Point(10, 0), Point(0, 0), 45, Point(7, -7)},         // 7.07
      {Point(10, 0), Point(0, 0), 30, Point(9, -5)},         // 8.66, 5.0
  };
  for (const auto& row : rows) {
    EXPECT_EQ(RotatePoint(row.p, row.c, row.angle), row.expected) << row.angle;
  }
}

// The module rectangles the symbol painter turns: at every quarter turn the
// four-point polygon fills exactly the turned rectangle.
TEST(PaintHelpers, FillRotatedRectAtQuarterTurnsFillsTheTurnedRectangle) {
  // For 90 degrees, the corner (6, 2) is (1, -3) from the centre and goes to (2, 4), and (9, 4)
  // goes to (4, 1). The turned rectangle is therefore (2, 1, 4, 4), two wide and three high.
  const TRect module = Rect(6, 2, 9, 4);
  const TPoint centre = Point(5, 5);
  const struct {
    std::int32_t angle;
    TRect turned;
  } rows[] = {{0, Rect(6, 2, 9, 4)},
              {90, Rect(2, 1, 4, 4)},
              {180, Rect(1, 6, 4, 8)},
              {270, Rect(6, 6, 8, 9)}};
  for (const auto& row : rows) {
    TBitmap expected(10, 10), actual(10, 10);
    expected.GetCanvas().GetBrush().SetColor(clBlack);
    expected.GetCanvas().FillRect(row.turned);
    TCanvas& canvas = actual.GetCanvas();
    canvas.GetBrush().SetColor(clBlack);
    FillRotatedRect(canvas, module, centre, true, row.angle);
    EXPECT_EQ(Rows(actual), Rows(expected)) << row.angle;
    // The pen stays clear after a fill, so a caller that draws lines next has to set its style
    // again.
    EXPECT_EQ(canvas.GetPen().GetStyle(), psClear);
  }
}

TEST(PaintHelpers, FillRotatedRectWithOutlineDrawsOnlyTheOutline) {
  TBitmap bitmap(6, 5);
  TCanvas& canvas = bitmap.GetCanvas();
  canvas.GetBrush().SetColor(kGreen);
  canvas.FillRect(Rect(0, 0, 6, 5));
  // Starts with a clear pen to prove that the outline form sets a solid one itself. It clears the
  // brush as well, which keeps the green inside.
  canvas.GetPen().SetStyle(psClear);
  FillRotatedRect(canvas, Rect(1, 1, 4, 3), Point(0, 0), false, 0);
  EXPECT_EQ(canvas.GetPen().GetStyle(), psSolid);
  EXPECT_EQ(canvas.GetBrush().GetStyle(), bsClear);
  // The outline passes through the corner points themselves, so it covers columns 1 to 4 and rows
  // 1 to 3. A fill of the same rectangle would stop one column and one row earlier.
  EXPECT_EQ(Rows(bitmap), (Picture{"gggggg",  //
                                   "g####g",  //
                                   "g#gg#g",  //
                                   "g####g",  //
                                   "gggggg"}));
}

TEST(PaintHelpers, SetFontRotationRecreatesTheFontWithTheEscapement) {
  TFont font;
  font.SetName("Arial");
  font.SetSize(12);
  font.SetStyle(TFontStyles{fsBold, fsStrikeOut});
  font.SetCharset(ANSI_CHARSET);
  TBitmap bitmap(1, 1);
  bitmap.GetCanvas().SetFont(font);
  // Measured before the font is rebuilt, as the reference for both width checks below.
  const std::int32_t naturalWidth = bitmap.GetCanvas().TextWidth("QR Code");

  SetFontRotation(font, 90, 0);
  const TLogFont lf = font.GetHandle();
  EXPECT_EQ(lf.lfEscapement, 900);
  EXPECT_EQ(lf.lfOrientation, 0);
  EXPECT_EQ(lf.lfWidth, 0);
  // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels; the minus sign means character
  // height and not cell height.
  EXPECT_EQ(lf.lfHeight, -16);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_FALSE(lf.lfItalic);
  EXPECT_FALSE(lf.lfUnderline);
  EXPECT_TRUE(lf.lfStrikeOut);
  EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
  EXPECT_EQ(lf.lfOutPrecision, OUT_TT_ONLY_PRECIS);
  EXPECT_EQ(lf.lfClipPrecision, CLIP_DEFAULT_PRECIS);
  EXPECT_EQ(lf.lfQuality, PROOF_QUALITY);
  EXPECT_EQ(lf.lfPitchAndFamily, VARIABLE_PITCH);
  EXPECT_EQ(lf.lfFaceName, "Arial");
  bitmap.GetCanvas().SetFont(font);
  // Text is measured along its own baseline, so turning the font leaves the width as it was.
  EXPECT_EQ(bitmap.GetCanvas().TextWidth("QR Code"), naturalWidth);

  // A width other than 0 sets the average character width in pixels, and 3 is narrower than this
  // face has naturally.
  SetFontRotation(font, 0, 3);
  EXPECT_EQ(font.GetHandle().lfWidth, 3);
  bitmap.GetCanvas().SetFont(font);
  EXPECT_LT(bitmap.GetCanvas().TextWidth("QR Code"), naturalWidth);
}

TEST(PaintHelpers, TextOutRotatedWritesAtTheTurnedPointWithTheBrushAsBackground) {
  const TPoint centre = Point(40, 40);
  for (TColor brush : {clNone, clWhite}) {
    TBitmap viaHelper(80, 80), direct(80, 80);
    for (TBitmap* b : {&viaHelper, &direct}) {
      TCanvas& c = b->GetCanvas();
      c.GetBrush().SetColor(kGreen);
      c.FillRect(Rect(0, 0, 80, 80));
      c.GetFont().SetName("Arial");
      c.GetFont().SetSize(10);
      // The font has to be turned separately. The angle given to TextOutRotated only moves the
      // starting point, which is why the direct drawing below needs the same font.
      SetFontRotation(c.GetFont(), 90, 0);
      c.GetBrush().SetColor(brush);
      // An alignment the helper does not use, so the check below shows that it sets its own.
      c.SetTextAlign(TA_CENTER | TA_BASELINE);
    }
    TCanvas& c = viaHelper.GetCanvas();
    TextOutRotated(c, 60, 45, "Text", 90, centre);
    EXPECT_EQ(c.GetTextAlign(), TA_LEFT | TA_TOP);
    EXPECT_EQ(c.GetBkMode(), brush == clNone ? TRANSPARENT : OPAQUE);

    TCanvas& d = direct.GetCanvas();
    d.SetTextAlign(TA_LEFT | TA_TOP);
    d.SetBkMode(brush == clNone ? TRANSPARENT : OPAQUE);
    // (60, 45) is (20, 5) from the centre and turns to (5, -20), so the text starts at (45, 20).
    const TPoint p = RotatePoint(Point(60, 45), centre, 90);
    d.TextOut(p.X, p.Y, "Text");
    EXPECT_EQ(Rows(viaHelper), Rows(direct));
  }
}

TEST(PaintHelpers, MaxTextWidthIsTheWidestLine) {
  TBitmap bitmap(1, 1);
  TCanvas& canvas = bitmap.GetCanvas();
  canvas.GetFont().SetName("Arial");
  EXPECT_EQ(MaxTextWidth(canvas, {}), 0);
  const std::int32_t wide = canvas.TextWidth("WWWW");
  // The widest line is neither first nor last, so returning either end would fail. An empty line
  // simply adds no width.
  EXPECT_EQ(MaxTextWidth(canvas, {"i", "WWWW", "", "mm"}), wide);
  // Guards the test itself: "WWWW" really has to be the wider line in this face.
  EXPECT_GT(wide, canvas.TextWidth("mm"));
}

}  // namespace
}  // namespace liveqr
