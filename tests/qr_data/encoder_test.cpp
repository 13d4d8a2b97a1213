/*
 * Runs the QR driver on a component and checks the settings it reports as used, the matrix it
 * leaves and the messages it raises. Requested settings and used ones are kept apart: a successful
 * encode updates the used ones, while empty text or a failure leaves them and the matrix as they
 * were.
 */
#include "qr/encoder.h"

#include <gtest/gtest.h>

#include "qr_test_support.h"

namespace liveqr {
namespace {

// Test bodies derive from this class, so protected inheritance lets them use component, qr() and
// params() directly. GoogleTest builds a new object for each test, so settings do not carry over
// between tests.
class Driver : public ::testing::Test, protected QRComponent {};

TEST_F(Driver, PluginSettingsAndTheTextZero) {
  component.SetBarCode("0");
  EXPECT_EQ(EncodeQRCode(component), 1);
  EXPECT_EQ(qr().GetUsedVersion(), 1);
  EXPECT_EQ(qr().GetUsedMode(), QrNumeric);
  EXPECT_EQ(qr().GetUsedECCLevel(), QrEccLevelM);
  EXPECT_FALSE(qr().GetUsedMicroQR());
  EXPECT_EQ(qr().GetUsedMask(), 0);
  EXPECT_EQ(component.GetMatrix().Width, 21);
}

TEST_F(Driver, DetectedModeIsReported) {
  struct Case {
    const char* text;
    TQrMode mode;
  };
  const Case cases[] = {{"HELLO WORLD", QrAlphanumeric}, {"hello", QrBytes}, {"123", QrNumeric}};
  for (const Case& c : cases) {
    component.SetBarCode(c.text);
    EncodeQRCode(component);
    EXPECT_EQ(qr().GetUsedMode(), c.mode) << c.text;
    // Detection leaves the request on automatic, so the next text is examined afresh.
    EXPECT_EQ(qr().GetMode(), QrAutomatic) << c.text;
  }
}

TEST_F(Driver, MicroQR) {
  qr().SetMicroQR(true);
  qr().SetEccLevel(QrEccLevelL);
  // The default mask 0 is not among the Micro QR masks 1, 4, 6 and 7, so the choice is left to the
  // encoder.
  qr().SetMask(-1);
  component.SetBarCode("12345");
  EncodeQRCode(component);
  EXPECT_EQ(qr().GetUsedVersion(), 1);
  EXPECT_TRUE(qr().GetUsedMicroQR());
  EXPECT_EQ(component.GetMatrix().Width, 11);
}

TEST_F(Driver, EmptyTextChangesNothing) {
  component.SetBarCode("0");
  EncodeQRCode(component);
  component.SetBarCode("");
  // Level H makes a second encoding visible: had one taken place, the used level would no longer
  // be M.
  qr().SetEccLevel(QrEccLevelH);
  EXPECT_EQ(EncodeQRCode(component), 1);
  EXPECT_EQ(qr().GetUsedVersion(), 1);
  EXPECT_EQ(qr().GetUsedECCLevel(), QrEccLevelM);
  EXPECT_EQ(component.GetMatrix().Width, 21);
}

TEST_F(Driver, FailureKeepsTheLastSymbol) {
  component.SetBarCode("0");
  EncodeQRCode(component);
  qr().SetMode(QrNumeric);
  component.SetBarCode("12A4");
  // The position in the message counts from 1: A is the third character of "12A4".
  EXPECT_EQ(RaisedMessage([&] { EncodeQRCode(component); }),
            "Unvailable char for this barcode symbology (3.char - A)");
  qr().SetMode(QrAutomatic);
  // Version 40 at level M holds 2331 bytes, so 3000 fit no version.
  component.SetBarCode(std::string(3000, 'x'));
  EXPECT_EQ(RaisedMessage([&] { EncodeQRCode(component); }), "Max. QR code capacity exceded.");
  EXPECT_EQ(qr().GetUsedVersion(), 1);
  EXPECT_EQ(qr().GetUsedMode(), QrNumeric);
  EXPECT_EQ(component.GetMatrix().Width, 21);
}

TEST_F(Driver, GS1TextReachesTheEncoder) {
  params().GetGS1().SetFNC1Type(fnc1GS1);
  params().GetGS1().SetFNC1InputType(gs1Classic);
  component.SetBarCode("(01)12345678901234(10)ABC");
  EncodeQRCode(component);
  // Parentheses are outside the alphanumeric set, so this mode shows that they were parsed away
  // and not encoded.
  EXPECT_EQ(qr().GetUsedMode(), QrAlphanumeric);
  component.SetBarCode("(01)123");
  EXPECT_EQ(RaisedMessage([&] { EncodeQRCode(component); }),
            "Value length must be between 14 and 14");
}

TEST_F(Driver, ComponentEncode) {
  EXPECT_EQ(component.Encode("0"), "");
  ASSERT_EQ(component.GetLines().size(), 1u);
  EXPECT_EQ(component.GetLines()[0], "");
  // Encode checks the given text; the driver encodes BarCode.
  EXPECT_EQ(RaisedMessage([&] { component.Encode(""); }), "Empty code.");
  // A failed call also clears the line left by the successful one.
  EXPECT_TRUE(component.GetLines().empty());
}

TEST(DriverOtherSymbologies, AreNotSupported) {
  TBarcodeComponent component;
  component.SetBarcodeSymbology(bcAztec);
  EXPECT_EQ(RaisedMessage([&] { component.Encode("1"); }),
            "Sorry, this feature (Aztec Code) not supported now.\r\n"
            "Please contact us on email support@liveqr.example for detail info.\r\n"
            "Thanks.");
}

}  // namespace
}  // namespace liveqr
