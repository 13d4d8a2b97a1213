/*
 * Checks how a TLogFont is resolved to a font file, vertical metrics, character advances and text
 * extents, and how ANSI text becomes UTF-16. Results are compared partly with figures worked out
 * from the font's design units and partly with each other, so that metrics, advances and extents
 * stay consistent.
 */
#include "platform/graphics/text/font_engine.h"

#include <gtest/gtest.h>

#include <numeric>

namespace liveqr {
namespace {

// A negative height asks for an em size, a positive one for a whole cell, and zero for the
// default.
TLogFont Face(const std::string& name, std::int32_t height) {
  TLogFont lf;
  lf.lfFaceName = name;
  lf.lfHeight = height;
  return lf;
}

TEST(FontEngine, ArialIsTheMetricCompatibleLiberationSans) {
  EXPECT_NE(GetFontFile(Face("Arial", -13)).find("LiberationSans-Regular"), std::string::npos);
  TLogFont bold = Face("Arial", -13);
  bold.lfWeight = FW_BOLD;
  bold.lfItalic = true;
  EXPECT_NE(GetFontFile(bold).find("LiberationSans-BoldItalic"), std::string::npos);
  EXPECT_FALSE(GetFontFile(Face("MS Sans Serif", -11)).empty());
}

TEST(FontEngine, HeightsFollowTheGraphicsInterface) {
  // Arial: 2048 units per em, Windows ascent 1854, descent 434.
  const TTextMetric em = GetFontMetrics(Face("Arial", -100));
  EXPECT_EQ(em.tmAscent, 91);   // 90.5
  EXPECT_EQ(em.tmDescent, 21);  // 21.2
  EXPECT_EQ(em.tmHeight, 112);
  EXPECT_EQ(em.tmInternalLeading, 12);
  for (std::int32_t cell : {7, 13, 16, 50, 101}) {
    EXPECT_EQ(GetFontMetrics(Face("Arial", cell)).tmHeight, cell) << cell;
  }
  EXPECT_EQ(GetFontMetrics(Face("Arial", 0)).tmHeight, 16);
}

TEST(FontEngine, TextWidthIsTheSumOfTheAdvancesAndGrowsWithTheAverageWidth) {
  const TLogFont font = Face("Arial", -13);
  const std::vector<std::int32_t> advances = GetCharacterAdvances(font, "Hello");
  ASSERT_EQ(advances.size(), 5u);
  const TTextSize size = GetTextSize(font, "Hello");
  EXPECT_EQ(size.Width, std::accumulate(advances.begin(), advances.end(), 0));
  EXPECT_EQ(size.Height, GetFontMetrics(font).tmHeight);
  EXPECT_EQ(GetTextSize(font, "").Width, 0);

  TLogFont wide = font;
  wide.lfWidth = 2 * GetFontMetrics(font).tmAveCharWidth;
  // Doubling the average width should nearly double the text; one and a half times leaves room for
  // rounded advances.
  EXPECT_GT(GetTextSize(wide, "Hello").Width, size.Width * 3 / 2);
  EXPECT_EQ(GetFontMetrics(wide).tmAveCharWidth, wide.lfWidth);

  TLogFont turned = font;  // the extent is unrotated
  turned.lfEscapement = 900;
  EXPECT_EQ(GetTextSize(turned, "Hello").Width, size.Width);
}

TEST(FontEngine, AnsiTextMapsThroughCodePage1252) {
  // Byte 0x81 has no character in code page 1252 and keeps its value.
  EXPECT_EQ(AnsiToUtf16("A\x80\xE9\x9F\x81"), (std::u16string{u'A', 0x20AC, 0xE9, 0x0178, 0x81}));
}

}  // namespace
}  // namespace liveqr
