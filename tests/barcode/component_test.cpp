// The component's settings objects, copies and measures; the plain
// property writes are covered with the component's core.
#include "barcode/component.h"
#include "support/component_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace liveqr {
namespace {

using test::ApplyPluginSettings;

// Logs the component's callbacks in firing order. The callbacks hold a pointer to this object, so
// it must stay in place for as long as the component may notify.
class Events {
 public:
  explicit Events(TBarcodeComponent& component) {
    component.SetOnUpdate([this](TBarcodeComponent*) { Log.push_back("update"); });
    component.SetOnChangeBarCode([this](TBarcodeComponent*) { Log.push_back("barcode"); });
    component.SetOnChangeTypCode([this](TBarcodeComponent*) { Log.push_back("typcode"); });
  }
  std::vector<std::string> Log;
};

TEST(Component, QRControlDesign) {
  TBarcodeComponent component;
  ApplyQRControlDesign(component);
  EXPECT_EQ(component.GetBarcodeSymbology(), bcQRCode);
  // The options of a new component, 0x1FF, without the lowest one, boTransparent. The error mode
  // differs from construction too: emHideOnError in place of emDrawErrorString.
  EXPECT_EQ(component.GetOptions().Bits(), 0x1FEu);
  EXPECT_EQ(component.GetErrorInfo().GetMode(), emHideOnError);
  EXPECT_EQ(component.GetCaptionHuman().GetFont().GetHeight(), -13);
  EXPECT_EQ(component.GetParams().GetQRCode().GetEccLevel(), QrEccLevelM);
  EXPECT_FALSE(component.GetQuietZone().GetVisible());
}

TEST(Component, PluginSettingsEncodeVersion1) {
  TBarcodeComponent component;
  ApplyPluginSettings(component);
  // A matrix symbol has no bar pattern to return, so the string is empty and GetLines holds a
  // single empty line. The result is the matrix, 21 modules a side for version 1.
  EXPECT_EQ(component.Encode("0"), "");
  EXPECT_EQ(component.GetLines(), std::vector<std::string>{""});
  EXPECT_EQ(component.GetMatrix().Width, 21);
  EXPECT_EQ(component.GetMatrix().Height, 21);
  EXPECT_EQ(component.MinWidth(), 0);
}

TEST(Component, SymbologiesWithoutEncoderAreNotSupported) {
  TBarcodeComponent component;
  component.SetBarcodeSymbology(bcCode128);
  try {
    component.Encode("ABC");
    FAIL() << "nothing was raised";
  } catch (const BarcodeException& e) {
    // Compares the first 46 characters, which already cover the readable name "Code 128" in the
    // message.
    EXPECT_EQ(std::string(e.what()).substr(0, 46),
              "Sorry, this feature (Code 128) not supported n");
  }
  EXPECT_EQ(component.GetErrorInfo().GetCode(), erNotSupported);
  // Measuring the width meets the same unsupported symbology and raises as Encode does. With
  // bcNone, below, there is nothing to measure, and the width is 0 even though a text is set.
  EXPECT_THROW(component.MinWidth(), BarcodeException);

  component.SetBarcodeSymbology(bcNone);
  component.SetBarCode("x");
  EXPECT_EQ(component.MinWidth(), 0);
}

TEST(Component, AssignCopiesWithoutTextEvents) {
  TBarcodeComponent source;
  ApplyPluginSettings(source, "HELLO");
  // Angle 270 and red lines differ from the 0 and black of a new component, so a setting left out
  // of the copy shows up in the comparisons below.
  source.SetAngle(270);
  source.SetLinesColor(clRed);
  source.GetCaptionUpper().SetText({"upper"});
  source.GetCaptionBottom().SetAlignment(taCenter);
  source.GetQuietZone().SetVisible(true);
  source.GetHorzLines().SetLinesCount(3);
  source.GetParams().SetECI(26);
  source.GetParams().GetQRCode().SetEccLevel(QrEccLevelH);

  TBarcodeComponent target;
  Events events(target);
  target.Assign(source);
  EXPECT_EQ(target.GetBarCode(), "HELLO");
  EXPECT_EQ(target.GetBarcodeSymbology(), bcQRCode);
  EXPECT_EQ(target.GetAngle(), 270);
  EXPECT_EQ(target.GetLinesColor(), clRed);
  EXPECT_EQ(target.GetOptions(), source.GetOptions());
  EXPECT_EQ(target.GetCaptionUpper().GetText(), std::vector<std::string>{"upper"});
  EXPECT_EQ(target.GetCaptionBottom().GetAlignment(), taCenter);
  EXPECT_TRUE(target.GetQuietZone().GetVisible());
  EXPECT_EQ(target.GetHorzLines().GetLinesCount(), 3);
  EXPECT_EQ(target.GetErrorInfo().GetMode(), emHideOnError);
  EXPECT_EQ(target.GetParams().GetECI(), 26);
  EXPECT_EQ(target.GetParams().GetQRCode().GetEccLevel(), QrEccLevelH);
  // The loop below would pass on an empty log, hence this check first. Text and symbology both
  // change in the copy, but only "update" fires: handlers for "barcode" and "typcode" do not hear
  // of an Assign.
  ASSERT_FALSE(events.Log.empty());
  for (const std::string& event : events.Log) EXPECT_EQ(event, "update");
  // Each component keeps its own settings objects.
  EXPECT_NE(&target.GetErrorInfo(), &source.GetErrorInfo());
  // The settings are copied by value into the target's own objects. Their link back to the
  // component must stay with the target, or later writes would notify the source.
  EXPECT_EQ(target.GetErrorInfo().GetBarcodeComponent(), &target);
}

TEST(Component, CopyFromKeepsErrorInfoAndLines) {
  TBarcodeComponent source;
  ApplyPluginSettings(source, "HELLO");
  source.GetHorzLines().SetLinesCount(3);

  TBarcodeComponent target;
  Events events(target);
  // A null source is accepted and changes nothing, so it does not notify either.
  target.CopyFrom(nullptr);
  EXPECT_TRUE(events.Log.empty());
  target.CopyFrom(&source);
  EXPECT_EQ(target.GetBarCode(), "HELLO");
  EXPECT_EQ(target.GetBarcodeSymbology(), bcQRCode);
  // Here CopyFrom parts from Assign: the target keeps its construction error mode and its 0 lines,
  // although the source has emHideOnError and 3 lines.
  EXPECT_EQ(target.GetErrorInfo().GetMode(), emDrawErrorString);
  EXPECT_EQ(target.GetHorzLines().GetLinesCount(), 0);
  EXPECT_EQ(events.Log.back(), "update");
}

TEST(Component, SettingsObjectsNotifyTheirComponent) {
  TBarcodeComponent component;
  Events events(component);
  struct Case {
    const char* label;
    std::function<void(TBarcodeComponent&)> write;
    std::size_t updates;
  };
  // The cases run in order on one component, so the second font height of -20 is equal only
  // because of the first. Setters differ: visibility and font height compare before they notify,
  // while caption text and error mode notify even for an equal value. Margins of 101 and -1 are
  // dropped without an exception or a notification.
  const Case cases[] = {
      {"caption visible, equal", [](auto& c) { c.GetCaptionUpper().SetVisible(true); }, 0},
      {"caption visible", [](auto& c) { c.GetCaptionUpper().SetVisible(false); }, 1},
      {"caption text, equal", [](auto& c) { c.GetCaptionUpper().SetText({}); }, 1},
      {"caption font", [](auto& c) { c.GetCaptionBottom().GetFont().SetHeight(-20); }, 1},
      {"caption font, equal", [](auto& c) { c.GetCaptionBottom().GetFont().SetHeight(-20); }, 0},
      {"caption max height", [](auto& c) { c.GetCaptionHuman().SetMaxHeight(40); }, 1},
      {"quiet zone margin", [](auto& c) { c.GetQuietZone().SetLeft(10); }, 1},
      {"quiet zone margin 101", [](auto& c) { c.GetQuietZone().SetLeft(101); }, 0},
      {"quiet zone margin -1", [](auto& c) { c.GetQuietZone().SetTop(-1); }, 0},
      {"quiet zone pen", [](auto& c) { c.GetQuietZone().GetPen().SetColor(clRed); }, 1},
      // The pen's own change event and the write itself.
      {"quiet zone pen write", [](auto& c) { c.GetQuietZone().SetPen(TPen()); }, 2},
      {"lines count", [](auto& c) { c.GetHorzLines().SetLinesCount(2); }, 1},
      {"lines pen", [](auto& c) { c.GetHorzLines().SetWidth(3); }, 1},
      {"error mode, equal", [](auto& c) { c.GetErrorInfo().SetMode(emDrawErrorString); }, 1},
      {"params", [](auto& c) { c.GetParams().SetSegmentCount(2); }, 1},
      {"QR params", [](auto& c) { c.GetParams().GetQRCode().SetVersion(5); }, 1},
  };
  for (const Case& c : cases) {
    // Each case is counted alone, while the values written by earlier cases stay in the component.
    events.Log.clear();
    c.write(component);
    EXPECT_EQ(events.Log.size(), c.updates) << c.label;
  }
  // Still the 10 written first; the refused 101 was neither stored nor cut down to a limit.
  EXPECT_EQ(component.GetQuietZone().GetLeft(), 10);
  EXPECT_EQ(component.GetQuietZone().GetTop(), 0);
}

TEST(Component, HorzLinesAssign) {
  TBarcodeComponent component;
  Events events(component);
  THorzLines other;
  other.SetLinesCount(4);
  other.SetColor(clRed);
  // Takes over the line count but not the pen, and does so silently, unlike a direct write of the
  // count, which notifies.
  component.SetHorzLines(other);
  EXPECT_EQ(component.GetHorzLines().GetLinesCount(), 4);
  EXPECT_EQ(component.GetHorzLines().GetColor(), clBlack);  // the pen stays
  EXPECT_TRUE(events.Log.empty());

  TPen pen;
  pen.SetColor(clRed);
  // The counterpart for a pen: the colour is taken, the count of 4 stays, and the component is
  // notified once.
  component.GetHorzLines().Assign(pen);
  EXPECT_EQ(component.GetHorzLines().GetColor(), clRed);
  EXPECT_EQ(component.GetHorzLines().GetLinesCount(), 4);
  EXPECT_EQ(events.Log.size(), 1u);
}

TEST(Component, CaptionAssignCopiesAllButTheKind) {
  TBarcodeComponent a;
  TBarcodeComponent b;
  TBarcodeCaption& source = a.GetCaptionUpper();
  source.SetText({"one", "", "three"});
  source.SetAutoSize(false);
  source.SetAlignment(taRightJustify);
  source.SetAutoCaption(true);
  source.SetMaxHeight(0);
  source.SetParentFont(true);
  source.SetLineSpacing(50);
  source.SetBgColor(clYellow);
  source.SetVisible(false);
  source.GetFont().SetName("Courier New");

  // Attached to b after the source on a has been filled, so the log sees the copy and none of the
  // writes above.
  Events events(b);
  b.SetCaptionBottom(source);
  const TBarcodeCaption& copy = b.GetCaptionBottom();
  // The kind belongs to the place in the component and decides which edge the lines are taken
  // from, so an upper caption copied into the bottom one must stay ckBottom.
  EXPECT_EQ(copy.GetKind(), ckBottom);
  EXPECT_EQ(copy.GetText(), (std::vector<std::string>{"one", "", "three"}));
  EXPECT_FALSE(copy.GetAutoSize());
  EXPECT_EQ(copy.GetAlignment(), taRightJustify);
  EXPECT_TRUE(copy.GetAutoCaption());
  EXPECT_EQ(copy.GetMaxHeight(), 0);
  EXPECT_TRUE(copy.GetParentFont());
  EXPECT_EQ(copy.GetLineSpacing(), 50);
  EXPECT_EQ(copy.GetBgColor(), clYellow);
  EXPECT_FALSE(copy.GetVisible());
  EXPECT_EQ(copy.GetFont().GetName(), "Courier New");
  EXPECT_EQ(events.Log.size(), 1u);  // the font copy alone notifies
}

TEST(Component, CaptionJoinedText) {
  // A caption can live without a component; the null owner means that its writes have nobody to
  // notify.
  TBarcodeCaption caption(nullptr, ckUpper);
  // A carriage return with line feed counts as one break, and each of the two alone counts as one
  // as well, so three breaks give four lines.
  caption.SetJoinedText("a\r\nb\nc\rd");
  EXPECT_EQ(caption.GetText(), (std::vector<std::string>{"a", "b", "c", "d"}));
  // A break ends a line rather than starting another, so two breaks give "a" and one empty line,
  // not three lines. Joining ends each line with a break again, which restores the same text.
  caption.SetJoinedText("a\r\n\r\n");
  EXPECT_EQ(caption.GetText(), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(caption.GetJoinedText(), "a\r\n\r\n");
  // The empty string gives no lines at all, not one empty line. The difference shows when
  // painting, since an empty line still takes up height.
  caption.SetJoinedText("");
  EXPECT_TRUE(caption.GetText().empty());
}

TEST(Component, OffersIBarcode) {
  TBarcodeComponent component;
  // The interface refers to the component itself: texts written through it are read back from the
  // component, and the quiet zone it returns is the same object, not a copy.
  IBarcode& barcode = component;
  EXPECT_EQ(barcode.GetBarcodeComponent(), &component);
  EXPECT_FALSE(barcode.GetAbout().empty());
  barcode.SetBarcodeSymbology(bcQRCode);
  barcode.SetBarCode("X");
  EXPECT_EQ(component.GetBarCode(), "X");
  EXPECT_EQ(&barcode.GetQuietZone(), &component.GetQuietZone());
  // COM clients ask for an interface by its identifier, so a changed value would cut them off even
  // though the code still compiles.
  EXPECT_STREQ(IID_IBarcode, "{E063906E-70C0-47F1-A4F9-EE9E756E761F}");
}

}  // namespace
}  // namespace liveqr
