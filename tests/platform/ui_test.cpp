#include <gtest/gtest.h>

#include "platform/base/colour.h"
#include "platform/base/exceptions.h"
#include "platform/os/test_hooks.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

namespace liveqr {
namespace {

// The buffer stores blue, green, red, so the bytes are swapped for RGB. Checks no bounds.
TColor PixelAt(const TPixelBuffer& pixels, std::int32_t x, std::int32_t y) {
  const std::uint8_t* p = pixels.Row(y) + static_cast<std::size_t>(x) * 3;
  return RGB(p[2], p[1], p[0]);
}

// A control that fills itself with one colour and counts its notifications.
class TSwatch : public TCustomControl {
 public:
  TSwatch(TComponent* owner, TColor colour) : TCustomControl(owner), FColour(colour) {}
  // Counts across all swatches, so a test that uses the number sets it to 0 first.
  ~TSwatch() override { ++Destroyed; }
  std::string ClassName() const override { return "TSwatch"; }
  int Paints = 0;
  static int Destroyed;

 protected:
  void Paint() override {
    ++Paints;
    GetCanvas().GetBrush().SetColor(FColour);
    // Drawn far beyond the client area: the window clips it.
    GetCanvas().FillRect(TRect{-50, -50, 5000, 5000});
  }

 private:
  TColor FColour;
};
int TSwatch::Destroyed = 0;

struct Screen : ::testing::Test {
  void SetUp() override {
    page = CreateWindowStandIn(HWND_DESKTOP, "Page", Rect(0, 0, 100, 80), nullptr, nullptr);
    ShowWindow(page, SW_SHOW);
    ClearRecordedMessageBoxes();
    ClearUserInputs();
    ClearRefusedUserInputs();
  }
  void TearDown() override { DestroyWindow(page); }
  HWND page = 0;
};

TEST_F(Screen, AnOwnerFreesWhatItOwnsAndAParentItsChildren) {
  TSwatch::Destroyed = 0;
  auto* form = new TForm(nullptr);
  auto* a = new TSwatch(form, clRed);
  auto* b = new TSwatch(form, clBlack);
  // b gets an owner but no parent, so the count of 2 shows that ownership alone registers a
  // component.
  a->SetParent(form);
  EXPECT_EQ(form->ComponentCount(), 2u);
  // Without leaving, b would be deleted a second time together with the form.
  delete b;  // leaves its owner
  EXPECT_EQ(form->ComponentCount(), 1u);
  delete form;
  // One from the explicit delete, one from the form's destructor.
  EXPECT_EQ(TSwatch::Destroyed, 2);
}

TEST_F(Screen, AnEmbeddedFormFillsItsWindowAndAClientControlFollows) {
  const std::size_t windows = WindowCount();
  {
    TForm form(nullptr);
    // Made with new and not deleted here: the form owns it and frees it at the end of the block.
    auto* swatch = new TSwatch(&form, clRed);
    swatch->SetParent(&form);
    swatch->SetAlign(alClient);
    form.SetParentWindow(page);
    form.SetBounds(10, 20, 40, 30);
    form.Show();
    EXPECT_EQ(GetParent(form.GetHandle()), page);
    EXPECT_EQ(GetParent(swatch->GetHandle()), form.GetHandle());
    EXPECT_EQ(swatch->GetWidth(), 40);
    EXPECT_EQ(swatch->GetHeight(), 30);

    // Outside changes of the window's size reach the control and its children.
    SetWindowPos(form.GetHandle(), HWND_TOP, 0, 0, 60, 50, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(form.GetWidth(), 60);
    EXPECT_EQ(swatch->GetHeight(), 50);
    // One window for the form and one for the swatch.
    EXPECT_EQ(WindowCount(), windows + 2);
  }
  EXPECT_EQ(WindowCount(), windows);  // the windows go with the controls
}

TEST_F(Screen, APaintIsClippedToTheWindowAndThePictureKeepsTheZOrder) {
  TForm form(nullptr);
  form.SetParentWindow(page);
  form.SetBounds(90, 70, 30, 30);  // sticks out of the page at the right and bottom
  form.Show();
  auto* under = new TSwatch(&form, clBlack);
  under->SetParent(&form);
  under->SetBounds(0, 0, 10, 10);
  auto* over = new TSwatch(&form, clRed);
  over->SetParent(&form);
  over->SetBounds(5, 5, 10, 10);
  // Painted in the reverse of the stacking order on purpose: the capture has to follow the order
  // of the siblings, not that of the paints.
  over->Repaint();
  under->Repaint();
  EXPECT_EQ(over->Paints, 1);
  EXPECT_EQ(WindowPaintCount(over->GetHandle()), 1u);
  // The surface has the window's 10 x 10 pixels although Paint fills far more.
  EXPECT_EQ(WindowSurface(over->GetHandle())->Bytes.size(), 10u * 10u * 3u);

  const TPixelBuffer picture = CaptureWindow(page);
  ASSERT_EQ(picture.Width, 100);
  ASSERT_EQ(picture.Height, 80);
  // The form starts at (90, 70), so this is the first pixel of the lower swatch. Both swatches
  // cover (95, 75), the form's (5, 5).
  EXPECT_EQ(PixelAt(picture, 90, 70), clBlack);
  EXPECT_EQ(PixelAt(picture, 95, 75), clRed);    // the later sibling is on top
  EXPECT_EQ(PixelAt(picture, 99, 79), clRed);    // clipped at the page's edge
  EXPECT_EQ(PixelAt(picture, 89, 70), clWhite);  // nothing leaks out of the form
  form.Hide();
  EXPECT_EQ(PixelAt(CaptureWindow(page), 95, 75), clWhite);
}

TEST_F(Screen, AChildAskedForItsWindowFirstGetsOneWindow) {
  const std::size_t windows = WindowCount();
  TForm form(nullptr);
  form.SetParentWindow(page);  // hidden: no window yet
  auto* swatch = new TSwatch(&form, clRed);
  swatch->SetParent(&form);
  const HWND child = swatch->GetHandle();  // makes the form's window, and so its own
  EXPECT_EQ(WindowCount(), windows + 2);
  EXPECT_EQ(GetParent(child), form.GetHandle());
  EXPECT_EQ(GetChildWindows(form.GetHandle()), std::vector<HWND>{child});
}

TEST_F(Screen, AControlWithoutParentHasNoWindowToPaint) {
  TSwatch swatch(nullptr, clRed);
  // Repaint tolerates the missing window, while asking for the handle outright throws.
  swatch.Repaint();  // nothing to paint into, and no error
  EXPECT_EQ(swatch.Paints, 0);
  EXPECT_THROW(swatch.HandleNeeded(), Exception);
}

TEST_F(Screen, MessageBoxesAreRecordedAndAnsweredAtOnce) {
  ShowMessage("Sorry,not supported now.");
  const auto boxes = RecordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Sorry,not supported now.");
  EXPECT_THROW(Abort(), EAbort);
}

TEST_F(Screen, AModalFormTakesTheQueuedInputs) {
  struct Case {
    const char* label;
    std::vector<std::vector<std::string>> inputs;
    TModalResult result;
    std::size_t refused;
  };
  const Case cases[] = {
      {"ok", {{"ok"}}, mrOk, 0},
      {"cancel", {{"cancel"}}, mrCancel, 0},
      {"nothing queued closes the form", {}, mrCancel, 0},
      {"refused input, then ok", {{"frobnicate"}, {"ok"}}, mrOk, 1},
  };
  for (const Case& c : cases) {
    // Refusals pile up, so without this the count of one row would run into the next.
    ClearRefusedUserInputs();
    for (const auto& input : c.inputs) QueueUserInput(input);
    TForm form(nullptr);
    form.SetBounds(0, 0, 50, 50);
    // Works through the queue and returns once an input closes the form or none is left; a refused
    // input is noted and the next one tried.
    EXPECT_EQ(form.ShowModal(), c.result) << c.label;
    EXPECT_FALSE(form.GetVisible()) << c.label;
    EXPECT_EQ(PendingUserInputs(), 0u) << c.label;
    EXPECT_EQ(RefusedUserInputs().size(), c.refused) << c.label;
  }
}

TEST_F(Screen, DoubleClicksAndMouseDownsReachTheHandlers) {
  TForm form(nullptr);
  form.SetParentWindow(page);
  auto* swatch = new TSwatch(&form, clRed);
  swatch->SetParent(&form);
  std::vector<std::string> events;
  swatch->SetOnDblClick([&](TWinControl*) { events.push_back("dblclick"); });
  // The second press of a double click arrives as WM_LBUTTONDBLCLK. It calls the double-click
  // handler first and then the mouse-down handler with ssDouble set.
  swatch->SetOnMouseDown(
      [&](TWinControl*, TMouseButton, TShiftState shift, std::int32_t x, std::int32_t y) {
        events.push_back("down " + std::to_string(x) + "," + std::to_string(y) +
                         (shift & ssDouble ? " double" : ""));
      });
  swatch->SetOnClick([&](TWinControl*) { events.push_back("click"); });
  for (const std::uint32_t message :
       {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
    // MAKELPARAM packs x 3 into the low word and y 4 into the high word.
    SendMessage(swatch->GetHandle(), message, 0, MAKELPARAM(3, 4));
  }
  // There is one "click" for two releases: the release after a double click adds none.
  EXPECT_EQ(events, (std::vector<std::string>{"down 3,4", "click", "dblclick", "down 3,4 double"}));
}

}  // namespace
}  // namespace liveqr
