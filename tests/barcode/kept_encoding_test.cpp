// The component keeps its last encoding between paints: it encodes again
// only after a setting the symbol is made of changed, and a kept failure is
// raised again exactly as the encoding raised it. Every paint is compared
// with a new component's paint of the same settings, which has to encode.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "barcode/component.h"
#include "platform/gdi/bitmap.h"
#include "support/component_setup.h"

namespace liveqr {
namespace {

using TSetup = std::function<void(TBarcodeComponent&)>;

// The picture PaintBarcode makes, error display included.
std::vector<std::uint8_t> Paint(TBarcodeComponent& component, std::int32_t width,
                                std::int32_t height) {
  // Each call starts from a new bitmap, so nothing of an earlier paint can hide a difference in
  // the bytes.
  TBitmap bitmap(width, height);
  component.PaintBarcode(bitmap.GetCanvas(), TRect{0, 0, width, height});
  return bitmap.GetPixels().Bytes;
}

// The same picture of a new component given the same settings.
std::vector<std::uint8_t> FreshPaint(const TSetup& setup, std::int32_t width, std::int32_t height) {
  TBarcodeComponent fresh;
  setup(fresh);
  return Paint(fresh, width, height);
}

// Has the signature of TSetup, so it can be applied to a component directly or handed to
// FreshPaint.
void Plugin(TBarcodeComponent& component) {
  test::ApplyPluginSettings(component, "https://www.liveqr.example/kept");
}

TEST(KeptEncoding, RepaintsAtOtherSizesDoNotEncode) {
  TBarcodeComponent component;
  Plugin(component);
  // Applying settings encodes nothing; the first paint or measurement that needs the symbol does.
  EXPECT_EQ(component.GetEncodeCount(), 0u);
  // The matrix's geometry follows each paint's rectangle.
  for (const auto& [width, height] : std::vector<std::pair<std::int32_t, std::int32_t>>{
           {100, 100}, {57, 80}, {240, 120}, {100, 100}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    EXPECT_EQ(Paint(component, width, height), FreshPaint(Plugin, width, height));
    // FreshPaint returns only pixels and drops its component, so a second one is painted here to
    // compare the matrix geometry as well.
    TBarcodeComponent fresh;
    Plugin(fresh);
    Paint(fresh, width, height);
    EXPECT_EQ(component.GetMatrix().Bounds, fresh.GetMatrix().Bounds);
    EXPECT_EQ(component.GetMatrix().ModuleNum, fresh.GetMatrix().ModuleNum);
  }
  // Measuring needs an encoding too and must use the kept one. A matrix symbol reports 0 here,
  // unlike the 95 modules of an EAN-13.
  EXPECT_EQ(component.MinWidth(), 0);
  // Four paints and one measurement share a single encoding.
  EXPECT_EQ(component.GetEncodeCount(), 1u);
}

TEST(KeptEncoding, EverySettingOfTheSymbolEncodesAgainAndNoOtherDoes) {
  // The copying rows capture this component by reference, so it has to outlive the table. Its text
  // and error correction level are set apart so that copying from it changes the symbol.
  TBarcodeComponent other;
  Plugin(other);
  other.SetBarCode("another text");
  other.GetParams().GetQRCode().SetEccLevel(QrEccLevelH);
  struct Case {
    const char* label;
    TSetup change;
    // Whether the first paint after the change has to encode; encodings made by the change itself
    // are not counted.
    bool encodes;
  } cases[] = {
      {"text", [](TBarcodeComponent& c) { c.SetBarCode("12345"); }, true},
      {"symbology", [](TBarcodeComponent& c) { c.SetBarcodeSymbology(bcEan13); }, true},
      {"options", [](TBarcodeComponent& c) { c.SetOptions(c.GetOptions().With(boAddLeadingZero)); },
       true},
      {"level", [](TBarcodeComponent& c) { c.GetParams().GetQRCode().SetEccLevel(QrEccLevelQ); },
       true},
      {"mode", [](TBarcodeComponent& c) { c.GetParams().GetQRCode().SetMode(QrBytes); }, true},
      {"Micro QR",
       [](TBarcodeComponent& c) {
         // The text is shortened along with the switch, because the 31-character address is beyond
         // the 15 bytes that the largest Micro QR symbol holds.
         c.SetBarCode("123");
         c.GetParams().GetQRCode().SetMicroQR(true);
       },
       true},
      {"version", [](TBarcodeComponent& c) { c.GetParams().GetQRCode().SetVersion(7); }, true},
      {"mask", [](TBarcodeComponent& c) { c.GetParams().GetQRCode().SetMask(5); }, true},
      {"parity",
       [](TBarcodeComponent& c) {
         // QR symbols carry a parity byte only when they are part of a series, so the checksum is
         // set together with a segment count of 2.
         c.GetParams().GetQRCode().SetVersion(5);
         c.GetParams().SetSegmentCount(2);
         c.GetParams().SetSegmentIndex(1);
         c.GetParams().GetQRCode().SetChecksum(0x5A);
       },
       true},
      {"segments",
       [](TBarcodeComponent& c) { c.GetParams().GetQRCode().SetSegmentOptions(kOptimalUtf8); },
       true},
      {"ECI", [](TBarcodeComponent& c) { c.GetParams().SetECI(26); }, true},
      {"FNC1", [](TBarcodeComponent& c) { c.GetParams().GetGS1().SetFNC1Type(fnc1GS1); }, true},
      {"GS1 input",
       [](TBarcodeComponent& c) {
         c.GetParams().GetGS1().SetFNC1Type(fnc1GS1);
         c.GetParams().GetGS1().SetFNC1InputType(gs1Percent);
       },
       true},
      {"parameters copied", [&](TBarcodeComponent& c) { c.GetParams().Assign(other.GetParams()); },
       true},
      {"component copied", [&](TBarcodeComponent& c) { c.Assign(other); }, true},
      {"component copied from", [&](TBarcodeComponent& c) { c.CopyFrom(&other); }, true},
      {"another text encoded in between", [](TBarcodeComponent& c) { c.Encode("x"); }, true},
      {"background", [](TBarcodeComponent& c) { c.SetBackgroundColor(clYellow); }, false},
      {"lines colour", [](TBarcodeComponent& c) { c.SetLinesColor(RGB(0, 0, 128)); }, false},
      {"angle", [](TBarcodeComponent& c) { c.SetAngle(90); }, false},
      {"caption",
       [](TBarcodeComponent& c) {
         // A caption alters the picture but not the symbol, so the paint must show it while using
         // the kept encoding.
         c.GetCaptionBottom().SetText({"below"});
         c.GetCaptionBottom().SetVisible(true);
       },
       false},
      {"quiet zone", [](TBarcodeComponent& c) { c.GetQuietZone().SetVisible(true); }, false},
      {"error mode", [](TBarcodeComponent& c) { c.GetErrorInfo().SetMode(emPaintRedCross); },
       false},
      {"the same text again",
       [](TBarcodeComponent& c) { c.SetBarCode("https://www.liveqr.example/kept"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TBarcodeComponent component;
    Plugin(component);
    // Gives the component an encoding to keep; without this paint, the next one would encode in
    // every row, whatever had changed.
    Paint(component, 120, 120);
    c.change(component);
    // Taken after the change, because the change may encode by itself, as the row that calls
    // Encode("x") does.
    const std::uint64_t before = component.GetEncodeCount();
    const std::vector<std::uint8_t> painted = Paint(component, 120, 120);
    const std::uint64_t after = component.GetEncodeCount();
    EXPECT_EQ(after - before, c.encodes ? 1u : 0u);
    // The settings themselves (and their notifications) may have encoded,
    // the second paint never does.
    EXPECT_EQ(Paint(component, 120, 120), painted);
    EXPECT_EQ(component.GetEncodeCount(), after);
    // Replays the same settings on a new component, but with no paint between them, so no earlier
    // encoding can influence the reference picture.
    const TSetup setup = [&](TBarcodeComponent& fresh) {
      Plugin(fresh);
      c.change(fresh);
    };
    // The count alone doesn't prove the picture right: a kept encoding could be stale, and a new
    // one could be made from old settings.
    EXPECT_EQ(painted, FreshPaint(setup, 120, 120));
  }
}

// What a paint raised and what the error information holds after it.
struct TRaised {
  std::string Message;
  TBarcodeErrorCode Code = erOK;
  std::int32_t Idx = 0, Par1 = 0, Par2 = 0, HelpIndex = 0;
  std::string ErrorChar;

  // Compares every field, so a failure raised again with the right message but a lost position or
  // parameter still counts as different.
  friend bool operator==(const TRaised& a, const TRaised& b) {
    return a.Message == b.Message && a.Code == b.Code && a.Idx == b.Idx && a.Par1 == b.Par1 &&
           a.Par2 == b.Par2 && a.HelpIndex == b.HelpIndex && a.ErrorChar == b.ErrorChar;
  }
};

// Uses PaintSymbol, which lets the BarcodeException out, where PaintBarcode would turn it into the
// error display. The error information is read after the catch, because it outlasts the exception.
TRaised PaintRaising(TBarcodeComponent& component) {
  TBitmap bitmap(80, 80);
  TRaised raised;
  try {
    component.PaintSymbol(bitmap.GetCanvas(), TRect{0, 0, 80, 80});
    // FAIL would return without a value, which a function with a result can't do; ADD_FAILURE
    // records the failure and goes on.
    ADD_FAILURE() << "nothing was raised";
  } catch (const BarcodeException& error) {
    raised.Message = error.what();
  }
  const TBarcodeError& info = component.GetErrorInfo();
  raised.Code = info.GetCode();
  raised.Idx = info.GetIdx();
  raised.Par1 = info.GetPar1();
  raised.Par2 = info.GetPar2();
  raised.HelpIndex = info.GetHelpIndex();
  raised.ErrorChar = info.GetErrorChar();
  return raised;
}

TEST(KeptEncoding, AKeptFailureIsRaisedAgainAsItWas) {
  struct Case {
    const char* label;
    TSetup setup;
    TBarcodeErrorCode code;  // erOK: a message without an error-table code
  } cases[] = {
      {"capacity (an error of the table)",
       [](TBarcodeComponent& c) {
         Plugin(c);
         // Version 1 holds at most 17 bytes, so 200 letters overflow it although a larger version
         // would take them.
         c.GetParams().GetQRCode().SetVersion(1);
         c.SetBarCode(std::string(200, 'a'));
       },
       erOutOfMaxCapacity},
      {"character set (a record)",
       [](TBarcodeComponent& c) {
         Plugin(c);
         c.GetParams().GetQRCode().SetMode(QrNumeric);
         c.SetBarCode("12a4");
       },
       erCharOutOfSet},
      {"a NUL character, which ends the message",
       [](TBarcodeComponent& c) {
         Plugin(c);
         c.GetParams().GetQRCode().SetMode(QrNumeric);
         // The explicit length keeps the NUL as third character; without it the string would end
         // after "12". The literal is split because "\04" would be read as a single octal escape.
         c.SetBarCode(
             std::string("12\0"
                         "4",
                         4));
       },
       erCharOutOfSet},
      {"GS1 value length (a record with parameters)",
       [](TBarcodeComponent& c) {
         Plugin(c);
         c.GetParams().GetGS1().SetFNC1Type(fnc1GS1);
         c.GetParams().GetGS1().SetFNC1InputType(gs1Classic);
         // Application identifier 01 takes 14 digits and gets 3, so the kept failure has to bring
         // back the length limits as parameters too.
         c.SetBarCode("(01)123");
       },
       erGS1_BadValueLength},
      {"no version holds it (the encoder's words)",
       [](TBarcodeComponent& c) {
         Plugin(c);
         // 8000 letters exceed the 2953 bytes of the largest QR version. This failure has a
         // message but leaves the code at erOK, so the code can't be used to tell whether a
         // failure is being kept.
         c.SetBarCode(std::string(8000, 'a'));
       },
       erOK},
      {"EAN-13 check digit",
       [](TBarcodeComponent& c) {
         // Plugin is not called here, so the component stays at the EAN-13 it is constructed with.
         // The text ends in 2 where the check digit is 1.
         c.SetOptions(c.GetOptions().Without(boAutoCheckDigit));
         c.SetBarCode("9771210107002");
       },
       erMustBe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TBarcodeComponent fresh;
    c.setup(fresh);
    // A new component has nothing kept, so this failure comes straight from the encoding and
    // serves as the reference.
    const TRaised expected = PaintRaising(fresh);
    EXPECT_EQ(expected.Code, c.code);
    EXPECT_FALSE(expected.Message.empty());

    TBarcodeComponent component;
    c.setup(component);
    // The first round encodes and fails; the other two must raise the kept failure after the error
    // information has been cleared.
    for (int paint = 0; paint < 3; ++paint) {
      EXPECT_EQ(PaintRaising(component), expected) << "paint " << paint;
      // The error information a paint starts from is cleared, as PaintBarcode does.
      component.GetErrorInfo().Clear();
    }
    // Measuring raises the kept failure as painting does, and the count below shows that it makes
    // no further attempt to encode.
    EXPECT_THROW(component.MinWidth(), BarcodeException);
    EXPECT_EQ(component.GetEncodeCount(), 1u);
    // The error display of PaintBarcode, repainted.
    EXPECT_EQ(Paint(component, 90, 90), FreshPaint(c.setup, 90, 90));
    // The second repaint starts with the error information the first one left behind, and must
    // still give the same picture.
    EXPECT_EQ(Paint(component, 90, 90), FreshPaint(c.setup, 90, 90));
    EXPECT_EQ(component.GetEncodeCount(), 1u);
  }
}

TEST(KeptEncoding, AnEncodingOfBarCodeIsKept) {
  TBarcodeComponent component;
  Plugin(component);
  // Encoding the component's own text explicitly counts as the encoding of BarCode, so the paint
  // and MinWidth below add nothing to the count.
  component.Encode(component.GetBarCode());
  Paint(component, 60, 60);
  EXPECT_EQ(component.MinWidth(), 0);
  EXPECT_EQ(component.GetEncodeCount(), 1u);
  // Another text leaves the lines and matrix of that text: BarCode is encoded
  // again at the next paint.
  component.Encode("other");
  EXPECT_EQ(Paint(component, 60, 60), FreshPaint(Plugin, 60, 60));
  // One encoding for the explicit call with BarCode, one for "other" and one for the repaint that
  // returns to BarCode.
  EXPECT_EQ(component.GetEncodeCount(), 3u);
}

}  // namespace
}  // namespace liveqr
