/*
 * Checks the layer between the component and the QR encoder: settings are gathered into a request,
 * the symbol is encoded into the component's matrix, and the version, mode, level and mask used
 * are written back. Encoder errors have to come out as BarcodeException with the right message
 * and, where a code exists for them, with the error information filled in. Settings and results
 * sit in the same parameter record, so several tests encode twice to see what a later call leaves
 * alone. The last group compares the component with the encoder run on its own.
 */
#include "barcode/qr_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "barcode/component.h"
#include "qr/symbol.h"
#include "support/component_setup.h"
#include "support/raised.h"

namespace liveqr {
namespace {

// The message of the BarcodeException that f raises, or "" when it raises none.
template <typename F>
std::string RaisedMessage(F&& f) {
  return test::RaisedMessage<BarcodeException>(std::forward<F>(f));
}

// A component set up as the plug-in sets it up.
class Driver : public ::testing::Test {
 protected:
  Driver() {
    component.SetBarcodeSymbology(bcQRCode);
    // The mode governs painting. EncodeQRCode and Encode raise all the same, and the tests below
    // rely on that.
    component.GetErrorInfo().SetMode(emHideOnError);
  }
  TParams& params() { return component.GetParams(); }
  // A reference to the component's own record, through which tests change settings and, after
  // encoding, read the used values.
  TQRParams& qr() { return component.GetParams().GetQRCode(); }

  TBarcodeComponent component;
};

TEST_F(Driver, PluginSettingsAndTheTextZero) {
  component.SetBarCode("0");
  EXPECT_EQ(EncodeQRCode(component), 1);
  EXPECT_EQ(qr().GetUsedVersion(), 1);
  EXPECT_EQ(qr().GetUsedMode(), QrNumeric);
  EXPECT_EQ(qr().GetUsedECCLevel(), QrEccLevelM);
  EXPECT_FALSE(qr().GetUsedMicroQR());
  EXPECT_EQ(qr().GetUsedMask(), 0);
  // A QR symbol is 4 * version + 17 modules wide, so version 1 has 21.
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
    // Detection writes only the used mode. If it replaced the requested one, the next text would
    // be forced into the mode of the previous text.
    EXPECT_EQ(qr().GetMode(), QrAutomatic) << c.text;
  }
}

// Five digits are the most the smallest Micro QR symbol holds. Its width is 2 * version + 9, which
// gives 11 for version 1. The mask -1 leaves the choice to the encoder.
TEST_F(Driver, MicroQR) {
  qr().SetMicroQR(true);
  qr().SetEccLevel(QrEccLevelL);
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
  // The level is changed as well so that a silent new encoding would show: the used level has to
  // remain the M of the first symbol, and the return value is still that symbol's version.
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
  // Positions in messages count from 1, so the A in "12A4" is character 3.
  EXPECT_EQ(RaisedMessage([&] { EncodeQRCode(component); }),
            "Unvailable char for this barcode symbology (3.char - A)");
  qr().SetMode(QrAutomatic);
  // Even version 40 at the lowest level holds only 2953 bytes. After this second failure the used
  // values and the matrix must still be those of "0".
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
  // Parentheses are not in the QR alphanumeric set, so this mode is possible only if they were
  // taken out before the encoder chose.
  EXPECT_EQ(qr().GetUsedMode(), QrAlphanumeric);
  component.SetBarCode("(01)123");
  EXPECT_EQ(RaisedMessage([&] { EncodeQRCode(component); }),
            "Value length must be between 14 and 14");
}

TEST_F(Driver, ComponentEncode) {
  // A successful call leaves exactly one line, an empty one. The failing call further down has to
  // clear it, so that no line of the earlier symbol remains.
  EXPECT_EQ(component.Encode("0"), "");
  ASSERT_EQ(component.GetLines().size(), 1u);
  EXPECT_EQ(component.GetLines()[0], "");
  EXPECT_EQ(RaisedMessage([&] { component.Encode(""); }), "Empty code.");
  EXPECT_TRUE(component.GetLines().empty());
}

// Encode encodes the text it is given, whatever BarCode holds.
TEST_F(Driver, ComponentEncodesTheGivenText) {
  TBarcodeComponent other;
  other.SetBarcodeSymbology(bcQRCode);
  other.SetBarCode("HELLO WORLD 12345");
  other.Encode(other.GetBarCode());
  component.SetBarCode("0");
  component.Encode("HELLO WORLD 12345");
  EXPECT_EQ(component.GetMatrix().Cells, other.GetMatrix().Cells);
  // The given text is used for this call only and does not replace the stored one.
  EXPECT_EQ(component.GetBarCode(), "0");
}

// Every settings field reaches the encoder's request.
TEST_F(Driver, RequestCarriesEverySetting) {
  component.SetBarCode("12AB");
  qr().SetMicroQR(true);
  qr().SetVersion(3);
  qr().SetEccLevel(QrEccLevelL);
  qr().SetMode(QrAlphanumeric);
  qr().SetMask(6);
  qr().SetChecksum(77);
  params().SetECI(26);
  params().SetSegmentIndex(2);
  params().SetSegmentCount(5);
  params().GetGS1().SetFNC1Type(fnc1FirstPosition);
  params().GetGS1().SetFNC1InputType(gs1Tilde);
  const TQRInput input = QRInputOf(component);
  EXPECT_EQ(input.Text, "12AB");
  EXPECT_TRUE(input.MicroQR);
  EXPECT_EQ(input.Version, 3);
  EXPECT_EQ(input.EccLevel, QrEccLevelL);
  EXPECT_EQ(input.Mode, QrAlphanumeric);
  EXPECT_EQ(input.Mask, 6);
  // The setting called Checksum in the component is the request's Parity.
  EXPECT_EQ(input.Parity, 77);
  EXPECT_EQ(input.ECI, 26);
  EXPECT_EQ(input.SegmentIndex, 2);
  EXPECT_EQ(input.SegmentCount, 5);
  EXPECT_EQ(input.FNC1Type, fnc1FirstPosition);
  EXPECT_EQ(input.FNC1InputType, gs1Tilde);
}

// A settings record given to the component comes back whole.
TEST_F(Driver, SettingsGivenComeBack) {
  TQRSettings settings;
  settings.MicroQR = true;
  settings.Version = 4;
  settings.EccLevel = QrEccLevelQ;
  settings.Mode = QrBytes;
  settings.Mask = 7;
  settings.ECI = 3;
  settings.FNC1Type = fnc1SecondPosition;
  settings.FNC1InputType = gs1Percent;
  settings.SegmentIndex = 1;
  settings.SegmentCount = 2;
  settings.Parity = 200;
  settings.Segments = kOptimalUtf8;
  ApplyQRSettings(component, settings);
  EXPECT_EQ(component.GetBarcodeSymbology(), bcQRCode);
  EXPECT_EQ(QRSettingsOf(component).Segments, settings.Segments);
  // Collects the fields by value, so it also works on the temporary record below. A field added to
  // the settings has to be added here, or the round trip no longer covers it.
  const auto fields = [](const TQRSettings& s) {
    return std::make_tuple(s.MicroQR, s.Version, s.EccLevel, s.Mode, s.Mask, s.ECI, s.FNC1Type,
                           s.FNC1InputType, s.SegmentIndex, s.SegmentCount, s.Parity);
  };
  EXPECT_EQ(fields(QRSettingsOf(component)), fields(settings));
}

// Each encoder error as the component reports it: the error table's message,
// and the error information filled where the table has the code.
TEST_F(Driver, EncoderErrorsBecomeTheComponentsErrors) {
  // Plain values only: GCC 12 at -O3 takes the clean-up of an array of
  // records holding strings for a read of uninitialised memory.
  struct Case {
    const char* label;
    TQRErrorCode code;
    // What the number stands for depends on the code: a character position in the first row, a
    // capacity in codewords in the second, a count of error correction words in the fourth.
    std::int32_t idx;
    char errorChar;
    // The shortest and longest length allowed, used in the message about a wrong value length.
    std::int32_t par1, par2;
    const char* text;
    const char* message;
    TBarcodeErrorCode stored;  // erOK: the error information is left alone
  };
  const Case cases[] = {
      {"char out of set", qeCharOutOfSet, 3, 'A', 0, 0, "",
       "Unvailable char for this barcode symbology (3.char - A)", erCharOutOfSet},
      {"fixed version too small", qeOutOfMaxCapacity, 19, '\0', 0, 0, "",
       "Max.codeword capacity ( 19 codewords) overcome.", erOutOfMaxCapacity},
      {"no version fits", qeNoVersionFits, 0, '\0', 0, 0, "", "Max. QR code capacity exceded.",
       erOK},
      {"no generator", qeNoGenerator, 37, '\0', 0, 0, "",
       "Error : No RS koeficients found for ECW count 37", erOK},
      {"GS1 syntax", qeGS1, 1, '1', 0, 0, "", "Error in GS1 syntax", erGS1},
      {"GS1 identifier", qeGS1_AI_MustBeInteger, 1, '(', 0, 0, "1A",
       "GS1 Application identifier must be integer", erGS1_AI_MustBeInteger},
      {"GS1 unknown", qeGS1_AI_NotFound, 9, '\0', 0, 0, "99999",
       "GS1 unknown Application identifier", erGS1_AI_NotFound},
      {"GS1 length", qeGS1_BadValueLength, 5, '1', 14, 14, "123",
       "Value length must be between 14 and 14", erGS1_BadValueLength},
      {"GS1 digits", qeGS1_ValueMustBeInteger, 9, 'A', 0, 0, "2512A1", "Value must be integer",
       erGS1_ValueMustBeInteger},
  };
  for (const Case& c : cases) {
    TQRErrorRecord record;
    record.Code = c.code;
    record.Idx = c.idx;
    record.ErrorChar = c.errorChar;
    record.Par1 = c.par1;
    record.Par2 = c.par2;
    record.Text = c.text;
    // The component serves all rows. Without clearing, a row that expects erOK would find the code
    // of the row before it.
    component.GetErrorInfo().Clear();
    EXPECT_EQ(RaisedMessage([&] { RaiseQRError(component, record); }), c.message) << c.label;
    EXPECT_EQ(component.GetErrorInfo().GetCode(), c.stored) << c.label;
    // Where the table has no code the information is not filled, so there is no index to compare.
    if (c.stored != erOK) {
      EXPECT_EQ(component.GetErrorInfo().GetIdx(), c.idx) << c.label;
    }
  }
}

TEST_F(Driver, StageErrorsKeepTheirNumbers) {
  struct Case {
    const char* label;
    bool microQR;
    TQrEccLevel level;
    std::int32_t version;
    TQrMode mode;
    std::string text;
    std::string message;
  };
  // Version 1-L has 19 data codewords, and 20 bytes need more once mode and length are added. The
  // first Micro QR version has no level M, hence a capacity of 0. Level H does not exist in Micro
  // QR; with version 0, which lets the encoder choose, that is reported as no version fitting. The
  // second Micro QR version has no byte mode, so the first character is already refused.
  const Case cases[] = {
      {"fixed 1-L, 20 bytes", false, QrEccLevelL, 1, QrAutomatic, std::string(20, 'a'),
       "Max.codeword capacity ( 19 codewords) overcome."},
      {"fixed M1 at M", true, QrEccLevelM, 1, QrAutomatic, "1",
       "Max.codeword capacity ( 0 codewords) overcome."},
      {"Micro QR at H", true, QrEccLevelH, 0, QrAutomatic, "1", "Max. QR code capacity exceded."},
      {"M2 without byte", true, QrEccLevelL, 2, QrBytes, "12",
       "Unvailable char for this barcode symbology (1.char - 1)"},
  };
  // Every case sets all four settings and the text, so the order of the cases does not matter.
  for (const Case& c : cases) {
    qr().SetMicroQR(c.microQR);
    qr().SetEccLevel(c.level);
    qr().SetVersion(c.version);
    qr().SetMode(c.mode);
    component.SetBarCode(c.text);
    EXPECT_EQ(RaisedMessage([&] { EncodeQRCode(component); }), c.message) << c.label;
  }
}

TEST_F(Driver, GS1ClassicErrorsThroughTheComponent) {
  struct Case {
    std::string text;
    TBarcodeErrorCode code;
    std::string message;
  };
  // Each text breaks one rule. The batch value under (10) has 21 characters where 20 are allowed,
  // and "2512A1" has the six characters a date needs, so only its letter is wrong.
  const Case cases[] = {
      {"01)1", erGS1, "Error in GS1 syntax"},
      {"(1A)5", erGS1_AI_MustBeInteger, "GS1 Application identifier must be integer"},
      {"(99999)1", erGS1_AI_NotFound, "GS1 unknown Application identifier"},
      {"(01)123", erGS1_BadValueLength, "Value length must be between 14 and 14"},
      {"(10)" + std::string(21, 'A'), erGS1_BadValueLength,
       "Value length must be between 1 and 20"},
      {"(11)2512A1", erGS1_ValueMustBeInteger, "Value must be integer"},
  };
  params().GetGS1().SetFNC1Type(fnc1GS1);
  params().GetGS1().SetFNC1InputType(gs1Classic);
  for (const Case& c : cases) {
    component.SetBarCode(c.text);
    // Calls the GS1 step alone: the text is checked before any encoding, and the error information
    // must be filled as well as the exception raised.
    EXPECT_EQ(RaisedMessage([&] { PrepareGS1Text(component); }), c.message) << c.text;
    EXPECT_EQ(component.GetErrorInfo().GetCode(), c.code) << c.text;
  }
}

// The same request through the encoder alone and through the component gives
// the same symbol and the same used settings.
TEST(DriverAndEncoder, SameSymbolForEverySetting) {
  struct Case {
    const char* label;
    TQRInput input;
  };
  // Sets the fields most cases need and leaves the others at their defaults. Cases with ECI,
  // structured append or FNC1 change those fields afterwards, before they are copied into the
  // list.
  auto input = [](std::string text, bool micro, std::int32_t version, TQrEccLevel level,
                  TQrMode mode, std::int32_t mask) {
    TQRInput in;
    in.Text = std::move(text);
    in.MicroQR = micro;
    in.Version = version;
    in.EccLevel = level;
    in.Mode = mode;
    in.Mask = mask;
    return in;
  };
  // Version 0 and mask -1 ask for an automatic choice. 2331 bytes are exactly what version 40
  // holds at level M, so that case sits on the upper limit.
  std::vector<Case> cases = {
      {"plug-in settings", input("0", false, 0, QrEccLevelM, QrAutomatic, 0)},
      {"automatic mask", input("HELLO WORLD", false, 0, QrEccLevelQ, QrAutomatic, -1)},
      {"fixed version and mask", input("hello, world", false, 7, QrEccLevelH, QrBytes, 5)},
      {"version 40", input(std::string(2331, 'b'), false, 0, QrEccLevelM, QrAutomatic, 3)},
      {"kanji", input("\x93\x5F\xE4\xAA", false, 2, QrEccLevelL, QrKanji, -1)},
      {"M1", input("12345", true, 0, QrEccLevelL, QrAutomatic, -1)},
      {"M3 fixed", input("AB12", true, 3, QrEccLevelM, QrAlphanumeric, 6)},
      {"M4 at Q", input("1", true, 0, QrEccLevelQ, QrNumeric, 4)},
  };
  Case eci{"ECI and structured append", input("abc", false, 0, QrEccLevelM, QrAutomatic, -1)};
  eci.input.ECI = 26;
  eci.input.SegmentIndex = 2;
  eci.input.SegmentCount = 3;
  // More than the eight bits structured append has for its parity, so both ways have to deal with
  // the excess in the same manner.
  eci.input.Parity = 300;
  cases.push_back(eci);
  Case gs1{"GS1 classic",
           input("(01)12345678901234(10)ABC", false, 0, QrEccLevelM, QrAutomatic, 0)};
  gs1.input.FNC1Type = fnc1GS1;
  gs1.input.FNC1InputType = gs1Classic;
  cases.push_back(gs1);
  Case second{"FNC1 second position", input("12AB", false, 0, QrEccLevelM, QrAutomatic, 0)};
  second.input.FNC1Type = fnc1SecondPosition;
  cases.push_back(second);

  for (const Case& c : cases) {
    TMatrix alone;
    const TQRUsedSettings used = EncodeSymbol(c.input, alone);

    // A new component for each case, so the used values read below cannot be left over from an
    // earlier symbol.
    TBarcodeComponent component;
    test::ApplyQRInput(c.input, component);
    // Bound before Encode runs, but it refers to the component's own record and therefore shows
    // the used values written by the call.
    const TQRParams& qr = component.GetParams().GetQRCode();
    component.Encode(c.input.Text);

    EXPECT_EQ(component.GetMatrix().Width, alone.Width) << c.label;
    EXPECT_EQ(component.GetMatrix().Cells, alone.Cells) << c.label;
    EXPECT_EQ(qr.GetUsedVersion(), used.Version) << c.label;
    EXPECT_EQ(qr.GetUsedMicroQR(), used.MicroQR) << c.label;
    EXPECT_EQ(qr.GetUsedECCLevel(), used.EccLevel) << c.label;
    EXPECT_EQ(qr.GetUsedMode(), used.Mode) << c.label;
    EXPECT_EQ(qr.GetUsedMask(), used.Mask) << c.label;
  }
}

TEST(DriverOtherSymbologies, AreNotSupported) {
  TBarcodeComponent component;
  component.SetBarcodeSymbology(bcAztec);
  // Encode raises the bare message. The heading with the symbology's name, as in the text raised
  // by painting in emStandardRaise mode, is not part of it.
  EXPECT_EQ(RaisedMessage([&] { component.Encode("1"); }),
            "Sorry, this feature (Aztec Code) not supported now.\r\n"
            "Please contact us on email support@liveqr.example for detail info.\r\n"
            "Thanks.");
}

}  // namespace
}  // namespace liveqr
