/*
 * Checks what a component paints or raises when its text cannot be encoded, for the different
 * error modes. PaintBarcode is given a failing text and the result is read from a recording
 * canvas, from the pixels of a bitmap or from the exception. Two tests call PaintError directly,
 * to combine flags or pass a message of their own. Font sizes follow from the height of the
 * rectangle, so the canvas dimensions are part of the expected values.
 */
#include "barcode/error_display.h"

#include <gtest/gtest.h>

#include <string>

#include "barcode/component.h"
#include "barcode/recording_canvas.h"
#include "platform/graphics/bitmap.h"
#include "support/component_setup.h"

namespace liveqr {
namespace {

using test::ApplyPluginSettings;

// Differs from the green, yellow and red the tests look for, so a pixel still in this colour was
// not painted over.
constexpr TColor clCanvas = 0x00336699;

// Tests that set no BarCode of their own get the message "Empty code."; the others set a text that
// fails in a different way.
class ErrorDisplay : public ::testing::Test {
 protected:
  ErrorDisplay() { ApplyPluginSettings(component, ""); }

  void Paint(TRecordingCanvas& canvas) {
    // The rectangle comes from the two fields and not from the canvas, so a test with a canvas of
    // another size has to set both fields as well.
    component.PaintBarcode(canvas, TRect{0, 0, canvas_width, canvas_height});
  }

  TBarcodeComponent component;
  std::int32_t canvas_width = 150;
  std::int32_t canvas_height = 150;
};

TEST_F(ErrorDisplay, SilentModesLeaveAnEmptyTextUntouched) {
  for (TBarcodeErrorMode mode : {emHideOnError, emHideIfEmpty, emSilent}) {
    component.GetErrorInfo().SetMode(mode);
    TRecordingCanvas canvas(150, 150, clCanvas);
    Paint(canvas);
    EXPECT_TRUE(canvas.AllOf({0, 0, 150, 150}, clCanvas)) << mode;
    // Pixels alone would not show a call that happened to leave the colour unchanged. None of the
    // counts can be negative, so a sum of zero means each is zero.
    EXPECT_EQ(canvas.Fills + canvas.Polygons.size() + canvas.Texts.size(), 0u) << mode;
  }
}

TEST_F(ErrorDisplay, HideOnErrorShowsTheBackgroundForAnUnencodableText) {
  // A QR code holds at most 7089 digits, so 8000 cannot be encoded. Unlike the empty text above,
  // this failure still paints the component's background. The mode is the one the fixture's setup
  // leaves.
  component.SetBarCode(std::string(8000, '9'));
  component.SetBackgroundColor(clYellow);
  TRecordingCanvas canvas(150, 150, clCanvas);
  Paint(canvas);
  EXPECT_TRUE(canvas.AllOf({0, 0, 150, 150}, clYellow));
}

TEST_F(ErrorDisplay, DrawErrorString) {
  component.GetErrorInfo().SetMode(emDrawErrorString);
  TRecordingCanvas canvas(150, 150, clCanvas);
  Paint(canvas);
  EXPECT_TRUE(canvas.AllOf({0, 0, 150, 150}, clMoneyGreen));
  ASSERT_EQ(canvas.Texts.size(), 2u);
  EXPECT_EQ(canvas.Texts[0].Text, "ERROR :");
  EXPECT_EQ(canvas.Texts[0].Font.lfWeight, 700);
  EXPECT_TRUE(canvas.Texts[0].Font.lfUnderline);
  EXPECT_EQ(canvas.Texts[0].FontColour, clRed);
  EXPECT_EQ(canvas.Texts[0].BkMode, TRANSPARENT);
  EXPECT_EQ(canvas.Texts[1].Text, "Empty code.");
  EXPECT_EQ(canvas.Texts[1].Font.lfWeight, 400);
  EXPECT_FALSE(canvas.Texts[1].Font.lfUnderline);
  TFont size10;
  // The text size is a fifteenth of the rectangle's height: 150 / 15 = 10.
  size10.SetSize(150 / 15);
  EXPECT_EQ(canvas.Texts[1].Font.lfHeight, size10.GetHeight());
  // The title sits one and a half lines above the centre, the message two
  // lines below the title.
  const std::int32_t title = canvas.Texts[0].At.Y;
  const std::int32_t message = canvas.Texts[1].At.Y;
  EXPECT_LT(title, 75);
  // Two whole line heights are an even number whatever the font's height is. With a line height of
  // 16 the title is at 51 and the message at 83, 32 apart.
  EXPECT_EQ((message - title) % 2, 0);
  EXPECT_GT(message, title);
}

TEST_F(ErrorDisplay, CrossAndHatch) {
  component.GetErrorInfo().SetMode(emPaintRedCross);
  TRecordingCanvas cross(150, 150, clCanvas);
  Paint(cross);
  // Both diagonals run to the rectangle's right and bottom edges, 150, and the comparison also
  // fixes the order in which they are drawn.
  EXPECT_EQ(cross.Lines,
            (std::vector<std::pair<TPoint, TPoint>>{{{0, 0}, {150, 150}}, {{0, 150}, {150, 0}}}));
  EXPECT_TRUE(cross.Texts.empty());

  component.GetErrorInfo().SetMode(emPaintRedBrush);
  TRecordingCanvas hatch(150, 150, clCanvas);
  Paint(hatch);
  EXPECT_EQ(hatch.Rectangles.size(), 2u);  // the green area, then the hatch over it
  EXPECT_TRUE(hatch.Lines.empty());
  EXPECT_TRUE(hatch.Texts.empty());
}

TEST_F(ErrorDisplay, CrossIsDrawnOverThePaintedBackground) {
  // The background of an unencodable text is filled without an outline, which
  // leaves the canvas pen clear.
  component.SetBarCode(std::string(8000, '9'));
  component.GetErrorInfo().SetMode(emPaintRedCross);
  // A real bitmap, because the question is whether the pen left marks and not only whether lines
  // were asked for.
  TBitmap bitmap(150, 150);
  component.PaintBarcode(bitmap.GetCanvas(), TRect{0, 0, 150, 150});
  // (10, 10) lies on the falling diagonal, (75, 75) is where the two meet, and (75, 20) below lies
  // on neither and keeps the green.
  EXPECT_EQ(bitmap.GetPixel(10, 10), clRed);
  EXPECT_EQ(bitmap.GetPixel(75, 75), clRed);
  EXPECT_EQ(bitmap.GetPixel(75, 20), clMoneyGreen);
}

TEST_F(ErrorDisplay, HatchedTextIsYellowAndTurned) {
  component.SetAngle(90);
  TRecordingCanvas canvas(150, 150, clCanvas);
  // Called directly because the combination matters: with the hatch flag the text is yellow, while
  // the same text without a hatch is red in DrawErrorString. The angle set on the component gets
  // through although only its error information is passed.
  PaintError(component.GetErrorInfo(), canvas, TRect{0, 0, 150, 150},
             kErrorBackground | kErrorHatch | kErrorText, "Empty code.");
  ASSERT_EQ(canvas.Texts.size(), 2u);
  for (const TTextCall& text : canvas.Texts) {
    EXPECT_EQ(text.FontColour, clYellow);
    EXPECT_EQ(text.Font.lfEscapement, 900);
  }
}

TEST_F(ErrorDisplay, SmallRectangleAndWideMessage) {
  component.GetErrorInfo().SetMode(emDrawErrorString);
  canvas_width = 40;
  canvas_height = 14;
  TRecordingCanvas small(40, 14, clCanvas);
  Paint(small);
  ASSERT_EQ(small.Texts.size(), 2u);
  // Integer division gives 14 / 15 = 0 for the size.
  EXPECT_EQ(small.Texts[0].Font.lfHeight, 0);  // size 0: the surface's default height

  // A message wider than the rectangle is shrunk once by the ratio of widths,
  // keeping the rotation.
  component.SetAngle(180);
  const std::string message(60, 'W');
  TRecordingCanvas wide(100, 150, clCanvas);
  PaintError(component.GetErrorInfo(), wide, TRect{0, 0, 100, 150}, kErrorBackground | kErrorText,
             message);
  ASSERT_EQ(wide.Texts.size(), 2u);
  TRecordingCanvas probe(1, 1);
  probe.GetFont().SetSize(10);
  const std::int32_t before = probe.TextWidth(message);
  // Starts from 150 / 15 = 10 and scales by the available width over the measured one, rounding
  // down: a message 480 wide would give 10 * 100 / 480 = 2.
  probe.GetFont().SetSize(10 * 100 / before);
  EXPECT_EQ(wide.Texts[1].Font.lfHeight, probe.GetFont().GetHeight());
  EXPECT_EQ(wide.Texts[1].Font.lfEscapement, 1800);
}

TEST_F(ErrorDisplay, Raising) {
  component.GetErrorInfo().SetMode(emStandardRaise);
  TRecordingCanvas canvas(150, 150, clCanvas);
  try {
    Paint(canvas);
    // FAIL returns from the test, so the extended mode below is checked only once the standard one
    // has raised.
    FAIL() << "nothing was raised";
  } catch (const BarcodeException&) {
    FAIL() << "a barcode exception escaped";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "QR Code( bcQRCode ) : \r\n\r\nEmpty code.");
  }
  component.GetErrorInfo().SetMode(emExtendedRaise);
  EXPECT_THROW(Paint(canvas), EAbort);
}

TEST_F(ErrorDisplay, ErrorText) {
  component.SetBarcodeSymbology(bcAztec);
  component.SetBarCode("x");
  component.GetErrorInfo().SetMode(emStandardRaise);
  TRecordingCanvas canvas(150, 150, clCanvas);
  try {
    Paint(canvas);
    FAIL() << "nothing was raised";
  } catch (const Exception& e) {
    // The first 64 characters end just after "not"; the rest of the message is left out of the
    // comparison.
    EXPECT_EQ(std::string(e.what()).substr(0, 64),
              "Aztec Code( bcAztec ) : \r\n\r\nSorry, this feature (Aztec Code) not");
  }
  // Aztec is refused before the background is painted.
  EXPECT_TRUE(canvas.AllOf({0, 0, 150, 150}, clCanvas));
  // An error record without an owner has no symbology to name, so both names stay empty, and with
  // no error set the text is "O.K".
  TBarcodeError free(nullptr);
  EXPECT_EQ(GetErrorText(free), "(  ) : \r\n\r\nO.K");
}

}  // namespace
}  // namespace liveqr
