// The symbol painter's geometry and colours, on the plug-in's settings.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "barcode/component.h"
#include "barcode/paint_helpers.h"
#include "barcode/recording_canvas.h"
#include "support/component_setup.h"

namespace liveqr {
namespace {

using test::ApplyPluginSettings;

constexpr TColor clCanvas = 0x00336699;  // what the canvas held before the paint

// gtest builds a new fixture for each test, so settings changed in one do not reach the next.
// Paint before calling ExpectSymbol, which reads the matrix the paint left in the component.
class SymbolPaint : public ::testing::Test {
 protected:
  SymbolPaint() { ApplyPluginSettings(component); }

  // Every module of a symbol of side pixels at (left, top), sampled at its
  // centre, against the matrix seen through mapping (destination module to
  // source module), dark modules in dark and light ones in light.
  void ExpectSymbol(const TRecordingCanvas& canvas, std::int32_t left, std::int32_t top,
                    std::int32_t side,
                    const std::function<TPoint(std::int32_t, std::int32_t)>& source,
                    TColor dark = clBlack, TColor light = clWhite) const {
    const std::int32_t n = component.GetMatrix().Width;
    for (std::int32_t y = 0; y < n; ++y) {
      for (std::int32_t x = 0; x < n; ++x) {
        const TPoint s = source(x, y);
        // The centre of module x is (2x + 1) / 2n of the side, multiplied before the division so
        // that only the final result is truncated. With side 128 and n 21, module 0 is sampled at
        // 128 / 42 = 3 and module 20 at 41 * 128 / 42 = 124.
        const std::int32_t px = left + (2 * x + 1) * side / (2 * n);
        const std::int32_t py = top + (2 * y + 1) * side / (2 * n);
        ASSERT_EQ(canvas.Pixel(px, py), component.GetMatrix().IsDark(s.X, s.Y) ? dark : light)
            << x << "," << y;
      }
    }
  }
  static TPoint Same(std::int32_t x, std::int32_t y) { return TPoint{x, y}; }

  TBarcodeComponent component;
};

TEST_F(SymbolPaint, Square128CoversTheWholeRectangle) {
  TRecordingCanvas canvas(128, 128, clCanvas);
  component.PaintBarcode(canvas, TRect{0, 0, 128, 128});
  const TMatrix& matrix = component.GetMatrix();
  ASSERT_EQ(matrix.Width, 21);
  // The module size is kept in thousandths, cut down: 128 / 21 = 6.0952 gives 6095. Twenty-one of
  // those make 127.995, so an edge truncated to a whole pixel would stop short of column 127,
  // which the last two checks guard against.
  EXPECT_EQ(matrix.ModuleNum, 6095);
  EXPECT_EQ(matrix.ModuleDen, 1000);
  EXPECT_EQ(matrix.Bounds, (TRect{0, 0, 128, 128}));
  ExpectSymbol(canvas, 0, 0, 128, Same);
  // The last module reaches the last pixel: a finder corner, dark.
  EXPECT_EQ(canvas.Pixel(127, 0), clBlack);
  EXPECT_EQ(canvas.Pixel(0, 127), clBlack);
}

TEST_F(SymbolPaint, WideRectangleLeavesBackgroundAtTheRight) {
  TRecordingCanvas canvas(100, 50, clCanvas);
  component.PaintBarcode(canvas, TRect{0, 0, 100, 50});
  // The symbol takes the shorter side: 50 / 21 = 2.3809, kept as 2380. It sits at the left, and
  // AllOf's right and bottom edges are exclusive, so the strip checked below is columns 50 to 99.
  EXPECT_EQ(component.GetMatrix().ModuleNum, 2380);
  ExpectSymbol(canvas, 0, 0, 50, Same);
  EXPECT_TRUE(canvas.AllOf({50, 0, 100, 50}, clWhite));
}

TEST_F(SymbolPaint, OddSizeLeavesLastColumnAndRowToTheBackground) {
  TRecordingCanvas canvas(101, 51, clCanvas);
  component.PaintBarcode(canvas, TRect{0, 0, 101, 51});
  // Each odd side loses one pixel, 101 by 51 becoming 100 by 50. The background still has to reach
  // the full rectangle, so column 100 and row 50 must not keep the canvas colour.
  EXPECT_EQ(component.GetMatrix().Bounds, (TRect{0, 0, 100, 50}));
  EXPECT_TRUE(canvas.AllOf({100, 0, 101, 51}, clWhite));
  EXPECT_TRUE(canvas.AllOf({0, 50, 101, 51}, clWhite));
}

TEST_F(SymbolPaint, QuarterTurnOnAWideRectangle) {
  component.SetAngle(90);
  TRecordingCanvas canvas(200, 100, clCanvas);
  component.PaintBarcode(canvas, TRect{0, 0, 200, 100});
  // The 200 by 100 rectangle is turned about its centre (100, 50) into one 100 wide and 200 high.
  // Its top is therefore negative and lies off the canvas.
  EXPECT_EQ(component.GetMatrix().Bounds, (TRect{50, -50, 150, 150}));
  // Turned counter-clockwise: source module (x, y) lands at column y and row
  // n - 1 - x, so the first module is at the bottom-left corner.
  const std::int32_t n = component.GetMatrix().Width;
  // The lambda maps the other way from the note above, from the painted module back to its source:
  // with n 21, painted (0, 20) reads source (0, 0). n is known only at run time here, so it has to
  // be captured.
  ExpectSymbol(canvas, 0, 0, 100, [n](auto x, auto y) { return TPoint{n - 1 - y, x}; });
  EXPECT_EQ(canvas.Pixel(0, 99), clBlack);
  // The background covers only the band of the turned drawing rectangle.
  EXPECT_TRUE(canvas.AllOf({100, 0, 150, 100}, clWhite));
  EXPECT_TRUE(canvas.AllOf({150, 0, 200, 100}, clCanvas));
}

TEST_F(SymbolPaint, AnglesAndFlips) {
  // A constant initialised from a literal can be read inside the lambdas below without a capture.
  const std::int32_t n = 21;
  struct Case {
    const char* label;
    std::int32_t angle;
    bool flipHorizontal, flipVertical;
    std::function<TPoint(std::int32_t, std::int32_t)> source;
  };
  // -90 has to give the same picture as 270, and both flips together equal a half turn.
  const Case cases[] = {
      {"0", 0, false, false,
       [](auto x, auto y) {
         return TPoint{x, y};
       }},
      {"90", 90, false, false,
       [](auto x, auto y) {
         return TPoint{n - 1 - y, x};
       }},
      {"180", 180, false, false,
       [](auto x, auto y) {
         return TPoint{n - 1 - x, n - 1 - y};
       }},
      {"270", 270, false, false,
       [](auto x, auto y) {
         return TPoint{y, n - 1 - x};
       }},
      {"-90", -90, false, false,
       [](auto x, auto y) {
         return TPoint{y, n - 1 - x};
       }},
      {"flip horizontal", 0, true, false,
       [](auto x, auto y) {
         return TPoint{n - 1 - x, y};
       }},
      {"flip vertical", 0, false, true,
       [](auto x, auto y) {
         return TPoint{x, n - 1 - y};
       }},
      {"both flips", 0, true, true,
       [](auto x, auto y) {
         return TPoint{n - 1 - x, n - 1 - y};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // One component serves all the cases, so the angle and both flips are set afresh each round;
    // otherwise a flip would carry over into the next case.
    component.SetAngle(c.angle);
    TBarcodeOptions options =
        component.GetOptions().Without(boFlipHorizontal).Without(boFlipVertical);
    if (c.flipHorizontal) options = options.With(boFlipHorizontal);
    if (c.flipVertical) options = options.With(boFlipVertical);
    component.SetOptions(options);
    TRecordingCanvas canvas(104, 104, clCanvas);
    component.PaintBarcode(canvas, TRect{0, 0, 104, 104});
    ExpectSymbol(canvas, 0, 0, 104, c.source);
  }
}

TEST_F(SymbolPaint, ReflectanceReversal) {
  component.SetOptions(component.GetOptions().With(boReflectanceReversal));
  TRecordingCanvas canvas(100, 50, clCanvas);
  component.PaintBarcode(canvas, TRect{0, 0, 100, 50});
  // Dark and light trade places, and the background goes with the light modules.
  ExpectSymbol(canvas, 0, 0, 50, Same, clWhite, clBlack);
  EXPECT_TRUE(canvas.AllOf({50, 0, 100, 50}, clBlack));
}

TEST_F(SymbolPaint, TransparencyKeepsTheCanvas) {
  component.SetOptions(component.GetOptions().With(boTransparent));
  TRecordingCanvas canvas(100, 50, clCanvas);
  component.PaintBarcode(canvas, TRect{0, 0, 100, 50});
  ExpectSymbol(canvas, 0, 0, 50, Same, clBlack, clCanvas);
  EXPECT_TRUE(canvas.AllOf({50, 0, 100, 50}, clCanvas));
  EXPECT_EQ(canvas.GetBkMode(), TRANSPARENT);
}

TEST_F(SymbolPaint, CaptionsAndQuietZoneShrinkTheSymbol) {
  component.GetCaptionUpper().SetText({"upper"});
  component.GetCaptionBottom().SetText({"bottom"});
  component.GetQuietZone().SetVisible(true);
  TRecordingCanvas canvas(200, 200, clCanvas);
  component.PaintBarcode(canvas, TRect{0, 0, 200, 200});
  ASSERT_EQ(canvas.Texts.size(), 2u);
  // The captions leave a band of their own height plus one; the quiet zone's
  // indicator band takes 5 percent of what remains each side.
  TRecordingCanvas probe(1, 1);
  // Text height depends on the font, so it is measured on a spare canvas. The upper caption's
  // height is used for both bands, which holds while the two captions' fonts give the same height.
  probe.SetFont(component.GetCaptionUpper().GetFont());
  const std::int32_t h = probe.TextHeight("A");
  const TRect afterCaptions{0, h + 1, 200, 200 - h - 1};
  // Five percent rounded to the nearest pixel: a height of 172 would give (860 + 50) / 100 = 9.
  // Across, 200 gives 10, hence the 10 and 190 below.
  const std::int32_t bandY = (RectHeight(afterCaptions) * 5 + 50) / 100;
  EXPECT_EQ(component.GetMatrix().Bounds,
            (TRect{10, afterCaptions.Top + bandY, 190, afterCaptions.Bottom - bandY}));
  EXPECT_EQ(canvas.Texts[0].At, (TPoint{0, 0}));
  EXPECT_EQ(canvas.Texts[1].At, (TPoint{0, 200 - h}));
}

TEST_F(SymbolPaint, NoneAndEan13) {
  component.SetBarcodeSymbology(bcNone);
  component.SetBarCode("x");
  TRecordingCanvas none(100, 50, clCanvas);
  component.PaintBarcode(none, TRect{0, 0, 100, 50});
  EXPECT_TRUE(none.AllOf({0, 0, 100, 50}, clWhite));

  // Choosing a symbology replaces the text with its sample, so the "x" set above is not what gets
  // encoded here.
  component.SetBarcodeSymbology(bcEan13);
  TRecordingCanvas bars(190, 50, clCanvas);
  component.PaintBarcode(bars, TRect{0, 0, 190, 50});
  const std::string& pattern = component.GetLines()[0];
  ASSERT_EQ(pattern.size(), 95u);
  for (std::int32_t module = 0; module < 95; ++module) {
    // 190 pixels over 95 modules is exactly 2 each, so column 2 * module is the module's first
    // pixel; row 25 is half-way down the rectangle.
    ASSERT_EQ(bars.Pixel(2 * module, 25), pattern[module] == '1' ? clBlack : clWhite) << module;
  }
}

TEST_F(SymbolPaint, CanvasStateSurvivesEveryPaint) {
  struct Case {
    const char* label;
    std::string text;
    TBarcodeErrorMode mode;
    std::int32_t angle;
  };
  const Case cases[] = {
      {"symbol", "0", emHideOnError, 0},
      {"turned symbol", "0", emHideOnError, 90},
      {"empty, drawn", "", emDrawErrorString, 270},
      {"too long, hatched", std::string(8000, '9'), emPaintRedBrush, 0},
      {"empty, cross", "", emPaintRedCross, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    component.SetBarCode(c.text);
    component.GetErrorInfo().SetMode(c.mode);
    component.SetAngle(c.angle);
    component.GetCaptionUpper().SetText({"caption"});
    TRecordingCanvas canvas(120, 120);
    canvas.GetBrush().SetColor(clYellow);
    canvas.GetBrush().SetStyle(bsDiagCross);
    canvas.GetPen().SetColor(clRed);
    canvas.GetPen().SetWidth(3);
    canvas.GetFont().SetName("Courier New");
    canvas.GetFont().SetStyle({fsItalic});
    TBrush brush;
    // Copies taken after the caller's values are set and before the paint, so the comparison fails
    // if painting leaves its own brush, pen or font behind.
    brush.Assign(canvas.GetBrush());
    TPen pen;
    pen.Assign(canvas.GetPen());
    TFont font;
    font.Assign(canvas.GetFont());
    component.PaintBarcode(canvas, TRect{0, 0, 120, 120});
    EXPECT_TRUE(canvas.GetBrush() == brush);
    EXPECT_TRUE(canvas.GetPen() == pen);
    EXPECT_TRUE(canvas.GetFont() == font);
  }
}

TEST_F(SymbolPaint, DrawBarcodeWithoutComponentDoesNothing) {
  TRecordingCanvas canvas(10, 10, clCanvas);
  DrawBarcode(canvas, TRect{0, 0, 10, 10}, nullptr);
  EXPECT_TRUE(canvas.AllOf({0, 0, 10, 10}, clCanvas));
  // The same call with a component must change something, which shows that the null pointer caused
  // the first result. Ten pixels are too few to sample 21 modules.
  DrawBarcode(canvas, TRect{0, 0, 10, 10}, &component);
  EXPECT_FALSE(canvas.AllOf({0, 0, 10, 10}, clCanvas));
}

}  // namespace
}  // namespace liveqr
