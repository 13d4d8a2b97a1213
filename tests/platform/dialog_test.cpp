// Dialog windows and their controls on the stand-in screen: the frame, the
// owner and the place on the screen, the keyboard, typing, clicks, anchors,
// and pictures of what a user sees.
#include <gtest/gtest.h>

#include <memory>

#include "platform/graphics/screen.h"
#include "platform/os/test_hooks.h"
#include "platform/ui/dialog_form.h"
#include "platform/ui/system_colours.h"
#include "support/dialog_picture.h"

namespace liveqr {
namespace {

using test::PixelAt;

// A small dialog: a label with an access key for the first field, two
// fields, a panel with a third, a speed button, OK and Cancel.
struct TSample : TDialogForm {
  // The client size is set before the controls are placed, because a later change of size moves
  // the anchored buttons. Name is made before Label, which needs it as its focus control.
  explicit TSample(HWND owner) : TDialogForm(nullptr, owner) {
    SetCaption("Sample");
    SetClientSize(200, 120);
    Name = Make<TEdit>("Name", ClientArea(), 10, 20, 100, 21, 0);
    Label = new TLabel(this);
    Label->SetName("Label");
    Label->SetParent(&ClientArea());
    Label->SetBounds(10, 4, 0, 0);
    Label->SetCaption("&Name:");
    Label->SetFocusControl(Name);
    Ok = Make<TButton>("Ok", ClientArea(), 130, 90, 60, 25, 1);
    Ok->SetCaption("OK");
    Ok->SetDefault(true);
    Ok->SetModalResult(mrOk);
    Ok->SetAnchors(akRight | akBottom);
    Cancel = Make<TButton>("Cancel", ClientArea(), 10, 90, 60, 25, 2);
    Cancel->SetCaption("Cancel");
    Cancel->SetCancel(true);
    Cancel->SetModalResult(mrCancel);
    Cancel->SetAnchors(akLeft | akBottom);
    // Inner's place counts from the panel: at 10, 4 in a panel whose top is 50, it lies at 10, 54
    // in the client area. Its tab order of 0 likewise counts within the panel.
    Panel = Make<TPanel>("Panel", ClientArea(), 0, 50, 200, 30, 3);
    Panel->SetBevelOuter(bvNone);
    Inner = Make<TEdit>("Inner", *Panel, 10, 4, 100, 21, 0);
    Picker = new TSpeedButton(this);
    Picker->SetName("Picker");
    Picker->SetParent(&ClientArea());
    Picker->SetBounds(120, 20, 23, 22);
    // The handler keeps a pointer to this sample, so the sample must not be copied or moved while
    // it can be clicked.
    Picker->SetOnClick([this](TWinControl*) { ++Picks; });
  }
  // Hands the form to the control as its owner, so nothing here deletes it; the parent is a
  // separate matter and decides what the bounds and the tab order count from. That is why the
  // parent is set before either.
  template <typename T>
  T* Make(const char* name, TDialogContainer& parent, std::int32_t left, std::int32_t top,
          std::int32_t width, std::int32_t height, std::int32_t tabOrder) {
    T* control = new T(this);
    control->SetName(name);
    control->SetParent(&parent);
    control->SetBounds(left, top, width, height);
    control->SetTabOrder(tabOrder);
    return control;
  }
  TLabel* Label;
  TEdit* Name;
  TButton* Ok;
  TButton* Cancel;
  TPanel* Panel;
  TEdit* Inner;
  TSpeedButton* Picker;
  int Picks = 0;
};

// The input queue, the refusals and the list of unanswered dialogs are global, so each test starts
// by clearing them. The owner is made active to let a test see that it becomes active again after
// a dialog.
struct Dialogs : ::testing::Test {
  void SetUp() override {
    ClearUserInputs();
    ClearRefusedUserInputs();
    ClearUnansweredDialogs();
    owner = CreateWindowStandIn(HWND_DESKTOP, "Owner", TRect{0, 0, 300, 200}, nullptr, nullptr);
    SetActiveWindow(owner);
  }
  // A test's dialogs are locals of its body and are gone by now, so the owner outlives them.
  void TearDown() override { DestroyWindow(owner); }
  // Queues the inputs, then shows the dialog.
  TModalResult Show(TSample& dialog, const std::vector<std::vector<std::string>>& inputs) {
    // The queue has to be filled first, because ShowModal returns only when the dialog has closed,
    // and with no input waiting it is closed as unanswered.
    for (const auto& words : inputs) QueueUserInput(words);
    return dialog.ShowModal();
  }
  HWND owner = 0;
};

TEST_F(Dialogs, AFixedFrameAroundTheClientAreaCentredOnTheScreenAndOwned) {
  TSample dialog(owner);
  // The border counts on both sides of each dimension, the caption bar once and only in the
  // height.
  EXPECT_EQ(dialog.GetWidth(), 200 + 2 * kDialogBorder);
  EXPECT_EQ(dialog.GetHeight(), 120 + 2 * kDialogBorder + kDialogCaption);
  EXPECT_EQ(Show(dialog, {{"ok"}}), mrOk);
  EXPECT_EQ(dialog.GetLeft(), (ScreenDevice.WidthPixels - dialog.GetWidth()) / 2);
  EXPECT_EQ(dialog.GetTop(), (ScreenDevice.HeightPixels - dialog.GetHeight()) / 2);
  EXPECT_EQ(GetParent(dialog.GetHandle()), HWND_DESKTOP);
  EXPECT_EQ(GetWindowOwner(dialog.GetHandle()), owner);
  EXPECT_EQ(GetActiveWindow(), owner);  // the owner is active again afterwards
}

TEST_F(Dialogs, OwnedWindowsGoWithTheirOwner) {
  const HWND mine =
      CreateWindowStandIn(HWND_DESKTOP, "Owned", TRect{0, 0, 10, 10}, nullptr, nullptr);
  EXPECT_TRUE(SetWindowOwner(mine, owner));
  // mine already belongs to owner, so the reverse link would close a ring.
  EXPECT_FALSE(SetWindowOwner(owner, mine));  // no circle of owners
  const HWND child = CreateWindowStandIn(owner, "Child", TRect{0, 0, 5, 5}, nullptr, nullptr);
  EXPECT_FALSE(SetWindowOwner(child, owner));  // a child window has a parent, not an owner
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(mine));
  // The test destroyed the fixture's owner, so TearDown gets a new window to destroy.
  owner = CreateWindowStandIn(HWND_DESKTOP, "Owner", TRect{0, 0, 300, 200}, nullptr, nullptr);
}

TEST_F(Dialogs, EveryWayOfClosingGivesItsResult) {
  struct Case {
    const char* label;
    std::vector<std::vector<std::string>> inputs;
    TModalResult result;
  };
  // In the last case focus starts on Name and two tabs take it past Ok to Cancel, where Enter
  // presses the focused button instead of the default one.
  const Case cases[] = {
      {"ok", {{"ok"}}, mrOk},
      {"cancel", {{"cancel"}}, mrCancel},
      {"Esc presses Cancel", {{"esc"}}, mrCancel},
      {"Enter presses the default button", {{"enter"}}, mrOk},
      {"the close box", {{"close"}}, mrCancel},
      {"a click on the button", {{"click", "Ok"}}, mrOk},
      {"Enter on the focused Cancel button", {{"tab"}, {"tab"}, {"enter"}}, mrCancel},
  };
  for (const Case& c : cases) {
    TSample dialog(owner);
    EXPECT_EQ(Show(dialog, c.inputs), c.result) << c.label;
    // An unanswered dialog also ends with mrCancel, so the result alone does not prove that the
    // input worked; the lists of refused inputs and unanswered dialogs have to be empty too.
    EXPECT_TRUE(RefusedUserInputs().empty()) << c.label;
  }
  EXPECT_TRUE(UnansweredDialogs().empty());
}

TEST_F(Dialogs, TheCloseBoxTakesAClickOfTheMouse) {
  TSample dialog(owner);
  struct Click {
    // Answers 0 for words that are not its own, which leaves them to the usual handling, and 1
    // once it has acted. It is static so that it can be passed as a plain function pointer.
    static int Take(HWND window, const std::vector<std::string>& words, std::string*, void*) {
      if (words[0] != "mouse") return 0;
      // The close box sits at the right end of the caption bar.
      TRect bounds;
      GetWindowBounds(window, &bounds);
      // Counted from the window's own corner. The sample is 200 + 2 * kDialogBorder wide, so x is
      // 192 + kDialogBorder, 8 pixels inside the right border.
      const std::intptr_t at = MAKELPARAM(bounds.Right - bounds.Left - kDialogBorder - 8, 12);
      SendMessage(window, WM_LBUTTONDOWN, 0, at);
      SendMessage(window, WM_LBUTTONUP, 0, at);
      return 1;
    }
  };
  SetUserInputHook(&Click::Take, nullptr);
  EXPECT_EQ(Show(dialog, {{"mouse"}, {"ok"}}), mrCancel);
  // The hook is global and would otherwise see the inputs of later tests.
  SetUserInputHook(nullptr, nullptr);
  EXPECT_EQ(PendingUserInputs(), 1u);  // the dialog was gone before "ok"
  ClearUserInputs();
}

TEST_F(Dialogs, ADialogWithoutAnswersIsClosedAndRecorded) {
  TSample dialog(owner);
  EXPECT_EQ(Show(dialog, {}), mrCancel);
  // The record names the dialog TDialogForm, not by its caption "Sample".
  EXPECT_EQ(UnansweredDialogs(), std::vector<std::string>{"TDialogForm"});
}

TEST_F(Dialogs, TabFollowsTheTabOrderIntoPanels) {
  TSample dialog(owner);
  const std::vector<TDialogControl*> order = dialog.TabOrder();
  // The panel itself is no stop; Inner stands in its place, after Cancel, because the panel's tab
  // order is 3. The label and the speed button are not stops either.
  EXPECT_EQ(order,
            (std::vector<TDialogControl*>{dialog.Name, dialog.Ok, dialog.Cancel, dialog.Inner}));
  Show(dialog, {{"key", "Shift+Tab"}, {"ok"}});
  EXPECT_EQ(dialog.GetActiveControl(), dialog.Inner);  // backwards from the first
}

// In Name, "new" replaces "old" and Backspace leaves "ne". In Inner, "x" replaces "inner", Home
// puts the caret before it and Shift+Right selects it.
TEST_F(Dialogs, TypingReplacesWhatTabSelectedAndKeysEdit) {
  TSample dialog(owner);
  dialog.Name->SetText("old");
  dialog.Inner->SetText("inner");
  Show(dialog, {{"type", "Name", "new"},
                {"key", "Backspace"},
                {"key", "Home"},
                {"type", "Inner", "x"},
                {"key", "Home"},
                {"key", "Shift+Right"},
                {"ok"}});
  EXPECT_EQ(dialog.Name->GetText(), "ne");
  EXPECT_EQ(dialog.Inner->GetText(), "x");
  EXPECT_EQ(dialog.Inner->GetSelText(), "x");
  dialog.Inner->SetSelText("yz");
  EXPECT_EQ(dialog.Inner->GetText(), "yz");
  // The new text took the place of the selected "x", and the caret stands behind its two
  // characters.
  EXPECT_EQ(dialog.Inner->GetSelStart(), 2);
  TSample again(owner);
  Show(again, {{"type", "Name", "once"}, {"type", "Name", "twice"}, {"ok"}});
  EXPECT_EQ(again.Name->GetText(), "twice");  // each typing replaces the whole field
}

TEST_F(Dialogs, AnAccessKeyFocusesTheLabelsControl) {
  TSample dialog(owner);
  dialog.Name->SetText("abc");
  // Tab first takes the focus away from Name, so that the access key has to bring it back. A small
  // n matches the label's "&Name:".
  Show(dialog, {{"tab"}, {"key", "Alt+n"}, {"ok"}});
  EXPECT_EQ(dialog.GetActiveControl(), dialog.Name);
  EXPECT_EQ(dialog.Name->GetSelText(), "abc");
  EXPECT_EQ(StripAccel("&Save && go"), "Save & go");
  // A doubled ampersand stands for the character itself and marks no key, so the search goes on to
  // the b.
  EXPECT_EQ(AccelKey("&&a &b"), 'b');
}

// Five inputs are refused and the dialog stays open through all of them; the sixth, cancel, closes
// it and is not in the list.
TEST_F(Dialogs, WrongInputsAreRefusedWithTheirReason) {
  TSample dialog(owner);
  Show(dialog, {{"type", "Nobody", "x"},
                {"type", "Ok", "x"},
                {"key", "F5"},
                {"expect", "Name", "x"},
                {"dance"},
                {"cancel"}});
  const std::vector<std::string> refused = RefusedUserInputs();
  ASSERT_EQ(refused.size(), 5u);
  EXPECT_EQ(refused[0], "'type Nobody x': the dialog has no control named Nobody");
  // 120 is the code of the letter x.
  EXPECT_EQ(refused[1], "'type Ok x': Ok takes no character 120");
  EXPECT_NE(refused[2].find("key takes Tab"), std::string::npos);
  EXPECT_EQ(refused[3], "'expect Name x': Name reads ''");
  EXPECT_NE(refused[4].find("the dialog takes ok, cancel"), std::string::npos);
}

TEST_F(Dialogs, TheSpeedButtonTakesAClickOfTheMouse) {
  TSample dialog(owner);
  Show(dialog, {{"click", "Picker"}, {"click", "Picker"}, {"ok"}});
  // The speed button was given no modal result, so the dialog is still open for the second click.
  EXPECT_EQ(dialog.Picks, 2);
}

// The client area grows by 60 and 30. Ok, anchored right and bottom, goes from 130, 90 to 190,
// 120; Cancel, anchored left and bottom, keeps its left of 10 and moves down to 120.
TEST_F(Dialogs, AnchoredButtonsKeepTheirDistanceToTheBottomAndRight) {
  TSample dialog(owner);
  dialog.SetClientSize(260, 150);
  EXPECT_EQ(dialog.Ok->GetLeft(), 190);
  EXPECT_EQ(dialog.Ok->GetTop(), 120);
  EXPECT_EQ(dialog.Cancel->GetLeft(), 10);
  EXPECT_EQ(dialog.Cancel->GetTop(), 120);
  EXPECT_EQ(dialog.Name->GetTop(), 20);  // top and left: stays
}

TEST_F(Dialogs, ThePictureShowsTheFrameTheFieldsAndTheFocus) {
  TSample dialog(owner);
  dialog.Name->SetText("abc");
  const TPixelBuffer picture = test::DialogPicture(dialog, {{"picture"}, {"ok"}});
  ASSERT_EQ(picture.Width, dialog.GetWidth());
  ASSERT_EQ(picture.Height, dialog.GetHeight());
  EXPECT_EQ(PixelAt(picture, 0, 0), cl3DLight);
  EXPECT_EQ(PixelAt(picture, picture.Width - 1, picture.Height - 1), cl3DDkShadow);
  EXPECT_EQ(PixelAt(picture, kDialogBorder, kDialogBorder), clActiveCaption);
  // The client area's origin within the picture; added to a control's bounds it gives picture
  // coordinates.
  const std::int32_t cx = kDialogBorder, cy = kDialogBorder + kDialogCaption;
  EXPECT_EQ(PixelAt(picture, cx + 5, cy + 5), clBtnFace);
  // The field: its sunken edge where the field begins, white inside, the
  // selected text on the highlight colour (Tab selected it when it opened).
  EXPECT_EQ(PixelAt(picture, cx + 10, cy + 20), clBtnShadow);
  EXPECT_EQ(PixelAt(picture, cx + 9, cy + 20), clBtnFace);
  // Name spans 10 to 109 across and 20 to 40 down, so this point lies inside it, to the right of
  // the short text.
  EXPECT_EQ(PixelAt(picture, cx + 100, cy + 30), clWindow);
  EXPECT_EQ(PixelAt(picture, cx + 13, cy + 23), clHighlight);  // above the letters
  // The default button's black frame.
  EXPECT_EQ(PixelAt(picture, cx + 130, cy + 90), clBlack);
}

}  // namespace
}  // namespace liveqr
