// The property dialogs and the About box as designed: every element where
// the layout tables put it, in the element list and in the picture, the tab
// order, and the edit routines' write-back on the plug-in's own slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/global_memory.h"
#include "platform/os/test_hooks.h"
#include "platform/ui/system_colours.h"
#include "plugin/about.h"
#include "plugin/edit_forms.h"
#include "plugin/host_strings.h"
#include "support/dialog_picture.h"

namespace liveqr {
namespace {

using test::PixelAt;

// One row of a layout table: the element, its parent ("" for the client
// area), its place and size (a width of 0: sized to its text).
struct TPlace {
  const char* name;
  const char* parent;
  std::int32_t left, top, width, height;
};

// The five elements that the three edit forms have in common, at the same places in each.
const std::vector<TPlace> kShared = {
    {"Label1", "", 4, 8, 0, 0},
    {"Edit1", "", 4, 26, 395, 21},
    {"SpeedButton1", "", 404, 26, 23, 22},
    {"Image1", "", 4, 52, 37, 39},
    {"Label2", "", 46, 52, 381, 49},
};

// Takes the rows by value, so appending a form's own elements leaves kShared as it is.
std::vector<TPlace> With(std::vector<TPlace> rows, const std::vector<TPlace>& more) {
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

// One dialog's expected layout. It holds a factory and not a dialog, so each test builds a fresh
// one and no state carries over from an earlier picture or input.
struct TLayout {
  const char* label;
  std::function<std::unique_ptr<TDialogForm>()> make;
  std::int32_t clientWidth, clientHeight;
  std::vector<TPlace> places;
};

// Built on the first call, when kShared is already initialised. Places are relative to the named
// parent, so elements of Panel1 count from the panel's corner, not the form's.
const std::vector<TLayout>& Layouts() {
  static const std::vector<TLayout> layouts = {
      {"TEditForm1", [] { return std::make_unique<TEditForm1>(0); }, 433, 151,
       With(kShared, {{"OKBtn", "", 363, 117, 65, 25}, {"CancelBtn", "", 5, 115, 65, 25}})},
      {"TEditForm2", [] { return std::make_unique<TEditForm2>(0); }, 433, 175,
       With(kShared, {{"lab1", "", 4, 112, 0, 0},
                      {"Edit2", "", 158, 108, 269, 21},
                      {"OKBtn", "", 363, 139, 65, 25},
                      {"CancelBtn", "", 5, 139, 65, 25}})},
      {"TEditForm4", [] { return std::make_unique<TEditForm4>(0); }, 433, 242,
       With(kShared, {{"Panel1", "", 6, 104, 421, 93},
                      {"lab1", "Panel1", 4, 7, 0, 0},
                      {"Edit2", "Panel1", 86, 4, 331, 21},
                      {"lab2", "Panel1", 4, 37, 0, 0},
                      {"Edit3", "Panel1", 86, 33, 331, 21},
                      {"lab3", "Panel1", 4, 65, 0, 0},
                      {"Edit4", "Panel1", 86, 61, 331, 21},
                      {"OKBtn", "", 363, 210, 65, 25},
                      {"CancelBtn", "", 5, 210, 65, 25}})},
      {"TAboutFrm",
       [] { return std::make_unique<TAboutFrm>(0); },
       298,
       187,
       {{"Image1", "", 0, -2, 298, 75},
        {"Label1", "", 8, 81, 277, 24},
        {"Label2", "", 112, 113, 77, 13},
        {"Label7", "", 10, 129, 275, 13},
        {"Shape1", "", 0, 151, 298, 36},
        {"Label4", "", 60, 155, 118, 13},
        {"Label5", "", 10, 168, 214, 13},
        {"Button1", "", 236, 156, 56, 25}}},
  };
  return layouts;
}

// The dialog as shown, before any input.
TPixelBuffer Picture(TDialogForm& dialog) {
  // Answers left in the queue would be taken by this dialog before the picture is made, so the
  // queue is emptied first.
  ClearUserInputs();
  return test::DialogPicture(dialog, {{"picture"}, {"close"}});
}

TEST(EditForms, EveryElementStandsWhereTheLayoutTableSays) {
  for (const TLayout& layout : Layouts()) {
    const std::unique_ptr<TDialogForm> dialog = layout.make();
    EXPECT_EQ(dialog->GetClientWidth(), layout.clientWidth) << layout.label;
    EXPECT_EQ(dialog->GetClientHeight(), layout.clientHeight) << layout.label;
    const std::vector<TDialogElement> elements = dialog->Elements();
    // With the search by name below, the equal count also rules out elements the table does not
    // list: TEditForm4 must have exactly 5 shared and 9 own elements, 14 in all.
    EXPECT_EQ(elements.size(), layout.places.size()) << layout.label;
    for (const TPlace& place : layout.places) {
      const std::string where = std::string(layout.label) + "." + place.name;
      const auto it = std::find_if(elements.begin(), elements.end(),
                                   [&](const TDialogElement& e) { return e.Name == place.name; });
      // The assertion stops the test here, since the iterator is dereferenced right after it.
      ASSERT_NE(it, elements.end()) << where;
      EXPECT_EQ(it->Parent, place.parent) << where;
      EXPECT_EQ(it->Bounds.Left, place.left) << where;
      EXPECT_EQ(it->Bounds.Top, place.top) << where;
      // A width of 0 marks a label sized to its text, whose size depends on the font; only its
      // position is compared.
      if (place.width == 0) continue;
      EXPECT_EQ(it->Bounds.Right - it->Bounds.Left, place.width) << where;
      EXPECT_EQ(it->Bounds.Bottom - it->Bounds.Top, place.height) << where;
    }
  }
}

TEST(EditForms, ThePicturesShowTheFieldsAndButtonsAtTheirPlaces) {
  for (const TLayout& layout : Layouts()) {
    const std::unique_ptr<TDialogForm> dialog = layout.make();
    const TPixelBuffer picture = Picture(*dialog);
    ASSERT_EQ(picture.Width, layout.clientWidth + 2 * kDialogBorder) << layout.label;
    // The picture includes the window's frame, while element bounds count from the client area, so
    // every point is moved by the border and, downwards, by the caption as well.
    const std::int32_t cx = kDialogBorder, cy = kDialogBorder + kDialogCaption;
    for (const TDialogElement& e : dialog->Elements()) {
      // Place in the client area: a panel's children sit inside the panel.
      std::int32_t left = e.Bounds.Left + cx, top = e.Bounds.Top + cy;
      // For example, Edit2 in TEditForm4 is at (86, 4) in Panel1, which is at (6, 104), so it is
      // looked for at (92, 108) in the client area. One level is enough, because no panel in the
      // tables lies inside another.
      if (!e.Parent.empty()) {
        const auto* parent = dynamic_cast<TWinControl*>(dialog->FindComponent(e.Parent));
        left += parent->GetLeft();
        top += parent->GetTop();
      }
      const std::string where = std::string(layout.label) + "." + e.Name;
      if (e.ClassName == "TEdit") {
        // The sunken edge begins at the field's corner; its inside is white.
        EXPECT_EQ(PixelAt(picture, left, top), clBtnShadow) << where;
        // One pixel further left must still be the form's face colour, which catches a field drawn
        // too far to the left.
        EXPECT_EQ(PixelAt(picture, left - 1, top), clBtnFace) << where;
        const std::int32_t right = e.Bounds.Right - e.Bounds.Left + left;
        // The fields are 21 pixels high, so top + 20 is the last row, and this is the lower right
        // corner of the sunken edge.
        EXPECT_EQ(PixelAt(picture, right - 1, top + 20), clBtnHighlight) << where;
        EXPECT_EQ(PixelAt(picture, right - 4, top + 4), clWindow) << where;
      } else if (e.ClassName == "TButton") {
        // Right and bottom are exclusive, so the last pixel drawn is one less in each direction.
        // The OK button of TEditForm1 spans 363 to 428 across and 117 to 142 down, and its last
        // pixel is (427, 141) in the client area.
        const std::int32_t bottom = e.Bounds.Bottom - e.Bounds.Top + top;
        const std::int32_t right = e.Bounds.Right - e.Bounds.Left + left;
        // The default or focused button wears a black frame, the others a lit edge.
        const TColor corner = PixelAt(picture, left, top);
        EXPECT_TRUE(corner == clBlack || corner == clBtnHighlight) << where;
        EXPECT_TRUE(PixelAt(picture, right - 1, bottom - 1) == clBlack ||
                    PixelAt(picture, right - 1, bottom - 1) == cl3DDkShadow)
            << where;
      }
    }
  }
}

// The order is not the one seen on screen: the buttons come before Edit2 and the later fields,
// although they stand below them. Labels and the speed button do not appear in the order at all.
TEST(EditForms, TheTabOrderRunsFromTheRectangleToTheButtonsThenTheFields) {
  TEditForm2 two(0);
  EXPECT_EQ(two.TabOrder(),
            (std::vector<TDialogControl*>{two.Edit1, two.OKBtn, two.CancelBtn, two.Edit2}));
  TEditForm4 four(0);
  EXPECT_EQ(four.TabOrder(), (std::vector<TDialogControl*>{four.Edit1, four.OKBtn, four.CancelBtn,
                                                           four.Edit2, four.Edit3, four.Edit4}));
  TAboutFrm about(0);
  EXPECT_EQ(about.TabOrder(), std::vector<TDialogControl*>{about.Button1});
}

// These are the texts a form has when it is just constructed. The edit routines are given the
// titles for the action at hand, so the placeholders here, such as "Title 1", are not what those
// dialogs show.
TEST(EditForms, DesignedTextsAndRoles) {
  TEditForm4 four(0);
  EXPECT_EQ(four.GetCaption(), "Action Properties");
  EXPECT_EQ(four.lab1->GetCaption(), "Title 1");
  EXPECT_EQ(four.lab2->GetCaption(), "Title 2:");
  EXPECT_EQ(four.SpeedButton1->GetHint(), "Select an Object");
  EXPECT_EQ(four.SpeedButton1->GetGlyph().Pixels.Width, 17);
  EXPECT_EQ(four.SpeedButton1->GetGlyph().Pixels.Height, 16);
  EXPECT_EQ(four.Image1->GetPicture().Pixels.Width, 20);
  EXPECT_TRUE(four.OKBtn->GetDefault());
  EXPECT_EQ(four.OKBtn->GetModalResult(), mrOk);
  EXPECT_TRUE(four.CancelBtn->GetCancel());
  EXPECT_EQ(four.CancelBtn->GetModalResult(), mrCancel);
  // Without akTop the button keeps its distance from the bottom edge when the form's height
  // changes.
  EXPECT_EQ(four.OKBtn->GetAnchors(), akLeft | akBottom);
  EXPECT_EQ(four.Label1->GetFocusControl(), four.Edit1);
  TEditForm2 two(0);
  EXPECT_EQ(two.lab1->GetCaption(), "VariableName:");
}

// Slots as a host fills them: blocks bigger than their texts, so that a
// block SetHostString made (exactly the text's size) tells itself apart.
struct TSlots {
  // Fills one block per text. GMEM_FIXED makes the returned handle a usable pointer, and the copy
  // takes size + 1 characters to include the closing zero.
  explicit TSlots(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
      char* block = static_cast<char*>(GlobalAlloc(GMEM_FIXED, text.size() + 32));
      std::copy(text.c_str(), text.c_str() + text.size() + 1, block);
      slots.push_back(block);
    }
  }
  // Frees whatever the slots hold now, so it covers both the blocks made here and those an edit
  // routine has put in their place.
  ~TSlots() {
    for (char*& slot : slots) FreeHostString(&slot);
  }
  std::string Text(std::size_t i) const { return slots[i]; }
  // True when the block is exactly as big as its text with the closing zero. "640" in a fresh
  // block takes 4 bytes, while "Rect1" as filled above takes 37 and not 6.
  bool Fresh(std::size_t i) const { return GlobalSize(slots[i]) == Text(i).size() + 1; }
  std::vector<char*> slots;
};

TEST(EditForms, OkWritesEveryFieldBackInFreshBlocksAndTheRestWritesNothing) {
  // Counted before any slot is made and compared at the end. The inner scopes matter: they let
  // each TSlots free its blocks before the comparison.
  const std::size_t liveBefore = GlobalLiveBlockCount();
  {
    ClearUserInputs();
    TSlots slots({"Rect1", "out.bmp", "", ""});
    QueueUserInput({"type", "Edit3", "640"});
    QueueUserInput({"type", "Edit4", "480"});
    QueueUserInput({"ok"});
    // Four slots but three titles, because the first field holds the object's name and its label
    // is not set by the caller.
    EXPECT_EQ(EditProperties4({&slots.slots[0], &slots.slots[1], &slots.slots[2], &slots.slots[3]},
                              {"FullPathName", "Width", "Height"}),
              1);
    EXPECT_EQ(slots.Text(0), "Rect1");
    EXPECT_EQ(slots.Text(2), "640");
    EXPECT_EQ(slots.Text(3), "480");
    // All four blocks must be new, including the two whose text did not change: ok rewrites each
    // slot, not just the edited ones.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(slots.Fresh(i)) << i;
  }
  for (const char* way : {"cancel", "esc", "close"}) {
    TSlots slots({"Rect1", "[V]"});
    QueueUserInput({"type", "Edit2", "changed"});
    QueueUserInput({way});
    EXPECT_EQ(EditProperties2(&slots.slots[0], &slots.slots[1], "Value"), 0) << way;
    EXPECT_EQ(slots.Text(1), "[V]") << way;
    // The text alone would not show a rewrite with the same content, so the block's size is
    // checked too: it must still be the larger one made by TSlots.
    EXPECT_FALSE(slots.Fresh(1)) << way;
  }
  {
    char* slot = nullptr;  // a null slot shows as empty and comes back as an empty text
    QueueUserInput({"ok"});
    EXPECT_EQ(EditProperties1(&slot), 1);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(std::string(slot), "");
    // This slot is a bare pointer outside TSlots, so the new block has to be freed by hand or the
    // live count below would be one too high.
    FreeHostString(&slot);
  }
  EXPECT_EQ(GlobalLiveBlockCount(), liveBefore);
  EXPECT_EQ(PendingUserInputs(), 0u);
}

// The height is that of the whole window: the client area of this form is 151 pixels high, so the
// frame and caption account for the other 29.
TEST(EditForms, TheFirstFormIs180PixelsHighOutside) {
  ClearUserInputs();
  char* slot = nullptr;
  struct Height {
    static int Take(HWND window, const std::vector<std::string>& words, std::string*, void* to) {
      // "measure" is a word known only to this hook. Other words, such as the cancel that follows,
      // get 0 and go on to the dialog.
      if (words[0] != "measure") return 0;
      TRect bounds;
      GetWindowBounds(window, &bounds);
      *static_cast<std::int32_t*>(to) = bounds.Bottom - bounds.Top;
      return 1;
    }
  };
  std::int32_t height = 0;
  SetUserInputHook(&Height::Take, &height);
  // The measurement is queued before the cancel because the window's bounds can be read only while
  // the dialog is open.
  QueueUserInput({"measure"});
  QueueUserInput({"cancel"});
  EditProperties1(&slot);
  SetUserInputHook(nullptr, nullptr);
  EXPECT_EQ(height, 180);
  // The slot was null and the dialog was cancelled, so it stays null; ok would have given it an
  // empty text.
  EXPECT_EQ(slot, nullptr);
}

TEST(AboutBox, TheBannerIsOursAndTheStripIsSilver) {
  const TPicture banner = AboutBanner();
  EXPECT_EQ(banner.Pixels.Width, 298);
  EXPECT_EQ(banner.Pixels.Height, 75);
  TAboutFrm about(0);
  EXPECT_EQ(about.GetCaption(), "About");
  EXPECT_EQ(about.Label1->GetCaption(), "LiveQR Barcode PlugIn");
  EXPECT_EQ(about.Label2->GetCaption(), "Version 2011.01");
  EXPECT_EQ(about.Label5->GetCaption(), "www.liveqr.example");
  const TPixelBuffer picture = Picture(about);
  const std::int32_t cx = kDialogBorder, cy = kDialogBorder + kDialogCaption;
  // The strip covers client rows 151 to 186 and the lowest label ends at row 181, so row 185 shows
  // the bare strip.
  EXPECT_EQ(PixelAt(picture, cx + 2, cy + 185), clSilver);  // the strip, under the texts
  // Row 100 lies between the banner and the strip, and column 2 is left of Label1, which begins at
  // 8, so this is plain background.
  EXPECT_EQ(PixelAt(picture, cx + 2, cy + 100), clWhite);
  // The banner is placed 2 pixels above the client area, so its row 12 appears at client row 10.
  EXPECT_EQ(PixelAt(picture, cx + 150, cy + 10), PixelAt(banner.Pixels, 150, 12));
  // Each text is drawn inside its label's box: black ink there.
  for (const TLabel* label :
       {about.Label1, about.Label2, about.Label7, about.Label4, about.Label5}) {
    // The labels are direct children of the form, so their own positions need just the client
    // origin added. Counting black pixels shows that some text was drawn in the box without tying
    // the test to the exact shapes of the letters.
    std::size_t ink = 0;
    for (std::int32_t y = label->GetTop(); y < label->GetTop() + label->GetHeight(); ++y) {
      for (std::int32_t x = label->GetLeft(); x < label->GetLeft() + label->GetWidth(); ++x) {
        if (PixelAt(picture, cx + x, cy + y) == clBlack) ++ink;
      }
    }
    EXPECT_GT(ink, 20u) << label->GetName();
  }
}

}  // namespace
}  // namespace liveqr
