/*
 * Checks how captions above and below a symbol are laid out, by painting them on a canvas that
 * records each text call instead of judging pixels. Paint takes the rectangle by reference and
 * cuts off the space its lines use, so every test checks both the recorded calls and what is left
 * of the rectangle. Expected sizes are measured with a second canvas holding the same font, which
 * keeps the tests independent of the fonts installed. The fixture's component and canvas last for
 * one test, and loops clear the recorded texts between paints.
 */
#include "barcode/caption.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "barcode/component.h"
#include "barcode/recording_canvas.h"
#include "platform/base/muldiv.h"
#include "platform/graphics/text/font_engine.h"

namespace liveqr {
namespace {

// A caption of the component with AutoSize and MaxHeight off, so the line
// height is the font's own.
class CaptionLayout : public ::testing::Test {
 protected:
  // Returns the caption it was given so that calls can be chained. With both features off, neither
  // the width nor the height of the font is adjusted, and positions can be worked out from the
  // height of one line.
  TBarcodeCaption& Prepare(TBarcodeCaption& caption, std::vector<std::string> lines) {
    caption.SetText(lines);
    caption.SetAutoSize(false);
    caption.SetMaxHeight(0);
    return caption;
  }
  // One pixel of canvas is enough, since the font is only measured and nothing is drawn.
  std::int32_t HeightOfA(const TBarcodeCaption& caption) {
    TRecordingCanvas probe(1, 1);
    probe.SetFont(caption.GetFont());
    return probe.TextHeight("A");
  }

  TBarcodeComponent component;
  TRecordingCanvas canvas{200, 200};
  const TPoint centre{100, 100};
};

TEST_F(CaptionLayout, UpperTakesItsLinesOffTheTop) {
  TBarcodeCaption& caption = Prepare(component.GetCaptionUpper(), {"first", "second"});
  const std::int32_t h = HeightOfA(caption);
  TRect rect{0, 0, 200, 200};
  caption.Paint(canvas, rect, centre, 200);
  // Each line takes h and one extra pixel separates the block from what follows: with h = 16 the
  // lines start at 0 and 16 and the rectangle now starts at 33.
  EXPECT_EQ(rect, (TRect{0, 2 * h + 1, 200, 200}));
  ASSERT_EQ(canvas.Texts.size(), 2u);
  EXPECT_EQ(canvas.Texts[0].At, (TPoint{0, 0}));
  EXPECT_EQ(canvas.Texts[1].At, (TPoint{0, h}));
  EXPECT_EQ(canvas.Texts[1].Text, "second");
  EXPECT_EQ(canvas.Texts[0].BkMode, TRANSPARENT);  // BgColor clNone
}

TEST_F(CaptionLayout, BottomAndHumanTakeTheirLinesOffTheBottom) {
  for (TBarcodeCaption* caption : {&component.GetCaptionBottom(), &component.GetCaptionHuman()}) {
    Prepare(*caption, {"only"});
    const std::int32_t h = HeightOfA(*caption);
    TRect rect{10, 20, 190, 180};
    // Both captions paint on the fixture's canvas, so the first one's call has to go or the count
    // below would be 2.
    canvas.Texts.clear();
    caption->Paint(canvas, rect, centre, 180);
    // The spare pixel lies above the text here: with h = 16 the line starts at 164 and the
    // rectangle ends at 163.
    EXPECT_EQ(rect, (TRect{10, 20, 190, 180 - h - 1}));
    ASSERT_EQ(canvas.Texts.size(), 1u);
    EXPECT_EQ(canvas.Texts[0].At, (TPoint{10, 180 - h}));
  }
}

TEST_F(CaptionLayout, EmptyOrHiddenTakesNothing) {
  TRect rect{0, 0, 200, 200};
  component.GetCaptionUpper().Paint(canvas, rect, centre, 200);  // no lines
  Prepare(component.GetCaptionBottom(), {"text"}).SetVisible(false);
  component.GetCaptionBottom().Paint(canvas, rect, centre, 200);
  // The same rectangle went through both paints, so one comparison covers the caption without
  // lines and the hidden one.
  EXPECT_EQ(rect, (TRect{0, 0, 200, 200}));
  EXPECT_TRUE(canvas.Texts.empty());
  // A single empty line is a line.
  Prepare(component.GetCaptionUpper(), {""});
  component.GetCaptionUpper().Paint(canvas, rect, centre, 200);
  EXPECT_EQ(rect.Top, HeightOfA(component.GetCaptionUpper()) + 1);
}

TEST_F(CaptionLayout, LineSpacingAndAlignment) {
  TBarcodeCaption& caption = Prepare(component.GetCaptionUpper(), {"ab", "abcdef"});
  caption.SetLineSpacing(50);
  // Line spacing is a percentage added to the line height: 50 on a height of 16 gives a step of
  // 24. The last line carries it too, so two lines move the top to 2 * 24 + 1 = 49.
  const std::int32_t h = MulDiv(HeightOfA(caption), 150, 100);
  struct Case {
    TAlignment alignment;
    std::int32_t firstX;  // for the line "ab"
  };
  TRecordingCanvas probe(1, 1);
  probe.SetFont(caption.GetFont());
  const std::int32_t w = probe.TextWidth("ab");
  // Lines are aligned within the layout width handed to Paint, 150, counted from the left edge at
  // 10, and not within the rectangle's own 190. If "ab" is 20 wide, it starts at 10, 140 or 75.
  const Case cases[] = {
      {taLeftJustify, 10}, {taRightJustify, 10 + 150 - w}, {taCenter, 10 + (150 - w) / 2}};
  for (const Case& c : cases) {
    caption.SetAlignment(c.alignment);
    TRect rect{10, 0, 200, 200};
    canvas.Texts.clear();
    caption.Paint(canvas, rect, centre, 150);
    EXPECT_EQ(rect.Top, 2 * h + 1) << c.alignment;
    ASSERT_EQ(canvas.Texts.size(), 2u);
    EXPECT_EQ(canvas.Texts[0].At.X, c.firstX) << c.alignment;
    EXPECT_EQ(canvas.Texts[1].At.Y, h);
  }
}

TEST_F(CaptionLayout, MaxHeightShrinksTheFont) {
  TBarcodeCaption& caption = component.GetCaptionUpper();
  caption.SetText({"one", "two"});
  caption.SetAutoSize(false);
  // A large size makes two lines exceed the height limit. MaxHeight itself is not set, so the test
  // depends on the component's default, taken as 25 percent below.
  caption.GetFont().SetSize(30);
  const std::int32_t h = HeightOfA(caption);
  TRect rect{0, 0, 200, 100};
  // The part of the rectangle's height that the lines would take, in percent. The rectangle is 100
  // high, so the share equals 2 * h.
  const std::int32_t share = MulDiv(100, 2 * h, 100);
  // Without this the font might fit as it is, and the test would not reach the shrinking.
  ASSERT_GT(share, 25);
  caption.Paint(canvas, rect, centre, 200);
  TFont expected;
  expected.Assign(caption.GetFont());
  // The size is scaled by allowed share over actual share: if h were 46, the share would be 92 and
  // size 30 would become MulDiv(30, 25, 92) = 8.
  expected.SetSize(MulDiv(30, 25, share));
  EXPECT_EQ(canvas.Texts[0].Font.lfHeight, expected.GetHeight());
}

TEST_F(CaptionLayout, RotationReversalAndAutoSize) {
  TBarcodeCaption& caption = component.GetCaptionUpper();
  caption.SetText({"turned"});
  // Only the height limit is switched off. AutoSize stays at its default, which the stretched
  // lfWidth below depends on.
  caption.SetMaxHeight(0);
  caption.SetBgColor(clYellow);
  component.SetAngle(90);
  component.SetOptions(component.GetOptions().With(boReflectanceReversal));
  component.SetLinesColor(clRed);
  TRecordingCanvas probe(1, 1);
  probe.SetFont(caption.GetFont());
  const std::int32_t widest = probe.TextWidth("turned");
  // The face's average character width is what AutoSize scales: the natural width times the layout
  // width over the width of the widest line.
  const std::int32_t natural = GetFontMetrics(probe.GetFont().GetHandle()).tmAveCharWidth;

  TRect rect{0, 0, 200, 200};
  caption.Paint(canvas, rect, centre, 200);
  ASSERT_EQ(canvas.Texts.size(), 1u);
  const TTextCall& text = canvas.Texts[0];
  // lfEscapement counts tenths of a degree, so 90 degrees is 900.
  EXPECT_EQ(text.Font.lfEscapement, 900);
  EXPECT_EQ(text.Font.lfWidth, MulDiv(natural, 200, widest));
  // Under reflectance reversal the text is white on the colour of the lines, and the yellow set as
  // BgColor does not appear.
  EXPECT_EQ(text.FontColour, clWhite);
  EXPECT_EQ(text.BrushColour, clRed);
  EXPECT_EQ(text.BkMode, OPAQUE);
  // (0, 0) turned a quarter counter-clockwise about (100, 100).
  EXPECT_EQ(text.At, (TPoint{0, 200}));
}

// AutoSize fits the widest line to the layout width, whether the caption is
// narrower or wider than it at the face's natural width; an empty line keeps
// the natural width.
TEST_F(CaptionLayout, AutoSizeFitsTheWidestLineToTheWidth) {
  struct Row {
    const char* label;
    std::vector<std::string> lines;
    std::int32_t width;
  };
  const Row rows[] = {
      {"short line, wide layout", {"Hello World"}, 160},
      {"long line, narrow layout", {"A much longer caption than the symbol"}, 120},
      {"two lines", {"Hi", "Hello World"}, 200},
      {"caption over half the width", {"abcdefgh"}, 70},
  };
  for (const Row& row : rows) {
    // A new component for each row, so that no font or setting carries over from the row before.
    TBarcodeComponent owner;
    TBarcodeCaption& caption = owner.GetCaptionUpper();
    caption.SetText(row.lines);
    caption.SetAutoSize(true);
    caption.SetMaxHeight(0);
    TRecordingCanvas target(row.width, 100);
    TRect rect{0, 0, row.width, 100};
    caption.Paint(target, rect, TPoint{row.width / 2, 50}, row.width);
    ASSERT_EQ(target.Texts.size(), row.lines.size()) << row.label;
    std::int32_t widest = 0;
    for (const TTextCall& text : target.Texts) {
      EXPECT_GT(text.Font.lfWidth, 0) << row.label;
      TRecordingCanvas probe(1, 1);
      // Measures with the very font that Paint selected, including the width it chose, and not
      // with the caption's own font.
      probe.GetFont().SetHandle(text.Font);
      widest = std::max(widest, probe.TextWidth(text.Text));
    }
    // The average width asked for is a whole number of pixels and the face
    // is hinted at whole pixel sizes: the fit is close, not exact.
    EXPECT_NEAR(widest, row.width, row.width / 5) << row.label;
  }

  TBarcodeCaption& empty = component.GetCaptionUpper();
  empty.SetText({""});
  empty.SetMaxHeight(0);
  TRect rect{0, 0, 200, 200};
  empty.Paint(canvas, rect, centre, 200);
  ASSERT_EQ(canvas.Texts.size(), 1u);
  // A width of 0 in a logical font asks for the face's natural proportions.
  EXPECT_EQ(canvas.Texts[0].Font.lfWidth, 0);
}

}  // namespace
}  // namespace liveqr
