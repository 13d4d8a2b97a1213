/*
 * Pins down the component's own properties: its values after construction, which writes notify and
 * in what order, and how errors are raised and kept. The ComponentEvents fixture logs the three
 * callbacks by name, so a test can compare whole sequences or check that a write stayed silent.
 * Most silent cases rewrite a value the component already holds from construction, so they depend
 * on the defaults checked in ConstructionValues.
 */
#include "barcode/component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace liveqr {
namespace {

// Records the component's events in the order they fire.
class ComponentEvents : public ::testing::Test {
 protected:
  ComponentEvents() {
    component.SetOnUpdate([this](TBarcodeComponent*) { events.push_back("update"); });
    component.SetOnChangeBarCode([this](TBarcodeComponent*) { events.push_back("barcode"); });
    component.SetOnChangeTypCode([this](TBarcodeComponent*) { events.push_back("typcode"); });
  }

  TBarcodeComponent component;
  std::vector<std::string> events;
};

TEST(BarcodeComponent, ConstructionValues) {
  TBarcodeComponent c;
  // The nine lowest options are on and the rest off. A new component has no matrix or lines yet;
  // those come from Encode.
  EXPECT_EQ(c.GetOptions().Bits(), 0x1FFu);
  EXPECT_TRUE(c.GetOptions().Contains(boTransparent));
  EXPECT_TRUE(c.GetOptions().Contains(boEditorAfterCreate));
  EXPECT_FALSE(c.GetOptions().Contains(boFlipVertical));
  EXPECT_EQ(c.GetBackgroundColor(), clWhite);
  EXPECT_EQ(c.GetLinesColor(), clBlack);
  EXPECT_EQ(c.GetBarCode(), "9771210107001");
  EXPECT_EQ(c.GetBarcodeSymbology(), bcEan13);
  EXPECT_EQ(c.GetAngle(), 0);
  EXPECT_EQ(c.GetErrorInfo().GetBarcodeComponent(), &c);
  EXPECT_EQ(c.GetErrorInfo().GetMode(), emDrawErrorString);
  EXPECT_EQ(c.GetMatrix().Width, 0);
  EXPECT_TRUE(c.GetLines().empty());
}

TEST(BarcodeComponent, SymbologyOrdinalsAndNames) {
  // The ordinals are compared as plain numbers, so inserting or moving an enumerator shifts them
  // and fails here.
  EXPECT_EQ(kBarcodeSymbologyCount, 55);
  EXPECT_EQ(bcCodablockF, 43);
  EXPECT_EQ(bcCode16K, 46);
  EXPECT_EQ(bcQRCode, 53);
  EXPECT_STREQ(SymbologyName(bcNone), "bcNone");
  EXPECT_STREQ(SymbologyName(bcQRCode), "bcQRCode");
  EXPECT_STREQ(SymbologyName(bcAztec), "bcAztec");
  EXPECT_STREQ(SymbologyName(bcSingapore4StatePostalCode), "bcSingapore4StatePostalCode");
}

TEST(BarcodeComponent, OptionSet) {
  EXPECT_EQ(kBarcodeOptionCount, 17);
  // Without clears one option: taking out boTransparent, the lowest bit, turns 0x1FF into 0x1FE
  // and leaves the eight options listed below.
  const TBarcodeOptions plugin = TBarcodeOptions(0x1FF).Without(boTransparent);
  EXPECT_EQ(plugin.Bits(), 0x1FEu);
  EXPECT_EQ(plugin,
            (TBarcodeOptions{boSecurity, boStartStopLines, boAddOnUp, boEnableEditor, boAutoSize,
                             boAutoHint, boAutoCheckDigit, boEditorAfterCreate}));
  EXPECT_EQ(TBarcodeOptions().With(boHideIfException).Bits(), 1u << 16);
}

TEST_F(ComponentEvents, BarCodeWrite) {
  // The same text as after construction, so nothing fires; the next write is a real change and
  // "update" comes before "barcode".
  component.SetBarCode("9771210107001");
  EXPECT_TRUE(events.empty());
  component.SetBarCode("0");
  EXPECT_EQ(events, (std::vector<std::string>{"update", "barcode"}));
  EXPECT_EQ(component.GetBarCode(), "0");
}

TEST_F(ComponentEvents, SelectingQRCodeTakesItsSampleText) {
  component.SetBarcodeSymbology(bcQRCode);
  // The first pair is what a text write fires, here for the sample text; "typcode" and the second
  // "update" follow for the symbology itself.
  EXPECT_EQ(events, (std::vector<std::string>{"update", "barcode", "typcode", "update"}));
  EXPECT_EQ(component.GetBarcodeSymbology(), bcQRCode);
  EXPECT_FALSE(component.GetBarCode().empty());
  EXPECT_NE(component.GetBarCode(), "9771210107001");
}

TEST_F(ComponentEvents, IgnoredSymbologies) {
  component.SetBarcodeSymbology(bcCode16K);
  component.SetBarcodeSymbology(bcCodablockF);
  // The two writes above are refused; this one names the symbology already selected. All three
  // must leave text and log untouched.
  component.SetBarcodeSymbology(bcEan13);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(component.GetBarcodeSymbology(), bcEan13);
  EXPECT_EQ(component.GetBarCode(), "9771210107001");
}

TEST_F(ComponentEvents, ColoursAndOptions) {
  component.SetBackgroundColor(clWhite);
  component.SetLinesColor(clBlack);
  component.SetOptions(TBarcodeOptions(0x1FF));
  EXPECT_TRUE(events.empty());
  component.SetBackgroundColor(clRed);
  component.SetLinesColor(clYellow);
  component.SetOptions(TBarcodeOptions(0x1FE));
  // One notification for each of the three changed values; the equal writes before them added
  // none.
  EXPECT_EQ(events.size(), 3u);
  EXPECT_EQ(component.GetBackgroundColor(), clRed);
  EXPECT_EQ(component.GetLinesColor(), clYellow);
  EXPECT_EQ(component.GetOptions().Bits(), 0x1FEu);
}

TEST_F(ComponentEvents, AngleIsNormalised) {
  struct Case {
    std::int32_t before;
    std::int32_t written;
    std::int32_t stored;
    bool notifies;
  };
  // The stored angle is a multiple of 90 within one turn, with the sign kept: 450 becomes 90, -450
  // becomes -90, and 89 is cut down to 0 rather than rounded to 90. Whether it notifies depends on
  // the value written, not the value stored: 89 against a stored 0 differs and notifies, although
  // 0 is stored again.
  const Case cases[] = {
      {0, 45, 0, true},  // changes nothing stored, still notifies
      {0, 450, 90, true},  {0, -90, -90, true}, {0, -450, -90, true},
      {0, 360, 0, true},   {0, 270, 270, true}, {0, -180, -180, true},
      {90, 90, 90, false}, {0, 0, 0, false},    {0, 89, 0, true},
  };
  for (const Case& c : cases) {
    component.SetAngle(c.before);
    // Setting the starting angle may notify as well, so the log is cleared to count the second
    // write alone.
    events.clear();
    component.SetAngle(c.written);
    EXPECT_EQ(component.GetAngle(), c.stored) << c.written;
    EXPECT_EQ(events.size(), c.notifies ? 1u : 0u) << c.written;
  }
}

TEST(BarcodeComponent, EmptyTextRaisesEmptyCode) {
  TBarcodeComponent c;
  c.SetBarcodeSymbology(bcQRCode);
  try {
    // Encode judges its argument: the component still holds the sample text of its symbology, yet
    // the empty argument raises.
    c.Encode("");
    FAIL() << "nothing was raised";
  } catch (const BarcodeException& e) {
    EXPECT_STREQ(e.what(), "Empty code.");
  }
  // The code outlives the exception, so a caller can still ask the component what went wrong after
  // catching it.
  EXPECT_EQ(c.GetErrorInfo().GetCode(), erEmptyCode);
  EXPECT_EQ(c.GetErrorInfo().GetIdx(), 0);
}

TEST(BarcodeComponent, RaiseErrorRecordStoresTheRecord) {
  TBarcodeComponent c;
  // The position 3 and the character 'A' of the record return in the message as "3.char - A", and
  // the character can also be read from ErrorInfo afterwards.
  TErrRecord record{erCharOutOfSet, 3, 'A', 0, 0, ""};
  try {
    c.RaiseErrorRecord(record);
    FAIL() << "nothing was raised";
  } catch (const BarcodeException& e) {
    EXPECT_STREQ(e.what(), "Unvailable char for this barcode symbology (3.char - A)");
  }
  EXPECT_EQ(c.GetErrorInfo().GetErrorChar(), "A");
}

}  // namespace
}  // namespace liveqr
