#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "platform/exceptions.h"
#include "platform/gdi/bitmap.h"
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
  EXPECT_EQ(bitmap.GetPixel(3, 0), clNone);
  bitmap.SetPixel(1, 1, RGB(1, 2, 3));
  EXPECT_EQ(bitmap.GetPixel(1, 1), RGB(1, 2, 3));
  EXPECT_EQ(TBitmap(0, 0).GetWidth(), 0);
}

TEST(Bitmap, RefusesNegativeAndHugeSizes) {
  for (auto size : {std::make_pair(-1, 2), std::make_pair(65536, 65536)}) {
    try {
      TBitmap bitmap(size.first, size.second);
      ADD_FAILURE() << size.first;
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), "Invalid image size " + std::to_string(size.first) + " x " +
                                           std::to_string(size.second));
    }
  }
}

class CanvasTest : public ::testing::Test {
 protected:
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
  canvas.Rectangle(5, 4, 1, 0);  // corners in any order
  canvas.GetPen().SetStyle(psClear);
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
  canvas.Polygon({Point(0, 0), Point(4, 0), Point(0, 4)});
  canvas.GetBrush().SetStyle(bsClear);
  canvas.GetPen().SetStyle(psSolid);
  canvas.GetPen().SetColor(clRed);
  canvas.Polygon({Point(5, 1), Point(7, 1), Point(7, 4), Point(5, 4)});
  EXPECT_EQ(Rows(bitmap), (Picture{"###.....",  //
                                   "##...rrr",  //
                                   "#....r.r",  //
                                   ".....r.r",  //
                                   ".....rrr",  //
                                   "........"}));
}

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

TEST_F(CanvasTest, LineToLeavesOutTheLastPixel) {
  canvas.MoveTo(0, 0);
  canvas.LineTo(4, 0);
  canvas.LineTo(4, 3);
  canvas.GetPen().SetColor(clRed);
  canvas.MoveTo(0, 1);
  canvas.LineTo(3, 4);  // diagonal
  canvas.MoveTo(2, 5);
  canvas.LineTo(7, 3);  // shallow: two rows up over five columns
  EXPECT_EQ(canvas.GetPenPos(), Point(7, 3));
  canvas.GetPen().SetStyle(psClear);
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
  const TBrush brush(canvas.GetBrush());
  const TFont font(canvas.GetFont());
  const TPen pen(canvas.GetPen());
  try {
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
