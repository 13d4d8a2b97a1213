// liveqr::Verify: every library format read back as encoded; a wrong text, a
// picture of another symbol and bytes that are no picture are refused.
#include <gtest/gtest.h>
#include <liveqr/render.h>

#include <string>

namespace {

constexpr liveqr::ImageFormat kFormats[] = {liveqr::ImageFormat::PNG,  liveqr::ImageFormat::BMP,
                                            liveqr::ImageFormat::JPEG, liveqr::ImageFormat::SVG,
                                            liveqr::ImageFormat::EPS,  liveqr::ImageFormat::PDF,
                                            liveqr::ImageFormat::EMF,  liveqr::ImageFormat::WMF};

TEST(Verify, EveryFormatReadsBackAsEncoded) {
  ASSERT_TRUE(liveqr::CanVerify());
  const std::string text = "Grüße, https://example.org/ticket/42";
  const liveqr::Symbol symbol = liveqr::Encode(text, liveqr::Ecc::Q);
  liveqr::RenderOptions look;
  look.ModulePixels = 3;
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
  const liveqr::Reading wrongText = liveqr::Verify(symbol, "Hellp", liveqr::ImageFormat::PNG, png);
  EXPECT_FALSE(wrongText.AsEncoded);
  EXPECT_NE(wrongText.Difference.find("the text reads \"Hello\", made \"Hellp\""),
            std::string::npos)
      << wrongText.Difference;
  // The picture of another symbol of the same text: level and modules differ.
  const liveqr::Symbol other = liveqr::Encode("Hello", liveqr::Ecc::H);
  const liveqr::Reading wrongSymbol = liveqr::Verify(
      symbol, "Hello", liveqr::ImageFormat::PNG, liveqr::Render(other, liveqr::ImageFormat::PNG));
  EXPECT_NE(wrongSymbol.Difference.find("level M reads as level H"), std::string::npos)
      << wrongSymbol.Difference;
  EXPECT_NE(wrongSymbol.Difference.find("in the picture"), std::string::npos)
      << wrongSymbol.Difference;
  const liveqr::Reading noPicture =
      liveqr::Verify(symbol, "Hello", liveqr::ImageFormat::JPEG, "not a JPEG");
  EXPECT_FALSE(noPicture.AsEncoded);
  EXPECT_NE(noPicture.Difference.find("cannot be read back"), std::string::npos)
      << noPicture.Difference;
}

}  // namespace
