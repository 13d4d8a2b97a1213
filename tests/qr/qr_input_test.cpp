// The one mapping from a symbol's settings to the encoder's request (every
// field's way through it: tests/barcode/qr_driver_test.cpp).
#include "qr/qr_input.h"

#include <gtest/gtest.h>

namespace liveqr {
namespace {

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
