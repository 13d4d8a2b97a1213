/*
 * Draws text on small bitmaps and judges it by the pixels that changed, so no reference pictures
 * are needed. The fixture paints a green ground and selects a font; a test draws, and InkOf then
 * counts the pixels that are not ground and boxes them. Those results are compared with the
 * measured text cell, with a clip rectangle, or with a second drawing whose style, reference point
 * or angle differs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/graphics/bitmap.h"
#include "support/pixel_rows.h"

namespace liveqr {
namespace {

using test::kGreen;
using test::Rows;

// Pixels that differ from the background, and their bounding box.
struct Ink {
  std::int32_t Count = 0;
  // Starts inside out, so the first ink pixel sets all four sides; with no ink it stays that way
  // and Count is 0.
  TRect Box{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
};

Ink InkOf(const TBitmap& bitmap, TColor background) {
  Ink ink;
  for (std::int32_t y = 0; y < bitmap.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < bitmap.GetWidth(); ++x) {
      if (bitmap.GetPixel(x, y) == background) continue;
      ++ink.Count;
      ink.Box.Left = std::min(ink.Box.Left, x);
      ink.Box.Top = std::min(ink.Box.Top, y);
      // Right and Bottom are one past the last ink pixel, which lets the box equal a filled
      // rectangle: ink in columns 15 to 39 gives 15 and 40.
      ink.Box.Right = std::max(ink.Box.Right, x + 1);
      ink.Box.Bottom = std::max(ink.Box.Bottom, y + 1);
    }
  }
  return ink;
}

// An inside-out box without ink also passes, so callers check Count first.
bool Inside(const TRect& inner, const TRect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}

class TextTest : public ::testing::Test {
 protected:
  static constexpr std::int32_t kSize = 120;
  TBitmap bitmap{kSize, kSize};
  // A reference taken from bitmap, which must therefore be declared first.
  TCanvas& canvas = bitmap.GetCanvas();

  void SetUp() override {
    canvas.GetBrush().SetColor(kGreen);
    canvas.FillRect(Rect(0, 0, kSize, kSize));
    canvas.GetFont().SetName("Arial");
    canvas.GetFont().SetHeight(-20);
  }
  void Turn(std::int32_t tenths) {
    TLogFont lf = canvas.GetFont().GetHandle();
    lf.lfEscapement = tenths;
    canvas.GetFont().SetHandle(lf);
  }
  TRect Cell(std::int32_t x, std::int32_t y, const std::string& text) const {
    return Rect(x, y, x + canvas.TextWidth(text), y + canvas.TextHeight(text));
  }
};

TEST_F(TextTest, TransparentTextTouchesOnlyItsGlyphsInsideTheCell) {
  canvas.SetBkMode(TRANSPARENT);
  canvas.TextOut(10, 30, "Hg");
  const Ink ink = InkOf(bitmap, kGreen);
  ASSERT_GT(ink.Count, 40);
  EXPECT_TRUE(Inside(ink.Box, Cell(10, 30, "Hg")));
  // The gaps between the strokes of the H keep the background.
  EXPECT_LT(ink.Count, (ink.Box.Right - ink.Box.Left) * (ink.Box.Bottom - ink.Box.Top) / 2);
}

TEST_F(TextTest, OpaqueTextFillsExactlyTheCellWithTheBrushColour) {
  canvas.SetBkMode(OPAQUE);
  // White has to differ from the green ground, or the filled cell would not be counted as ink.
  canvas.GetBrush().SetColor(clWhite);
  canvas.TextOut(10, 30, "Hg");
  EXPECT_EQ(InkOf(bitmap, kGreen).Box, Cell(10, 30, "Hg"));
  EXPECT_EQ(InkOf(bitmap, kGreen).Count, canvas.TextWidth("Hg") * canvas.TextHeight("Hg"));
  EXPECT_EQ(bitmap.GetPixel(10, 30), clWhite);

  // A hollow brush or clNone leaves the background even in opaque mode.
  TBitmap other(kSize, kSize);
  other.GetCanvas().GetBrush().SetColor(clNone);
  other.GetCanvas().TextOut(10, 30, "Hg");
  const Ink ink = InkOf(other, clWhite);
  EXPECT_LT(ink.Count, canvas.TextWidth("Hg") * canvas.TextHeight("Hg") / 2);
}

TEST_F(TextTest, AlignmentMovesTheReferencePoint) {
  const std::string text = "Wide";
  canvas.SetBkMode(TRANSPARENT);
  canvas.TextOut(10, 20, text);
  const Ink leftTop = InkOf(bitmap, kGreen);
  const std::int32_t width = canvas.TextWidth(text);
  const TTextMetric metric = GetFontMetrics(canvas.GetFont().GetHandle());
  // Each row names the same place through another reference point, so the drawing must match pixel
  // for pixel. Half the width rounds down: a width of 41 would put the centre at 10 + 20 = 30.
  struct Row {
    const char* label;
    std::uint32_t align;
    std::int32_t x, y;
  } rows[] = {
      {"centre", TA_CENTER | TA_TOP, 10 + width / 2, 20},
      {"right", TA_RIGHT | TA_TOP, 10 + width, 20},
      {"baseline", TA_LEFT | TA_BASELINE, 10, 20 + metric.tmAscent},
      {"bottom", TA_LEFT | TA_BOTTOM, 10, 20 + metric.tmHeight},
  };
  for (const Row& row : rows) {
    TBitmap other(kSize, kSize);
    TCanvas& c = other.GetCanvas();
    c.GetBrush().SetColor(kGreen);
    c.FillRect(Rect(0, 0, kSize, kSize));
    c.SetFont(canvas.GetFont());
    c.SetBkMode(TRANSPARENT);
    c.SetTextAlign(row.align);
    c.TextOut(row.x, row.y, text);
    EXPECT_EQ(Rows(other), Rows(bitmap)) << row.label;
  }
  // Matching pictures would prove nothing if the first had no text.
  EXPECT_GT(leftTop.Count, 0);
}

TEST_F(TextTest, TextRectClipsAndFillsTheRectangleWithASolidBrush) {
  const TRect clip = Rect(15, 25, 40, 40);
  canvas.GetBrush().SetStyle(bsClear);
  canvas.TextRect(clip, 10, 20, "Clipped text");
  const Ink hollow = InkOf(bitmap, kGreen);
  ASSERT_GT(hollow.Count, 0);
  EXPECT_TRUE(Inside(hollow.Box, clip));

  // Setting a colour makes the hollow brush solid again, so this call fills the whole rectangle,
  // 40 - 15 = 25 by 40 - 25 = 15 pixels.
  canvas.GetBrush().SetColor(clWhite);
  canvas.TextRect(clip, 10, 20, "Clipped text");
  EXPECT_EQ(InkOf(bitmap, kGreen).Box, clip);
  EXPECT_EQ(InkOf(bitmap, kGreen).Count, 25 * 15);
}

TEST_F(TextTest, UnderlineAddsABarBelowTheBaseline) {
  canvas.SetBkMode(TRANSPARENT);
  canvas.TextOut(10, 20, "ab");
  const Ink plain = InkOf(bitmap, kGreen);
  // Repaints the ground so that the second count does not include the first text.
  SetUp();
  canvas.GetFont().SetStyle(TFontStyles{fsUnderline});
  canvas.TextOut(10, 20, "ab");
  const Ink underlined = InkOf(bitmap, kGreen);
  EXPECT_GT(underlined.Count, plain.Count + canvas.TextWidth("ab") / 2);
  // Bottom is exclusive, so exceeding this row number means ink in that row or below it.
  const std::int32_t baseline = 20 + GetFontMetrics(canvas.GetFont().GetHandle()).tmAscent;
  EXPECT_GT(underlined.Box.Bottom, baseline);
}

// Largest difference of the three channels.
int Distance(TColor a, TColor b) {
  return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                   std::abs(GetBValue(a) - GetBValue(b))});
}

// A turned text is the unturned one, turned, up to the rasteriser's rounding
// of edge coverage: escapement 900 reads upwards
// (the first character at the bottom), 1800 upside down, 2700 downwards.
TEST_F(TextTest, EscapementTurnsTheTextCounterClockwise) {
  constexpr int kCoverageSlack = 8;
  const std::string text = "LiveQR";
  const TPoint ref = Point(60, 60);
  canvas.SetBkMode(TRANSPARENT);
  canvas.GetFont().SetColor(clBlack);
  canvas.TextOut(ref.X, ref.Y, text);
  const TBitmap upright = std::move(bitmap);
  // A turned pixel covers the cell on the other side of the reference point, hence the -1 on
  // negated offsets. For offset (3, 2) from (60, 60), 900 gives (62, 56), 1800 gives (56, 57) and
  // 2700 gives (57, 63).
  struct Row {
    std::int32_t tenths;
    // Where the pixel at offset (a along, d down) from ref goes.
    TPoint (*map)(TPoint ref, std::int32_t a, std::int32_t d);
  } rows[] = {
      {900, [](TPoint r, std::int32_t a, std::int32_t d) { return Point(r.X + d, r.Y - 1 - a); }},
      {1800,
       [](TPoint r, std::int32_t a, std::int32_t d) { return Point(r.X - 1 - a, r.Y - 1 - d); }},
      {2700, [](TPoint r, std::int32_t a, std::int32_t d) { return Point(r.X - 1 - d, r.Y + a); }},
  };
  for (const Row& row : rows) {
    TBitmap turned(kSize, kSize);
    TCanvas& c = turned.GetCanvas();
    c.GetBrush().SetColor(kGreen);
    c.FillRect(Rect(0, 0, kSize, kSize));
    c.SetFont(canvas.GetFont());
    TLogFont lf = c.GetFont().GetHandle();
    lf.lfEscapement = row.tenths;
    c.GetFont().SetHandle(lf);
    c.SetBkMode(TRANSPARENT);
    c.TextOut(ref.X, ref.Y, text);
    std::int32_t ink = 0, different = 0;
    for (std::int32_t y = 0; y < kSize; ++y) {
      for (std::int32_t x = 0; x < kSize; ++x) {
        const TColor before = upright.GetPixel(x, y);
        // Only upright ink is mapped; extra ink in the turned picture is left to the count
        // comparison below.
        if (before == kGreen) continue;
        ++ink;
        const TPoint p = row.map(ref, x - ref.X, y - ref.Y);
        if (Distance(turned.GetPixel(p.X, p.Y), before) > kCoverageSlack) ++different;
      }
    }
    // Without enough ink, finding no differences would mean little.
    ASSERT_GT(ink, 100);
    EXPECT_EQ(different, 0) << row.tenths;
    EXPECT_NEAR(InkOf(turned, kGreen).Count, ink, 2) << row.tenths;
  }
}

TEST_F(TextTest, TextFarOutsideTheBitmapDrawsNothing) {
  canvas.TextOut(-100000, 50, "gone");
  // This y is close to the 32-bit limit of 2147483647 and leaves little headroom for sums or
  // scaling. The last call repeats the check with text turned by 45 degrees.
  canvas.TextOut(50, 2000000000, "gone");
  Turn(450);
  canvas.TextOut(1000000, -1000000, "gone");
  EXPECT_EQ(InkOf(bitmap, kGreen).Count, 0);
}

}  // namespace
}  // namespace liveqr
