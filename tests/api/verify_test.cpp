// liveqr::Verify: every library format read back as encoded; a wrong text, a
// picture of another symbol and bytes that are no picture are refused.
#include <gtest/gtest.h>
#include <liveqr/render.h>

#include <string>

namespace {

// Only what is listed here is read back by EveryFormatReadsBackAsEncoded, so a format new to the
// library stays untested until it is added.
constexpr liveqr::ImageFormat kFormats[] = {liveqr::ImageFormat::PNG,  liveqr::ImageFormat::BMP,
                                            liveqr::ImageFormat::JPEG, liveqr::ImageFormat::SVG,
                                            liveqr::ImageFormat::EPS,  liveqr::ImageFormat::PDF,
                                            liveqr::ImageFormat::EMF,  liveqr::ImageFormat::WMF};

TEST(Verify, EveryFormatReadsBackAsEncoded) {
  // Asserted first, so that where pictures cannot be read back the test stops here instead of
  // failing once per format.
  ASSERT_TRUE(liveqr::CanVerify());
  const std::string text = "Grüße, https://example.org/ticket/42";
  const liveqr::Symbol symbol = liveqr::Encode(text, liveqr::Ecc::Q);
  liveqr::RenderOptions look;
  look.ModulePixels = 3;
  // Dark blue instead of black, with the fourth number as opacity, so reading back must cope with
  // dark modules that are not pure black.
  look.Dark = {20, 40, 90, 255};
  for (const liveqr::ImageFormat format : kFormats) {
    SCOPED_TRACE(static_cast<int>(format));
    const std::string bytes = liveqr::Render(symbol, format, look);
    const liveqr::Reading reading = liveqr::Verify(symbol, text, format, bytes, look);
    EXPECT_TRUE(reading.AsEncoded) << reading.Difference;
  }
}

TEST(Verify, WhatDiffersIsSaid) {
  const liveqr::Symbol symbol = liveqr::Encode("Hello", liveqr::Ecc::M);
  const std::string png = liveqr::Render(symbol, liveqr::ImageFormat::PNG);
  // The picture is right and only the expected text is off by one letter. The message must name
  // what was read, Hello, before what was asked for, Hellp.
  const liveqr::Reading wrongText = liveqr::Verify(symbol, "Hellp", liveqr::ImageFormat::PNG, png);
  EXPECT_FALSE(wrongText.AsEncoded);
  EXPECT_NE(wrongText.Difference.find("the text reads \"Hello\", made \"Hellp\""),
            std::string::npos)
      << wrongText.Difference;
  // The picture of another symbol of the same text: level and modules differ.
  const liveqr::Symbol other = liveqr::Encode("Hello", liveqr::Ecc::H);
  // Level M belongs to the symbol passed in, level H to the picture. Both the level and the
  // modules are looked for in one Difference, so Verify must not stop at the first mismatch.
  const liveqr::Reading wrongSymbol = liveqr::Verify(
      symbol, "Hello", liveqr::ImageFormat::PNG, liveqr::Render(other, liveqr::ImageFormat::PNG));
  EXPECT_NE(wrongSymbol.Difference.find("level M reads as level H"), std::string::npos)
      << wrongSymbol.Difference;
  EXPECT_NE(wrongSymbol.Difference.find("in the picture"), std::string::npos)
      << wrongSymbol.Difference;
  // Bytes that cannot be decoded must come back as a Reading with its Difference filled in; an
  // exception here would fail the test.
  const liveqr::Reading noPicture =
      liveqr::Verify(symbol, "Hello", liveqr::ImageFormat::JPEG, "not a JPEG");
  EXPECT_FALSE(noPicture.AsEncoded);
  EXPECT_NE(noPicture.Difference.find("cannot be read back"), std::string::npos)
      << noPicture.Difference;
}

}  // namespace

namespace {

// A logo: a small symbol's own picture in red on a transparent ground.
std::string LogoPng() {
  liveqr::RenderOptions look;
  look.ModulePixels = 6;
  look.Margin = 0;
  look.Dark = {200, 30, 40, 255};
  look.Light = {255, 255, 255, 0};
  return liveqr::Render(liveqr::Encode("logo", liveqr::Ecc::L), liveqr::ImageFormat::PNG, look);
}

TEST(Logo, PicturesWithALogoReadBackOrAreRefusedWithTheSizeThatFits) {
  liveqr::Options o;
  o.Level = liveqr::Ecc::H;
  // This text would fit a much smaller version. Fixing version 10 and level H pins the area a logo
  // has to fit, and the refusal below names both.
  o.Version = 10;
  const liveqr::Symbol symbol = liveqr::Encode("https://example.org/menu/today", o);
  liveqr::Logo logo;
  logo.Png = LogoPng();
  logo.Percent = 10;
  for (const liveqr::ImageFormat format : {liveqr::ImageFormat::PNG, liveqr::ImageFormat::BMP,
                                           liveqr::ImageFormat::JPEG, liveqr::ImageFormat::SVG}) {
    const std::string bytes = liveqr::Render(symbol, format, {}, logo);
    EXPECT_GT(bytes.size(), 100u);
    // The plate hides modules: the picture is not the symbol's plain one.
    EXPECT_NE(bytes, liveqr::Render(symbol, format));
  }
  // The same logo at 10 percent has just passed in four other formats, so this refusal is about
  // the format and not the size.
  EXPECT_THROW(liveqr::Render(symbol, liveqr::ImageFormat::PDF, {}, logo), liveqr::Error);
  logo.Percent = 30;
  try {
    liveqr::Render(symbol, liveqr::ImageFormat::PNG, {}, logo);
    ADD_FAILURE() << "a logo of 30 % fits version 10-H";
  } catch (const liveqr::Error& error) {
    EXPECT_NE(std::string(error.what()).find("does not fit version 10 at level H"),
              std::string::npos)
        << error.what();
    // For this refusal Index() carries a logo size in percent. It is put back into the same
    // request, which must then succeed.
    ASSERT_GT(error.Index(), 0);
    logo.Percent = error.Index();
    EXPECT_NO_THROW(liveqr::Render(symbol, liveqr::ImageFormat::PNG, {}, logo));
  }
  logo.Png = "not a PNG";
  EXPECT_THROW(liveqr::Render(symbol, liveqr::ImageFormat::PNG, {}, logo), liveqr::Error);
}

}  // namespace
