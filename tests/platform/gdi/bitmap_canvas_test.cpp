/*
 * Small bitmaps are drawn on through their canvas, then turned by Rows into one string per row and
 * compared with a picture: a dot is white, # black, r red and g kGreen. Brush, pen and pen
 * position stay in the canvas between calls, so the statements within a test depend on their
 * order. Where a fast path must agree with a plain one, the expected bitmap is painted by simpler
 * calls instead of being written out. Other tests cover bitmap creation, extreme coordinates and
 * the guard that puts drawing state back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "platform/base/exceptions.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/raster.h"
#include "support/pixel_rows.h"

namespace liveqr {
namespace {

using test::kGreen;
using test::Rows;

using Picture = std::vector<std::string>;

TEST(Bitmap, StartsWhiteAtTheScreenDepth) {
  TBitmap bitmap(3, 2);
  EXPECT_EQ(TBitmap::BitsPerPixel, 24);
  EXPECT_EQ(Rows(bitmap), (Picture{"...", "..."}));
  // Column 3 is one past the last column of a bitmap three wide, so the read gives clNone instead
  // of touching memory.
  EXPECT_EQ(bitmap.GetPixel(3, 0), clNone);
  bitmap.SetPixel(1, 1, RGB(1, 2, 3));
  EXPECT_EQ(bitmap.GetPixel(1, 1), RGB(1, 2, 3));
  EXPECT_EQ(TBitmap(0, 0).GetWidth(), 0);
}

TEST(Bitmap, RefusesNegativeAndHugeSizes) {
  // 65536 x 65536 is 2 to the power 32, which becomes 0 in 32-bit arithmetic, so a size check on a
  // product that narrow would let it through.
  for (auto size : {std::make_pair(-1, 2), std::make_pair(65536, 65536)}) {
    try {
      TBitmap bitmap(size.first, size.second);
      // Reached only if the constructor returns, which would otherwise let the test pass without
      // checking any message.
      ADD_FAILURE() << size.first;
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), "Invalid image size " + std::to_string(size.first) + " x " +
                                           std::to_string(size.second));
    }
  }
}

// Each test gets a fresh white bitmap of 8 x 6 with the default pen and brush, so no drawing state
// leaks from one test to the next.
class CanvasTest : public ::testing::Test {
 protected:
  // Must stay above canvas: members are initialised in declaration order, and the reference is
  // taken from this bitmap.
  TBitmap bitmap{8, 6};
  TCanvas& canvas = bitmap.GetCanvas();
  void Background(TColor colour) {
    canvas.GetBrush().SetColor(colour);
    canvas.FillRect(Rect(0, 0, bitmap.GetWidth(), bitmap.GetHeight()));
  }
};

TEST_F(CanvasTest, FillRectExcludesRightAndBottomAndClips) {
  canvas.GetBrush().SetColor(clBlack);
  canvas.FillRect(Rect(1, 1, 4, 3));
  // Only columns 6 and 7 of rows 4 and 5 lie on the bitmap; the rest of the rectangle is cut off.
  canvas.FillRect(Rect(6, 4, 100, 100));
  canvas.FillRect(Rect(5, 0, 4, 2));  // inverted: nothing
  canvas.GetBrush().SetStyle(bsClear);
  canvas.FillRect(Rect(0, 0, 8, 6));            // hollow: nothing
  EXPECT_EQ(Rows(bitmap), (Picture{"........",  //
                                   ".###....",  //
                                   ".###....",  //
                                   "........",  //
                                   "......##",  //
                                   "......##"}));
}

TEST_F(CanvasTest, RectangleOutlinesWithThePenAndFillsInsideWithTheBrush) {
  canvas.GetBrush().SetColor(clRed);
  // Sorted, the corners are 1, 0, 5, 4. Right and bottom are excluded, so the outline runs on
  // columns 1 and 4 and rows 0 and 3, leaving columns 2 to 3 of rows 1 to 2 for the brush.
  canvas.Rectangle(5, 4, 1, 0);  // corners in any order
  canvas.GetPen().SetStyle(psClear);
  // Columns 6 to 7 and rows 1 to 5 shrink to column 6 and rows 1 to 4.
  canvas.Rectangle(Rect(6, 1, 8, 6));           // no pen: one less at right and bottom
  EXPECT_EQ(Rows(bitmap), (Picture{".####...",  //
                                   ".#rr#.r.",  //
                                   ".#rr#.r.",  //
                                   ".####.r.",  //
                                   "......r.",  //
                                   "........"}));
}

TEST_F(CanvasTest, PolygonFillsPixelCentresInsideAndOutlinesThroughTheVertices) {
  canvas.GetBrush().SetColor(clBlack);
  canvas.GetPen().SetStyle(psClear);
  // A pixel is filled when its centre is inside. In row 0 the centre of column 2 is at 2.5 + 0.5 =
  // 3, below the slanted edge's sum of 4, while column 3 lies exactly on the edge and stays white.
  // The rows therefore hold 3, 2, 1 and 0 pixels.
  canvas.Polygon({Point(0, 0), Point(4, 0), Point(0, 4)});
  canvas.GetBrush().SetStyle(bsClear);
  canvas.GetPen().SetStyle(psSolid);
  canvas.GetPen().SetColor(clRed);
  // The outline passes through the vertices themselves, so column 7 and row 4 are painted, whereas
  // Rectangle stops one short of its right and bottom.
  canvas.Polygon({Point(5, 1), Point(7, 1), Point(7, 4), Point(5, 4)});
  EXPECT_EQ(Rows(bitmap), (Picture{"###.....",  //
                                   "##...rrr",  //
                                   "#....r.r",  //
                                   ".....r.r",  //
                                   ".....rrr",  //
                                   "........"}));
}

// Row 2 crosses edges at 0, 2, 6 and 8, and filling between alternate pairs leaves columns 2 to 5
// open. A winding rule would fill them, as both squares turn the same way. The joining edge is
// walked once each way, so its crossings cancel out.
TEST(Canvas, PolygonUsesTheAlternateRule) {
  TBitmap bitmap(8, 8);
  TCanvas& canvas = bitmap.GetCanvas();
  canvas.GetBrush().SetColor(clBlack);
  canvas.GetPen().SetStyle(psClear);
  // An outer and an inner square in the same direction, joined at a corner.
  canvas.Polygon({Point(0, 0), Point(8, 0), Point(8, 8), Point(0, 8), Point(0, 0), Point(2, 2),
                  Point(6, 2), Point(6, 6), Point(2, 6), Point(2, 2)});
  EXPECT_EQ(Rows(bitmap), (Picture{"########",  //
                                   "########",  //
                                   "##....##",  //
                                   "##....##",  //
                                   "##....##",  //
                                   "##....##",  //
                                   "########",  //
                                   "########"}));
}

TEST(Canvas, AxisParallelPolygonsFillWhatFillRectFillsAtEveryQuarterTurn) {
  const TRect target = Rect(2, 1, 7, 4);
  TBitmap expected(9, 6);
  expected.GetCanvas().GetBrush().SetColor(clBlack);
  expected.GetCanvas().FillRect(target);
  const std::vector<TPoint> corners = {Point(2, 1), Point(7, 1), Point(7, 4), Point(2, 4)};
  for (int start = 0; start < 4; ++start) {
    for (bool reversed : {false, true}) {
      std::vector<TPoint> points;
      for (int i = 0; i < 4; ++i) {
        // Adding 4 keeps the index from going negative: start 0 and i 3 give 1, where the plain
        // remainder would be -3. Reversed from start 0, the corners come in the order 0, 3, 2, 1.
        const int k = reversed ? (start - i + 4) % 4 : (start + i) % 4;
        points.push_back(corners[k]);
      }
      TBitmap bitmap(9, 6);
      bitmap.GetCanvas().GetBrush().SetColor(clBlack);
      bitmap.GetCanvas().GetPen().SetStyle(psClear);
      bitmap.GetCanvas().Polygon(points);
      EXPECT_EQ(Rows(bitmap), Rows(expected)) << "start " << start << " reversed " << reversed;
    }
  }
}

// The canvas fills axis-parallel rectangles without scanning their edges;
// every four-point polygon must still fill what the edge scan gives.
TEST(Canvas, FourPointPolygonsFillWhatTheirEdgesEnclose) {
  // The bow tie has the same corners as the rectangle in another order, so recognising a rectangle
  // by its corners alone would wrongly fill all of it.
  const std::vector<std::vector<TPoint>> polygons = {
      {Point(1, 1), Point(6, 1), Point(6, 4), Point(1, 4)},        // rectangle
      {Point(6, 4), Point(6, 1), Point(1, 1), Point(1, 4)},        // the other way round
      {Point(1, 1), Point(6, 1), Point(1, 4), Point(6, 4)},        // bow tie on its corners
      {Point(1, 1), Point(6, 1), Point(6, 1), Point(1, 4)},        // a corner twice
      {Point(3, 0), Point(7, 2), Point(3, 5), Point(0, 2)},        // diamond
      {Point(1, 1), Point(6, 1), Point(6, 1), Point(6, 1)},        // flat
      {Point(-5, -5), Point(20, -5), Point(20, 9), Point(-5, 9)},  // past every edge
  };
  for (const std::vector<TPoint>& points : polygons) {
    TBitmap scanned(8, 6);
    // The expected picture comes straight from the edge scan. Each callback hands over one span of
    // row y, with right excluded, already limited to the clip rectangle, which matches the bitmap.
    ScanPolygon(points, Rect(0, 0, 8, 6),
                [&](std::int32_t y, std::int32_t left, std::int32_t right) {
                  for (std::int32_t x = left; x < right; ++x) scanned.SetPixel(x, y, clBlack);
                });
    TBitmap filled(8, 6);
    filled.GetCanvas().GetBrush().SetColor(clBlack);
    // Without a pen only the fill is compared; an outline would cover pixels the scan never
    // reports.
    filled.GetCanvas().GetPen().SetStyle(psClear);
    filled.GetCanvas().Polygon(points);
    EXPECT_EQ(Rows(filled), Rows(scanned))
        << points[0].X << "," << points[0].Y << " " << points[2].X << "," << points[2].Y;
  }
}

// A band paints what a FillRect of it and one per run paint, whether its
// rows are copied (solid colours covering it) or each run is filled.
TEST(Canvas, FillBandPaintsWhatItsFillRectsPaint) {
  struct Case {
    const char* label;
    TRect band;
    std::vector<TColourRun> runs;
    TBrushStyle style;
  };
  const TColor red = clRed;
  // Run columns are canvas coordinates, not offsets into the band, and the band's sides do not
  // limit them. In "a run past the band" the band covers columns 2 to 5, yet the runs also paint
  // columns 1, 6 and 7. Likewise an inverted band paints nothing itself, but its run still fills
  // columns 2 and 3 of rows 1 to 4.
  const Case cases[] = {
      {"runs inside", Rect(1, 1, 9, 5), {{2, 4, clBlack}, {5, 6, red}, {8, 9, clBlack}}, bsSolid},
      {"no runs", Rect(0, 0, 10, 6), {}, bsSolid},
      {"clipped at every side", Rect(-3, -2, 14, 9), {{-3, 1, clBlack}, {8, 14, red}}, bsSolid},
      {"one row", Rect(1, 2, 9, 3), {{2, 5, clBlack}}, bsSolid},
      {"a run past the band", Rect(2, 1, 6, 5), {{1, 3, clBlack}, {5, 8, red}}, bsSolid},
      {"an inverted run", Rect(1, 1, 9, 5), {{6, 3, clBlack}}, bsSolid},
      {"inverted band", Rect(9, 1, 1, 5), {{2, 4, clBlack}}, bsSolid},
      {"empty run colour", Rect(1, 1, 9, 5), {{2, 4, clNone}}, bsSolid},
      {"hatched", Rect(0, 0, 10, 6), {{2, 7, clBlack}}, bsDiagCross},
      {"hollow brush", Rect(0, 1, 10, 5), {{2, 7, clBlack}}, bsClear},
  };
  const TColor light = clWhite;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TBitmap expected(10, 6), banded(10, 6);
    for (TBitmap* bitmap : {&expected, &banded}) {
      // The green ground makes a missed band visible, since a new bitmap is as white as the band
      // colour. The style under test is set only after this fill, because a hollow brush would
      // leave the ground unpainted.
      bitmap->GetCanvas().GetBrush().SetColor(kGreen);
      bitmap->GetCanvas().FillRect(Rect(0, 0, 10, 6));
      bitmap->GetCanvas().GetBrush().SetStyle(c.style);
    }
    TCanvas& canvas = expected.GetCanvas();
    canvas.GetBrush().SetColor(light);
    canvas.FillRect(c.band);
    for (const TColourRun& run : c.runs) {
      canvas.GetBrush().SetColor(run.Colour);
      canvas.FillRect(TRect{run.Left, c.band.Top, run.Right, c.band.Bottom});
    }
    banded.GetCanvas().FillBand(c.band, light, c.runs);
    EXPECT_EQ(Rows(banded), Rows(expected));
    // The brush left behind is part of the contract: it carries the colour of the last run, or the
    // band colour when there are no runs, just as the separate fills leave it.
    EXPECT_EQ(banded.GetCanvas().GetBrush().GetColor(), canvas.GetBrush().GetColor());
    EXPECT_EQ(banded.GetCanvas().GetBrush().GetStyle(), canvas.GetBrush().GetStyle());
  }
}

TEST_F(CanvasTest, LineToLeavesOutTheLastPixel) {
  canvas.MoveTo(0, 0);
  canvas.LineTo(4, 0);
  // Starts where the previous line ended, so the corner pixel (4, 0) that line left out is painted
  // now, and (4, 3) stays white.
  canvas.LineTo(4, 3);
  canvas.GetPen().SetColor(clRed);
  canvas.MoveTo(0, 1);
  canvas.LineTo(3, 4);  // diagonal
  canvas.MoveTo(2, 5);
  // The exact rows for columns 2 to 6 are 5, 4.6, 4.2, 3.8 and 3.4, which round to 5, 5, 4, 4 and
  // 3.
  canvas.LineTo(7, 3);  // shallow: two rows up over five columns
  EXPECT_EQ(canvas.GetPenPos(), Point(7, 3));
  canvas.GetPen().SetStyle(psClear);
  // A clear pen paints nothing but still moves the pen position.
  canvas.LineTo(0, 3);
  EXPECT_EQ(canvas.GetPenPos(), Point(0, 3));
  EXPECT_EQ(Rows(bitmap), (Picture{"#####...",  //
                                   "r...#...",  //
                                   ".r..#...",  //
                                   "..r...r.",  //
                                   "....rr..",  //
                                   "..rr...."}));
}

TEST_F(CanvasTest, WidePensStrokeAroundThePath) {
  canvas.GetPen().SetWidth(3);
  canvas.MoveTo(2, 2);
  // The stroke takes one row on either side of row 2. It also reaches column 1, before the start,
  // and column 6, the end point that a line one pixel wide would leave out.
  canvas.LineTo(6, 2);
  EXPECT_EQ(Rows(bitmap), (Picture{"........",  //
                                   ".######.",  //
                                   ".######.",  //
                                   ".######.",  //
                                   "........",  //
                                   "........"}));
}

TEST(Canvas, DiagonalCrossHatchKeepsTheGaps) {
  TBitmap bitmap(10, 9);
  TCanvas& canvas = bitmap.GetCanvas();
  canvas.GetBrush().SetColor(kGreen);
  canvas.FillRect(Rect(0, 0, 10, 9));
  canvas.GetBrush().SetColor(clRed);
  canvas.GetBrush().SetStyle(bsDiagCross);
  canvas.FillRect(Rect(0, 0, 10, 9));
  // The pattern repeats every 8 pixels, so row 8 equals row 0 and column 8 equals column 0. Pixels
  // between the hatch lines keep the green already there.
  EXPECT_EQ(Rows(bitmap), (Picture{"rggggggrrg",  //
                                   "grggggrggr",  //
                                   "ggrggrgggg",  //
                                   "gggrrggggg",  //
                                   "gggrrggggg",  //
                                   "ggrggrgggg",  //
                                   "grggggrggr",  //
                                   "rggggggrrg",  //
                                   "rggggggrrg"}));
}

TEST(Canvas, HugeCoordinatesAreClippedNotWalked) {
  TBitmap bitmap(4, 3);
  TCanvas& canvas = bitmap.GetCanvas();
  canvas.MoveTo(-2000000000, 1);
  // The line spans 4,000,000,000 columns, more than a signed 32-bit integer holds, so its length
  // needs wider arithmetic, and stepping pixel by pixel would take far too long.
  canvas.LineTo(2000000000, 1);
  canvas.GetBrush().SetColor(clRed);
  canvas.GetPen().SetStyle(psClear);
  canvas.Polygon({Point(-2000000000, 2), Point(2000000000, 2), Point(2000000000, 2000000000),
                  Point(-2000000000, 2000000000)});
  EXPECT_EQ(Rows(bitmap), (Picture{"....", "####", "rrrr"}));
}

TEST(Canvas, EmptyRectanglesAtTheEndsOfTheRangeDrawNothing) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  TBitmap bitmap(4, 3);
  TCanvas& canvas = bitmap.GetCanvas();
  canvas.GetBrush().SetColor(clRed);
  // Both styles matter because Rectangle takes one off right and bottom: one below kMin does not
  // fit in 32 bits, and a wrapped result would turn an empty rectangle into a huge one.
  for (TPenStyle pen : {psSolid, psClear}) {
    canvas.GetPen().SetStyle(pen);
    canvas.Rectangle(kMax, 0, kMax, 2);
    canvas.Rectangle(0, kMax, 3, kMax);
    canvas.Rectangle(kMin, kMin, kMin, 2);
    canvas.Rectangle(0, kMin, 3, kMin);
  }
  EXPECT_EQ(Rows(bitmap), (Picture{"....", "....", "...."}));
}

TEST(CanvasState, GuardRestoresBrushFontAndPenWhenAnExceptionPasses) {
  TBitmap bitmap(1, 1);
  TCanvas& canvas = bitmap.GetCanvas();
  canvas.GetBrush().SetColor(clRed);
  canvas.GetFont().SetName("Arial");
  // These are objects, not references, because a reference would only compare the canvas with
  // itself afterwards.
  const TBrush brush(canvas.GetBrush());
  const TFont font(canvas.GetFont());
  const TPen pen(canvas.GetPen());
  try {
    // Unwinding destroys the guard before the handler is entered, so the checks after it see the
    // restored state.
    TCanvasStateGuard guard(canvas);
    canvas.GetBrush().SetStyle(bsDiagCross);
    canvas.GetPen().SetColor(clRed);
    canvas.GetFont().SetSize(30);
    canvas.SetTextAlign(TA_CENTER);
    throw std::runtime_error("paint failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(canvas.GetBrush(), brush);
  EXPECT_EQ(canvas.GetFont(), font);
  EXPECT_EQ(canvas.GetPen(), pen);
  EXPECT_EQ(canvas.GetTextAlign(), TA_CENTER);  // device settings are not part of it
}

}  // namespace
}  // namespace liveqr
