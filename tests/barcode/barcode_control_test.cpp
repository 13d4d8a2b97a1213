/*
 * Drives a TBarcode inside a recorded window system and checks what shows from outside: paints per
 * property write, the hint text, message boxes, and whether a double click opens the settings
 * editor. Recorded boxes and queued answers live outside the fixture, so it clears them before
 * building a fresh page, form and control; otherwise one test's leftovers would reach the next.
 * Paints are compared before and after a write, because setting up paints too. Later tests leave
 * the window out and check the editor, which works on a copy of the settings, and the component's
 * own copying.
 */
#include "barcode/barcode_control.h"

#include <gtest/gtest.h>

#include "barcode/settings_editor.h"
#include "platform/base/exceptions.h"
#include "platform/os/test_hooks.h"
#include "platform/ui/forms.h"
#include "support/component_setup.h"

namespace liveqr {
namespace {

using test::ApplyPluginSettings;

// A form on a page window with one barcode control at the plug-in's settings.
struct Shown : ::testing::Test {
  void SetUp() override {
    ClearRecordedMessageBoxes();
    ClearUserInputs();
    ClearRefusedUserInputs();
    // The page is shown before the form and the control are built on it: as on Windows, a child is
    // visible only while its parents are, and the paint counts depend on that.
    page = CreateWindowStandIn(HWND_DESKTOP, "Page", Rect(0, 0, 300, 200), nullptr, nullptr);
    ShowWindow(page, SW_SHOW);
    form = std::make_unique<TForm>(nullptr);
    form->SetParentWindow(page);
    form->SetBounds(0, 0, 120, 120);
    form->Show();
    // The form owns the control and deletes it, so the fixture keeps a plain pointer that is no
    // longer valid once the form is reset.
    barcode = new TBarcode(form.get());
    barcode->SetParent(form.get());
    barcode->SetAlign(alClient);
    ApplyPluginSettings(*barcode->GetBarcodeComponent(), "0");
    // Paints whatever the set-up left invalid, so no pending paint is added to a test's own count.
    UpdateWindow(barcode->GetHandle());
  }
  void TearDown() override {
    // The form goes before the page: destroying a window destroys its children too, which would
    // take the form's window away while the form still uses it.
    form.reset();
    DestroyWindow(page);
  }
  std::size_t Paints() const { return WindowPaintCount(barcode->GetHandle()); }

  HWND page = 0;
  std::unique_ptr<TForm> form;
  TBarcode* barcode = nullptr;
};

TEST(BarcodeControl, ANewControlIs160By80) {
  TBarcode barcode(nullptr);
  EXPECT_EQ(barcode.GetWidth(), 160);
  EXPECT_EQ(barcode.GetHeight(), 80);
  EXPECT_EQ(barcode.GetFont().GetName(), "Arial");
  EXPECT_EQ(barcode.GetFont().GetSize(), 16);
  EXPECT_EQ(barcode.ClassName(), "TBarcode");
}

TEST(BarcodeControl, AReportOwnerIsRefusedWithAMessage) {
  // Only its class name sets this type apart from a plain component, so the refusal has to rest on
  // that text, here in lower case.
  struct TQuickRep : TComponent {
    using TComponent::TComponent;
    std::string ClassName() const override { return "tquickrep"; }
  };
  ClearRecordedMessageBoxes();
  TComponent owner(nullptr);
  // The owner deletes it. The report is not the owner itself but sits beside the control about to
  // be made, and it is the one component still counted after the refusal.
  new TQuickRep(&owner);
  EXPECT_THROW(TBarcode{&owner}, EAbort);
  EXPECT_EQ(owner.ComponentCount(), 1u);  // nothing was added
  const auto boxes = RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Please, not place non Quick report components on the TQuick report.");
}

TEST_F(Shown, ATextChangeRepaintsTwiceAndAnEqualTextNotAtAll) {
  struct Case {
    const char* text;
    std::size_t paints;
  };
  // The rows build on each other: the fixture starts at "0", so "ABC" is new, the second "ABC"
  // equals the current text, and "0" is a change again. Run first, the last row would give no
  // paint.
  const Case cases[] = {{"ABC", 2}, {"ABC", 0}, {"0", 2}};
  for (const Case& c : cases) {
    const std::size_t before = Paints();
    const std::string hint = barcode->GetHint();
    barcode->SetBarCode(c.text);
    // There is no UpdateWindow between the write and the count, so both paints must happen inside
    // SetBarCode.
    EXPECT_EQ(Paints() - before, c.paints) << c.text;
    if (c.paints == 0) {
      EXPECT_EQ(barcode->GetHint(), hint) << c.text;
    }
  }
}

TEST_F(Shown, TheHintDescribesTheSymbol) {
  barcode->SetBarCode("ABC");
  EXPECT_EQ(barcode->GetHint(),
            "Symbology  name : QR Code\r\nEnumerated name : bcQRCode\r\nSymbology type  : "
            "stMatrix\r\nCurrent value   : ABC\r\nCharset         : \r\n");
  // The extra text comes first, then an empty line: five letters and two line ends of two
  // characters make the nine compared below.
  barcode->UpdateHint(std::string("Extra"));
  EXPECT_EQ(barcode->GetHint().substr(0, 9), "Extra\r\n\r\n");
  // With boAutoHint off, UpdateHint must leave a hint set by hand as it is.
  barcode->SetOptions(barcode->GetOptions().Without(boAutoHint));
  barcode->SetHint("kept");
  barcode->UpdateHint();
  EXPECT_EQ(barcode->GetHint(), "kept");
}

TEST_F(Shown, SettingWritesRepaintOnlyWhenTheyChangeSomething) {
  struct Case {
    const char* label;
    std::function<void()> write;
    std::size_t paints;
  };
  // The order matters. The second red is a no-op only after the first, and the repaint message
  // stays last because it leaves the window invalid; that pending paint is collected after the
  // loop.
  const Case cases[] = {
      {"new background", [&] { barcode->SetBackgroundColor(clRed); }, 2},
      {"same background", [&] { barcode->SetBackgroundColor(clRed); }, 0},
      {"same lines colour", [&] { barcode->SetLinesColor(clBlack); }, 0},
      {"new angle", [&] { barcode->SetAngle(90); }, 2},
      {"same options", [&] { barcode->SetOptions(barcode->GetOptions()); }, 0},
      {"refused symbology", [&] { barcode->SetBarcodeSymbology(bcCode16K); }, 0},
      {"same symbology", [&] { barcode->SetBarcodeSymbology(bcQRCode); }, 0},
      {"repaint message", [&] { SendMessage(barcode->GetHandle(), 0x0464, 0, 0); }, 0},
  };
  for (const Case& c : cases) {
    const std::size_t before = Paints();
    c.write();
    EXPECT_EQ(Paints() - before, c.paints) << c.label;
  }
  // The repaint message only invalidates; the next update paints.
  const std::size_t before = Paints();
  UpdateWindow(barcode->GetHandle());
  EXPECT_EQ(Paints() - before, 1u);
  EXPECT_EQ(barcode->GetBackgroundColor(), clRed);
}

TEST_F(Shown, UnsupportedSymbologiesAreRefusedWithAMessage) {
  for (TBarcodeSymbology refused : {bcCode16K, bcCodablockF}) {
    ClearRecordedMessageBoxes();
    barcode->SetBarcodeSymbology(refused);
    EXPECT_EQ(barcode->GetBarcodeSymbology(), bcQRCode);
    ASSERT_EQ(RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(RecordedMessageBoxes()[0].text, "Sorry,not supported now.");
  }
}

TEST_F(Shown, AutoSizeKeepsTheWidthOfAQRCode) {
  // While aligned to the client area the control takes its size from the form, so alignment is
  // dropped before the 30 by 30 bounds are set.
  barcode->SetAlign(alNone);
  barcode->SetBounds(0, 0, 30, 30);
  barcode->SetOptions(TBarcodeOptions{boAutoSize});
  EXPECT_EQ(barcode->MinWidth(), 0);
  EXPECT_EQ(barcode->GetWidth(), 30);
}

TEST_F(Shown, AssignCopiesTheComponentAndTheFont) {
  TBarcode other(nullptr);
  ApplyPluginSettings(*other.GetBarcodeComponent(), "copied");
  other.GetFont().SetHeight(-21);
  const std::size_t before = Paints();
  barcode->Assign(other);
  EXPECT_EQ(barcode->GetBarCode(), "copied");
  EXPECT_EQ(barcode->GetFont().GetHeight(), -21);
  EXPECT_GT(Paints(), before);
  barcode->AssignBarcode(nullptr);  // nothing
  EXPECT_EQ(barcode->GetBarCode(), "copied");
  // A component that is no barcode has nothing to copy from, and this must surface as a conversion
  // error rather than be ignored like the null above.
  TComponent plain(nullptr);
  EXPECT_THROW(barcode->Assign(plain), EConvertError);
}

TEST_F(Shown, ADoubleClickOpensTheEditorUnlessAHandlerIsAssigned) {
  // Without a handler: the editor takes the queued answers.
  QueueUserInput({"set", "Params.QRCode.EccLevel", "H"});
  QueueUserInput({"ok"});
  // The editor runs to its end inside SendMessage, so its answers must be queued beforehand. No
  // answers left over shows that it took both.
  SendMessage(barcode->GetHandle(), WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_EQ(barcode->GetParams().GetQRCode().GetEccLevel(), QrEccLevelH);
  EXPECT_EQ(PendingUserInputs(), 0u);

  // The same edit ended by cancel: the new text reaches only the editor's copy, and the control
  // keeps "0".
  QueueUserInput({"set", "BarCode", "changed"});
  QueueUserInput({"cancel"});
  SendMessage(barcode->GetHandle(), WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_EQ(barcode->GetBarCode(), "0");

  // With a handler only the handler runs, even with boEnableEditor set.
  int handled = 0;
  barcode->SetOnDblClick([&](TWinControl*) { ++handled; });
  // This answer is bait: an editor that opened would take it and the pending count would fall to
  // 0. The next SetUp clears it.
  QueueUserInput({"ok"});
  SendMessage(barcode->GetHandle(), WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(PendingUserInputs(), 1u);  // no editor took it
  EXPECT_TRUE(RefusedUserInputs().empty());
}

TEST(SettingsEditor, RowsReadAndWriteTheirTexts) {
  TBarcodeComponent source;
  ApplyPluginSettings(source, "Hello");
  TBarcodeSettingsEditor editor(nullptr, source);
  struct Case {
    const char* name;
    const char* text;
    const char* shown;  // null: refused
  };
  // Names match in any case, and an enumerated value may drop its prefix: "H" is stored and shown
  // as QrEccLevelH. A null marks text that must throw, such as a word for a number or mask 9,
  // above QR Code's highest, 7.
  const Case cases[] = {
      {"Params.QRCode.EccLevel", "H", "QrEccLevelH"},
      {"params.qrcode.ecclevel", "qreccLevelq", "QrEccLevelQ"},
      {"Params.QRCode.EccLevel", "X", nullptr},
      {"Params.QRCode.Version", "5", "5"},
      {"Params.QRCode.Version", "five", nullptr},
      {"Params.QRCode.Mode", "Bytes", "QrBytes"},
      {"Params.QRCode.MicroQR", "true", "True"},
      {"BackgroundColor", "clRed", "clRed"},
      {"LinesColor", "$00123456", "$00123456"},
      {"CaptionBottom.Text", "one\\ntwo", "one\\ntwo"},
      {"QuietZone.Visible", "True", "True"},
      {"ErrorInfo.Mode", "PaintRedCross", "emPaintRedCross"},
      {"Params.QRCode.Mask", "9", nullptr},
      {"NoSuchSetting", "1", nullptr},
  };
  for (const Case& c : cases) {
    if (c.shown == nullptr) {
      EXPECT_THROW(editor.SetValue(c.name, c.text), Exception) << c.name << " " << c.text;
      continue;
    }
    editor.SetValue(c.name, c.text);
    std::string shown;
    for (const auto& row : editor.Rows()) {
      // Rows carry their own spelling, so names are compared ignoring case. The sizes must be
      // checked first, because std::equal reads as many characters from c.name as row.Name has and
      // would run past a shorter one.
      if (row.Name.size() == std::string(c.name).size() &&
          std::equal(row.Name.begin(), row.Name.end(), c.name,
                     [](char a, char b) { return std::toupper(a) == std::toupper(b); })) {
        shown = row.Value;
      }
    }
    EXPECT_EQ(shown, c.shown) << c.name << " " << c.text;
  }
  EXPECT_EQ(source.GetParams().GetQRCode().GetEccLevel(), QrEccLevelM);  // only the copy changed
  struct Refusal {
    const char* name;
    const char* text;
    const char* message;
  };
  // Three kinds of message: a bad enumerated value lists the accepted names, a value out of range
  // puts the setting's name before the reason, and an unknown setting is named itself.
  const Refusal refusals[] = {
      {"Params.QRCode.EccLevel", "X",
       "Params.QRCode.EccLevel takes QrEccLevelL, QrEccLevelM, QrEccLevelQ, QrEccLevelH, not 'X'"},
      {"Params.QRCode.Mask", "9", "Params.QRCode.Mask: QR code bad mask value"},
      {"Colour", "red", "the settings editor has no setting named Colour"},
  };
  for (const Refusal& r : refusals) {
    try {
      editor.SetValue(r.name, r.text);
      ADD_FAILURE() << r.name;
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), r.message);
    }
  }
  // The text was given as a backslash and an n, not a line feed. The editor splits it there into
  // two caption lines and joins them the same way when showing the row.
  EXPECT_EQ(editor.Settings().GetCaptionBottom().GetText(),
            (std::vector<std::string>{"one", "two"}));
}

}  // namespace
}  // namespace liveqr

namespace liveqr {
namespace {

// The editor's confirmation is one Assign: one notification, one repaint,
// however many settings objects it copies.
TEST(BarcodeComponentCopies, NotifyOnce) {
  TBarcodeComponent source;
  ApplyPluginSettings(source, "copied");
  // Both ways of copying get a fresh target, and the counter is attached before the copy, so a
  // notification for each nested object would push it above 1.
  for (const bool assign : {true, false}) {
    TBarcodeComponent target;
    int updates = 0;
    target.SetOnUpdate([&](TBarcodeComponent*) { ++updates; });
    if (assign) {
      target.Assign(source);
    } else {
      target.CopyFrom(&source);
    }
    EXPECT_EQ(updates, 1) << (assign ? "Assign" : "CopyFrom");
    EXPECT_EQ(target.GetBarCode(), "copied");
    // The font sits inside the caption, which sits inside the component, so this looks at settings
    // two levels down as well as the text.
    EXPECT_EQ(target.GetCaptionUpper().GetFont().GetHeight(), -13);
  }
}

}  // namespace
}  // namespace liveqr
