/*
 * Exercises the registry of QR controls and the actions that use it, against a fake host that
 * records variable writes. Tests register TQRCodeH objects directly or go through ExecAction, then
 * judge the result by host.writes, the registry's count and order, and the windows left behind.
 * The registry belongs to no single test, so a test that registers a control leaves it empty again
 * before it ends. The last test works on an unregistered form and counts encodings instead.
 */
#include "plugin/qr_controls.h"

#include <gtest/gtest.h>

#include "fake_host.h"
#include "platform/os/global_memory.h"
#include "platform/os/window_system.h"
#include "plugin/dispatch.h"
#include "plugin/qr_form.h"
#include "support/temp_dir.h"

namespace liveqr::testing {
namespace {

using Write = std::pair<std::string, std::string>;

TEST(QRControls, FindFoldsOnlyTheLettersAToZ) {
  FakeHost host;
  host.Connect();
  EXPECT_EQ(FindQRControl("Rect1"), -1);  // no registry yet
  RegisterQRControl(std::make_unique<TQRCodeH>("Rect1", ""));
  RegisterQRControl(std::make_unique<TQRCodeH>("caf\xE9", ""));
  // Folds to the same name as entry 0, so it is the duplicate that the first-match checks below
  // depend on.
  RegisterQRControl(std::make_unique<TQRCodeH>("rect1", ""));
  EXPECT_EQ(FindQRControl("RECT1"), 0);  // the first match wins
  EXPECT_EQ(FindQRControl("rect1"), 0);
  EXPECT_EQ(FindQRControl("CAF\xE9"), 1);
  EXPECT_EQ(FindQRControl("CAF\xC9"), -1);  // accented letters are not folded
  EXPECT_EQ(FindQRControl("Rect1 "), -1);
  EXPECT_EQ(FindQRControl(""), -1);
  ReleaseAllQRControls();
  EXPECT_EQ(FindQRControl("Rect1"), -1);
  EXPECT_EQ(QRControlCount(), 0u);
}

TEST(QRControls, ReleaseClearsTheChangeVariableAndKeepsTheOrder) {
  FakeHost host;
  host.Connect();
  RegisterQRControl(std::make_unique<TQRCodeH>("A", "[AChanged]"));
  RegisterQRControl(std::make_unique<TQRCodeH>("B", ""));
  RegisterQRControl(std::make_unique<TQRCodeH>("C", "[CChanged]"));
  ReleaseQRControl("a");
  ReleaseQRControl("b");
  // B was registered with an empty variable name, so its release writes nothing and A's write
  // stays the only one.
  EXPECT_EQ(host.writes, (std::vector<Write>{{"[AChanged]", ""}}));
  EXPECT_EQ(QRControlCount(), 1u);
  // C was registered third, at index 2, and moves down to 0 once A and B are gone, so an index
  // does not survive a release.
  EXPECT_EQ(QRControlAt(0)->FRectangleName, "C");
  ReleaseQRControl("missing");
  HandleMessage(2);  // shutdown clears no change variable
  EXPECT_EQ(host.writes.size(), 1u);
  EXPECT_EQ(QRControlCount(), 0u);
}

TEST(QRControls, ControlActionsOnAFoundControlAnswerOne) {
  FakeHost host;
  host.Connect();
  RegisterQRControl(std::make_unique<TQRCodeH>("Rect1", ""));
  const char* params[] = {"RECT1", "Hello"};
  // The control is registered as Rect1 and asked for as RECT1, so an answer of 1 also needs the
  // action to use the folding lookup.
  EXPECT_EQ(ExecAction(3, params), 1);
  ReleaseAllQRControls();
}

struct CreateCase {
  const char* label;
  bool interfaceAccess;
  bool objectAccess;
  bool nullWindowAnswer;
  const char* windowAnswer;  // null: the object is unknown to the host
  const char* message;
};

TEST(QRControls, CreateReportsEveryFailureInLastError) {
  const CreateCase cases[] = {
      {"no interface access", false, true, false, "77",
       "This function requires host version 4.0.9 or higher."},
      {"host without object access", true, false, false, "77",
       "This function requires host version 4.0.9 or higher."},
      {"no such object", true, true, false, nullptr, "An object named Rect1 does not exist."},
      {"window text no integer", true, true, false, "abc", "'abc' is not a valid integer value"},
      {"window text null", true, true, true, nullptr, "'' is not a valid integer value"},
  };
  // Taken once, before the first row, so a block leaked by one row still shows in the rows after
  // it.
  const std::size_t live = GlobalLiveBlockCount();
  for (const CreateCase& c : cases) {
    SCOPED_TRACE(c.label);
    FakeHost host;
    host.offersObjectAccess = c.objectAccess;
    host.answerNull = c.nullWindowAnswer;
    // Two rows leave Rect1 unmapped. With answerNull unset the object counts as missing; with it
    // set the null answer is read as empty text, which fails as an integer instead.
    if (c.windowAnswer != nullptr) host.windows["Rect1"] = c.windowAnswer;
    host.Connect(c.interfaceAccess);
    const char* params[] = {"Rect1", "[QRChanged]"};
    EXPECT_EQ(ExecAction(1, params), 0);
    // Comparing the whole list also proves that a failed creation writes [LastError] once and
    // touches no other variable, [QRChanged] included.
    EXPECT_EQ(host.writes, (std::vector<Write>{{"[LastError]", c.message}}));
    EXPECT_EQ(GlobalLiveBlockCount(), live);  // every request slot was released
  }
}

TEST(QRControls, CreateEmbedsTheControlInTheRectanglesWindow) {
  const HWND page =
      CreateWindowStandIn(HWND_DESKTOP, "Page", Rect(0, 0, 400, 300), nullptr, nullptr);
  const HWND rectangle =
      CreateWindowStandIn(page, "Rectangle", Rect(10, 10, 130, 90), nullptr, nullptr);
  // The form is checked for visibility below, and by the Windows rule a child counts as visible
  // only while its parents are shown.
  ShowWindow(page, SW_SHOW);
  ShowWindow(rectangle, SW_SHOW);
  struct Case {
    const char* label;
    std::string answer;
    // Also the number of controls expected in the registry afterwards: 1 on success, 0 when
    // creation failed and must leave nothing registered.
    std::int32_t result;
    std::vector<Write> writes;
  };
  const Case cases[] = {
      {"a window", std::to_string(rectangle), 1, {}},
      {"a number that is no window",
       "77",
       0,
       {{"[LastError]", "Control 'QRCodeH' has no parent window"}}},
  };
  for (const Case& c : cases) {
    FakeHost host;
    host.windows["Rect1"] = c.answer;
    host.Connect();
    const char* params[] = {"Rect1", "[QRChanged]"};
    EXPECT_EQ(ExecAction(1, params), c.result) << c.label;
    EXPECT_EQ(host.writes, c.writes) << c.label;
    EXPECT_EQ(QRControlCount(), static_cast<std::size_t>(c.result)) << c.label;
    if (c.result == 1) {
      const std::vector<HWND> children = GetChildWindows(rectangle);
      ASSERT_EQ(children.size(), 1u);
      TRect bounds;
      GetWindowBounds(children[0], &bounds);
      // The rectangle spans 10 to 130 and 10 to 90 in the page, so its inside is 120 by 80, and
      // the form starts at its origin.
      EXPECT_EQ(bounds, Rect(0, 0, 120, 80));
      EXPECT_TRUE(IsWindowVisible(children[0]));
      EXPECT_EQ(QRControlAt(0)->barcode->GetWidth(), 120);  // the barcode fills the form
      EXPECT_EQ(QRControlAt(0)->barcode->GetBarCode(), "0");
      // The displayed barcode and compo are separate components: before a value is set, the first
      // holds "0" and the second is empty.
      EXPECT_EQ(QRControlAt(0)->compo->GetBarCode(), "");
      EXPECT_EQ(QRControlAt(0)->barcode->GetFont().GetHeight(), -21);
    }
    ReleaseAllQRControls();
    EXPECT_TRUE(GetChildWindows(rectangle).empty()) << c.label;
  }
  DestroyWindow(page);
}

TEST(QRControls, CreateReleasesAnEarlierControlOfTheSameNameFirst) {
  FakeHost host;
  host.Connect();
  RegisterQRControl(std::make_unique<TQRCodeH>("Rect1", "[Old]"));
  const char* params[] = {"RECT1", "[New]"};
  EXPECT_EQ(ExecAction(1, params), 0);  // RECT1 has no window: the old control is gone anyway
  EXPECT_EQ(QRControlCount(), 0u);
  ASSERT_EQ(host.writes.size(), 2u);
  // The order matters: the old variable is emptied before the new window is looked up, so a failed
  // creation still costs the earlier control.
  EXPECT_EQ(host.writes[0], (Write{"[Old]", ""}));
  EXPECT_EQ(host.writes[1], (Write{"[LastError]", "An object named RECT1 does not exist."}));
}

// The component encodes at every paint; a save or a clipboard copy paints
// its symbol once, so each file (and each copy) costs one encoding.
TEST(QRControls, EachSavedFileEncodesTheSymbolOnce) {
  FakeHost host;
  host.Connect();
  test::TTempDir dir("qr-controls");
  TQRCodeH form("Rect1", "");
  form.SetBounds(0, 0, 120, 120);
  // Saves draw with compo and clipboard copies with the displayed barcode's component, so each
  // group is measured on its own counter.
  TBarcodeComponent& exported = *form.compo;
  TBarcodeComponent& shown = *form.barcode->GetBarcodeComponent();
  using TSave = void (TDM::*)(const std::string&, const std::string&, const std::string&);
  const std::pair<TSave, const char*> saves[] = {{&TDM::SaveBMP, "a.bmp"},
                                                 {&TDM::SaveJPG, "a.jpg"},
                                                 {&TDM::SaveEMF, "a.emf"},
                                                 {&TDM::SaveWMF, "a.wmf"}};
  for (const auto& [save, name] : saves) {
    SCOPED_TRACE(name);
    form.setvalue(std::string("text of ") + name);
    // Read after setvalue, so that an encoding caused by the new text is not charged to the save.
    const std::uint64_t before = exported.GetEncodeCount();
    (form.*save)(dir.File(name), "96", "");
    EXPECT_EQ(host.writes.back(), (Write{"[Rect1.LiveQRLastError]", "000 Ok"}));
    EXPECT_EQ(exported.GetEncodeCount(), before + 1);
    (form.*save)(dir.File(std::string("again-") + name), "150", "90");
    // The text has not changed, yet the second file adds its own encoding: nothing is reused from
    // the first save.
    EXPECT_EQ(exported.GetEncodeCount(), before + 2);
  }
  for (auto copy : {&TDM::CopyClip, &TDM::CopyClipEMF}) {
    const std::uint64_t before = shown.GetEncodeCount();
    (form.*copy)();
    EXPECT_EQ(shown.GetEncodeCount(), before + 1);
  }
}

}  // namespace
}  // namespace liveqr::testing
