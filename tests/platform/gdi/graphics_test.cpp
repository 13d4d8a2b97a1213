/*
 * Exercises brush, pen and font objects on their own, with no canvas involved: what one setting
 * does to another, when the change callback fires, and how a font's settings relate to its full
 * logical description. Each test builds its own objects, and the callbacks count into a local that
 * the assertions read.
 */
#include "platform/graphics/graphics.h"

#include <gtest/gtest.h>

namespace liveqr {
namespace {

TEST(Brush, SettingAColourMakesAHollowBrushSolidButKeepsTheHatch) {
  TBrush brush;
  brush.SetStyle(bsClear);
  brush.SetColor(clRed);
  EXPECT_EQ(brush.GetStyle(), bsSolid);
  brush.SetStyle(bsDiagCross);
  brush.SetColor(clBlack);
  EXPECT_EQ(brush.GetStyle(), bsDiagCross);
}

TEST(GraphicsObjects, NotifyOnlyEffectiveChangesAndEveryAssign) {
  TPen pen;
  int changes = 0;
  pen.SetOnChange([&] { ++changes; });
  pen.SetColor(clBlack);  // equal: nothing
  pen.SetWidth(1);
  EXPECT_EQ(changes, 0);
  pen.SetStyle(psClear);
  pen.SetColor(clRed);
  EXPECT_EQ(changes, 2);
  TPen other;
  // Colour and style both differ from the other pen here, yet Assign reports them as one change.
  pen.Assign(other);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(pen, other);

  TPen copy(pen);  // a copy does not take the listener
  copy.SetColor(clWhite);
  EXPECT_EQ(changes, 3);
}

// A negative height is the size times 96 / 72, rounded: 10 points give 13.33 and so -13.
TEST(Font, SizeAndHeightConvertAt96Dpi) {
  TFont font;
  EXPECT_EQ(font.GetName(), "MS Sans Serif");
  EXPECT_EQ(font.GetHeight(), -11);
  EXPECT_EQ(font.GetSize(), 8);
  font.SetSize(10);
  EXPECT_EQ(font.GetHeight(), -13);
  font.SetHeight(20);  // a cell height gives a negative size
  EXPECT_EQ(font.GetSize(), -15);
  font.SetSize(0);
  EXPECT_EQ(font.GetHeight(), 0);
}

TEST(Font, HandleKeepsTheDescriptionUntilASettingChanges) {
  TFont font;
  int changes = 0;
  font.SetOnChange([&] { ++changes; });
  TLogFont lf;
  lf.lfHeight = -16;
  lf.lfWidth = 5;
  lf.lfEscapement = 900;
  lf.lfWeight = FW_BOLD;
  lf.lfUnderline = true;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfQuality = PROOF_QUALITY;
  lf.lfPitchAndFamily = VARIABLE_PITCH;
  lf.lfFaceName = "Arial";
  font.SetHandle(lf);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(font.GetHandle(), lf);
  EXPECT_EQ(font.GetName(), "Arial");
  EXPECT_EQ(font.GetHeight(), -16);
  EXPECT_EQ(font.GetStyle(), (TFontStyles{fsBold, fsUnderline}));
  EXPECT_EQ(font.GetCharset(), ANSI_CHARSET);

  TFont copy;
  copy.Assign(font);
  EXPECT_EQ(copy.GetHandle().lfEscapement, 900);

  font.SetColor(clRed);  // colour is not part of the description
  EXPECT_EQ(font.GetHandle().lfEscapement, 900);
  // Setting the size replaces the kept description with one built from the settings: 20 points
  // become -27 (26.67 rounded), escapement and width return to 0, and bold, underline and face
  // stay.
  font.SetSize(20);
  const TLogFont fresh = font.GetHandle();
  EXPECT_EQ(fresh.lfEscapement, 0);
  EXPECT_EQ(fresh.lfWidth, 0);
  EXPECT_EQ(fresh.lfHeight, -27);
  EXPECT_EQ(fresh.lfWeight, FW_BOLD);
  EXPECT_TRUE(fresh.lfUnderline);
  EXPECT_EQ(fresh.lfFaceName, "Arial");
  EXPECT_EQ(changes, 3);
}

}  // namespace
}  // namespace liveqr
