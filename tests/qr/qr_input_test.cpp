// The one mapping from a symbol's settings to the encoder's request.
#include "qr/qr_input.h"

#include <gtest/gtest.h>

namespace liveqr {
namespace {

TEST(QRInput, TheRequestIsTheSettingsAndTheText) {
  TQRSettings settings;
  settings.MicroQR = true;
  settings.Version = 3;
  settings.EccLevel = QrEccLevelL;
  settings.Mode = QrNumeric;
  settings.Mask = 6;
  settings.ECI = 26;
  settings.FNC1Type = fnc1SecondPosition;
  settings.FNC1InputType = gs1Tilde;
  settings.SegmentIndex = 2;
  settings.SegmentCount = 3;
  settings.Parity = 77;
  settings.Segments = kOptimalUtf8;
  const TQRInput input = MakeQRInput("12345", settings);
  EXPECT_EQ(input.Text, "12345");
  EXPECT_TRUE(input.MicroQR);
  EXPECT_EQ(input.Version, 3);
  EXPECT_EQ(input.EccLevel, QrEccLevelL);
  EXPECT_EQ(input.Mode, QrNumeric);
  EXPECT_EQ(input.Mask, 6);
  EXPECT_EQ(input.ECI, 26);
  EXPECT_EQ(input.FNC1Type, fnc1SecondPosition);
  EXPECT_EQ(input.FNC1InputType, gs1Tilde);
  EXPECT_EQ(input.SegmentIndex, 2);
  EXPECT_EQ(input.SegmentCount, 3);
  EXPECT_EQ(input.Parity, 77);
  EXPECT_EQ(input.Segments, kOptimalUtf8);
}

// UTF-8 is asked for; a text that is not UTF-8 is read as its bytes.
TEST(QRInput, TextThatIsNotUtf8IsReadAsBytes) {
  TQRSettings settings;
  settings.Segments = kOptimalUtf8;
  EXPECT_EQ(MakeQRInput("caf\xc3\xa9", settings).Segments.Encoding, TTextEncoding::Utf8);
  const TQRInput latin1 = MakeQRInput("caf\xe9", settings);
  EXPECT_EQ(latin1.Segments.Encoding, TTextEncoding::Bytes);
  EXPECT_EQ(latin1.Segments.Segmentation, TSegmentation::Optimal);
  EXPECT_TRUE(latin1.Segments.AutomaticECI);
  // Bytes asked for stay bytes, UTF-8 or not.
  EXPECT_EQ(MakeQRInput("caf\xc3\xa9", TQRSettings{}).Segments.Encoding, TTextEncoding::Bytes);
}

}  // namespace
}  // namespace liveqr
