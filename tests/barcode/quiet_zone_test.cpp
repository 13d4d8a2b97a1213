/*
 * Paints quiet zones onto a canvas that records its calls, and checks both the marks drawn and the
 * rectangle left for the symbol. Paint takes that rectangle by reference and shrinks it by the
 * margins and by an indicator band on each side, so a caller has to use the changed value
 * afterwards. The style decides how the four corners of the band are marked, without affecting the
 * remaining area.
 */
#include "barcode/quiet_zone.h"

#include <gtest/gtest.h>

#include "barcode/recording_canvas.h"

namespace liveqr {
namespace {

// Margins and band are percentages, of the width horizontally and of the height vertically; the
// 200 by 100 canvas keeps the two apart. In the last case the left edge is 10% + 10% of 200 = 40
// and the top 20% + 10% of 100 = 30. A hidden zone leaves the rectangle alone, and a band of size
// 0 draws no marks even with a line style.
TEST(QuietZone, Geometry) {
  struct Case {
    const char* label;
    bool visible;
    std::int32_t margins[4];  // left, top, right, bottom
    std::int32_t indicator;
    TQuietZoneIndicatorStyle style;
    TRect after;
    std::size_t lines, polygons, rectangles;
  };
  const Case cases[] = {
      {"hidden", false, {10, 10, 10, 10}, 5, qzLines, {0, 0, 200, 100}, 0, 0, 0},
      {"band only, lines", true, {0, 0, 0, 0}, 5, qzLines, {10, 5, 190, 95}, 8, 0, 0},
      {"band only, triangles", true, {0, 0, 0, 0}, 5, qzTriangel, {10, 5, 190, 95}, 0, 4, 0},
      {"band only, rectangles", true, {0, 0, 0, 0}, 5, qzRectangle, {10, 5, 190, 95}, 0, 0, 4},
      {"band, no indicators", true, {0, 0, 0, 0}, 5, qzNone, {10, 5, 190, 95}, 0, 0, 0},
      {"side margins", true, {10, 0, 10, 0}, 0, qzLines, {20, 0, 180, 100}, 0, 0, 0},
      {"all margins and band", true, {10, 20, 5, 10}, 10, qzLines, {40, 30, 170, 80}, 8, 0, 0},
  };
  for (const Case& c : cases) {
    TQuietZone zone(nullptr);
    zone.SetVisible(c.visible);
    zone.SetLeft(c.margins[0]);
    zone.SetTop(c.margins[1]);
    zone.SetRight(c.margins[2]);
    zone.SetBottom(c.margins[3]);
    zone.SetIndicatorSize(c.indicator);
    zone.SetStyle(c.style);
    TRecordingCanvas canvas(200, 100);
    TRect rect{0, 0, 200, 100};
    zone.Paint(canvas, rect);
    EXPECT_EQ(rect, c.after) << c.label;
    EXPECT_EQ(canvas.Lines.size(), c.lines) << c.label;
    EXPECT_EQ(canvas.Polygons.size(), c.polygons) << c.label;
    EXPECT_EQ(canvas.Rectangles.size(), c.rectangles) << c.label;
  }
}

TEST(QuietZone, CornerMarks) {
  TQuietZone zone(nullptr);
  zone.SetVisible(true);
  zone.GetPen().SetColor(clRed);
  TRecordingCanvas canvas(200, 100);
  TRect rect{0, 0, 200, 100};
  // No size is set, so this also pins the default band of 5: 10 pixels across and 5 down, with no
  // margins.
  zone.Paint(canvas, rect);
  using Line = std::pair<TPoint, TPoint>;
  // Each pair is the pen position and the end point of one line. Two lines per corner form an
  // angle whose ends touch the outer border.
  const std::vector<Line> expected = {
      {{10, 0}, {10, 5}},      {{10, 5}, {0, 5}},       // top-left
      {{10, 100}, {10, 95}},   {{10, 95}, {0, 95}},     // bottom-left
      {{190, 100}, {190, 95}}, {{190, 95}, {200, 95}},  // bottom-right
      {{190, 0}, {190, 5}},    {{190, 5}, {200, 5}},    // top-right
  };
  EXPECT_EQ(canvas.Lines, expected);
  // The marks are drawn with the zone's own pen, which stays on the canvas afterwards.
  EXPECT_EQ(canvas.GetPen().GetColor(), clRed);
}

TEST(QuietZone, RectangleIndicators) {
  TQuietZone zone(nullptr);
  zone.SetVisible(true);
  zone.SetStyle(qzRectangle);
  TRecordingCanvas canvas(200, 100);
  TRect rect{0, 0, 200, 100};
  zone.Paint(canvas, rect);
  EXPECT_EQ(
      canvas.Rectangles,
      (std::vector<TRect>{{0, 0, 10, 5}, {0, 95, 10, 100}, {190, 95, 200, 100}, {190, 0, 200, 5}}));
  EXPECT_EQ(canvas.Pixel(0, 0), clBlack);
  // The area left for the symbol is not painted over; it still has the canvas's initial white.
  EXPECT_EQ(canvas.Pixel(50, 50), clWhite);
}

TEST(QuietZone, AssignWritesThroughTheAccessors) {
  TQuietZone source(nullptr);
  source.SetVisible(true);
  source.SetStyle(qzTriangel);
  source.SetIndicatorSize(7);
  source.SetLeft(1);
  source.SetTop(2);
  source.SetRight(3);
  source.SetBottom(4);
  source.GetPen().SetWidth(2);
  TQuietZone copy(nullptr);
  copy.Assign(source);
  EXPECT_TRUE(copy.GetVisible());
  EXPECT_EQ(copy.GetStyle(), qzTriangel);
  EXPECT_EQ(copy.GetIndicatorSize(), 7);
  // Packs the four margins into the digits of one number, so that two swapped sides change the
  // result.
  EXPECT_EQ(copy.GetLeft() * 1000 + copy.GetTop() * 100 + copy.GetRight() * 10 + copy.GetBottom(),
            1234);
  EXPECT_EQ(copy.GetPen().GetWidth(), 2);
}

}  // namespace
}  // namespace liveqr
