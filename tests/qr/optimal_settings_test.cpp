// Optimal segments with the request's other settings: FNC1 in either
// position, a fixed ECI, no ECI, a fixed version. Each symbol reads back as
// the single-mode symbol of the same request does, and is never larger.
#include <gtest/gtest.h>

#include <functional>

#include "qr/qr_errors.h"
#include "qr/symbol.h"
#include "qr/zxing_reader.h"
#include "support/zbar_reader.h"

namespace liveqr {
namespace {

TEST(OptimalSettings, ReadLikeSingleMode) {
  const struct {
    const char* label;
    std::function<void(TQRInput&)> set;
    bool zxing = true;  // ZXing 1.4 loses text after a "%" written "%%" with FNC1
  } cases[] = {
      {"FNC1 first position, GS in alphanumeric",
       [](TQRInput& in) {
         // The literal ends after \x1D because a hex escape takes in every hex digit that follows,
         // so "\x1D2112" would not compile to a GS and the digits. The next case splits its text
         // for the same reason.
         in.Text = std::string("10AB12345678\x1D") + "2112345678901234";
         in.FNC1Type = fnc1FirstPosition;
       }},
      {"FNC1 first position, % in alphanumeric",
       [](TQRInput& in) {
         in.Text = std::string("10AB%12345678\x1D") + "2112345678901234";
         in.FNC1Type = fnc1FirstPosition;
       },
       false},
      {"GS1 element string",
       [](TQRInput& in) {
         in.Text = "(01)09501101530003(10)ABC123(21)12345678";
         in.FNC1Type = fnc1GS1;
         in.FNC1InputType = gs1Classic;
       }},
      {"FNC1 second position with a letter",
       [](TQRInput& in) {
         in.Text = "aHELLO 1234567890123";
         in.FNC1Type = fnc1SecondPosition;
       }},
      {"fixed ECI 26",
       [](TQRInput& in) {
         in.Text = "Caf\xC3\xA9 0123456789012345";
         in.ECI = 26;
       }},
      {"fixed version",
       [](TQRInput& in) {
         in.Text = "Order 1234567890 shipped";
         in.Version = 7;
       }},
      {"structured append header",
       [](TQRInput& in) {
         in.Text = "PART 2 OF 3 0123456789";
         in.SegmentIndex = 2;
         in.SegmentCount = 3;
         in.Parity = 77;
       }},
  };
  for (const auto& c : cases) {
    TQRInput single;
    // The mask is left to the encoder in both requests, so the two symbols may be masked
    // differently. That is why they are compared through readers and not module for module.
    single.Mask = -1;
    c.set(single);
    // Copied after the setter has run, so the two requests differ in nothing but their segments.
    TQRInput optimal = single;
    optimal.Segments = kOptimalUtf8;
    TMatrix a, b;
    const TQRUsedSettings usedSingle = EncodeSymbol(single, a);
    const TQRUsedSettings usedOptimal = EncodeSymbol(optimal, b);
    EXPECT_LE(usedOptimal.Version, usedSingle.Version) << c.label;
    const test::TGreyImage imageA = test::SymbolImage(a, 3), imageB = test::SymbolImage(b, 3);
    const test::TZxingResult zxingA = test::ReadWithZxing(imageA);
    const test::TZxingResult zxingB = test::ReadWithZxing(imageB);
    EXPECT_TRUE(zxingB.Valid) << c.label;
    // Only the text comparison is left out for such a case. Index, Id and the comparison through
    // the second reader below still run for it.
    if (c.zxing) {
      EXPECT_EQ(zxingB.Text, zxingA.Text) << c.label;
    }
    EXPECT_EQ(zxingB.Index, zxingA.Index) << c.label;
    EXPECT_EQ(zxingB.Id, zxingA.Id) << c.label;
    EXPECT_EQ(test::DecodeQR(imageB), test::DecodeQR(imageA)) << c.label;
  }
}

TEST(OptimalSettings, NoECIKeepsKanjiAndBytesAsTheyAre) {
  TQRInput input;
  input.Text = "\xE6\x9D\xB1\xE4\xBA\xAC 0312345678";  // 東京 0312345678
  input.Segments = kOptimalUtf8;
  input.Segments.AutomaticECI = false;
  TMatrix matrix;
  // One split that fits is Kanji 4+8+26 bits, the space as a byte 4+8+8 and the digits 4+10+34,
  // together 106. Version 1 at level M has 128, while the 17 UTF-8 bytes in one byte segment would
  // take 148.
  EXPECT_EQ(EncodeSymbol(input, matrix).Version, 1);
  EXPECT_EQ(test::ReadWithZxing(test::SymbolImage(matrix, 3)).Text, input.Text);
}

TEST(OptimalSettings, AFixedVersionTooSmallIsRefusedWithItsCapacity) {
  TQRInput input;
  // These are 60 characters, and version 1 holds at most 41 even when all are digits at level L,
  // so no choice of segments can make them fit.
  input.Text = "Order 1234567890 shipped, and more text than version 1 holds";
  input.Version = 1;
  input.Segments = kOptimalUtf8;
  TMatrix matrix;
  try {
    EncodeSymbol(input, matrix);
    ADD_FAILURE() << "no error";
  } catch (const QRException& error) {
    EXPECT_EQ(error.Record().Code, qeOutOfMaxCapacity);
    // Sixteen is the number of data codewords of version 1 at level M.
    EXPECT_EQ(error.Record().Idx, 16);
  }
}

}  // namespace
}  // namespace liveqr
