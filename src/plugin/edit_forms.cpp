/*
 * Builds the parameter dialogs for the host's actions and carries texts between the host's slots
 * and the edit fields. Each EditProperties function creates a form owned by the active window,
 * fills its fields from the slots, sets the captions and gives the form to Run, which shows it and
 * writes back on OK. TEditFormBase supplies the rectangle field, the object picker, the note and
 * the buttons; the derived forms add further fields below the note. Slots and fields are matched
 * by position, so both lists must keep the same order.
 */
#include "plugin/edit_forms.h"

#include <memory>
#include <vector>

#include "platform/ui/system_colours.h"
#include "plugin/host_calls.h"
#include "plugin/host_interface.h"
#include "plugin/host_strings.h"

namespace liveqr {
namespace {

constexpr TColor kClear = RGB(0xFF, 0x00, 0xFF);  // the pictures' transparent colour

// The picker's glyph, 17 x 16: the mouse pointer beside a rectangle object.
TPicture PickerGlyph() {
  return PictureFromRows(
      {
          ".................",
          ".#...............",
          ".##..............",
          ".#w#.......######",
          ".#ww#......#bbbb#",
          ".#www#.....#bbbb#",
          ".#wwww#....#bbbb#",
          ".#wwwww#...#bbbb#",
          ".#wwwwww#..#bbbb#",
          ".#www####..######",
          ".#w#ww#..........",
          ".##.#ww#.........",
          ".#...#ww#........",
          ".....#ww#........",
          "......##.........",
          ".................",
      },
      {{'.', kClear}, {'#', clBlack}, {'w', clWhite}, {'b', RGB(0x7F, 0xA8, 0xE0)}});
}

// The note's picture, 20 x 20: a hatched square framed in black, the hatch's
// gaps and the ring around the frame transparent.
TPicture HatchedSquare() {
  std::vector<std::string> rows;
  for (int y = 0; y < 20; ++y) {
    std::string row;
    for (int x = 0; x < 20; ++x) {
      // Ring is tested before frame because the two overlap: (0, 1) satisfies both and must stay
      // transparent. Inside, x + y divisible by 4 gives diagonal lines; row 2 has its hatch at x =
      // 2, 6, 10 and 14.
      const bool ring = x == 0 || y == 0 || x == 19 || y == 19;
      const bool frame = x == 1 || y == 1 || x == 18 || y == 18;
      row += ring ? '.' : frame ? '#' : (x + y) % 4 == 0 ? 'h' : '.';
    }
    rows.push_back(row);
  }
  return PictureFromRows(rows, {{'.', kClear}, {'#', clBlack}, {'h', clBtnShadow}});
}

// Owner and parent are separate: the form owns every control, while parent is the container it
// appears in, either the client area or a panel.
template <typename T>
T* Make(TDialogForm& form, TDialogContainer& parent, const char* name) {
  T* control = new T(&form);
  control->SetName(name);
  control->SetParent(&parent);
  return control;
}

TLabel* MakeLabel(TDialogForm& form, TDialogContainer& parent, const char* name, std::int32_t left,
                  std::int32_t top, const std::string& caption) {
  TLabel* label = Make<TLabel>(form, parent, name);
  label->SetBounds(left, top, 0, 0);
  label->SetCaption(caption);
  return label;
}

// tabOrder counts within the parent, so fields on a panel start again at 0.
TEdit* MakeEdit(TDialogForm& form, TDialogContainer& parent, const char* name, std::int32_t left,
                std::int32_t top, std::int32_t width, std::int32_t tabOrder) {
  TEdit* edit = Make<TEdit>(form, parent, name);
  edit->SetBounds(left, top, width, 21);
  edit->SetTabOrder(tabOrder);
  return edit;
}

// Both a missing slot and a slot holding a null text give an empty field.
std::string SlotText(char** slot) {
  return slot == nullptr ? std::string() : HostText(*slot);
}

// Steps 4 to 6 of every edit routine: show, write back on OK, destroy (the
// unique_ptr also when an error passes).
std::int32_t Run(std::unique_ptr<TEditFormBase> form, const std::vector<char**>& slots,
                 const std::vector<TEdit*>& fields) {
  // Cancel, the close box and any other result leave every slot untouched.
  if (form->ShowModal() != mrOk) return 0;
  // fields needs at least as many entries as slots. Its pointers belong to the form, so the texts
  // must be read before the form is destroyed on return. A null slot is skipped, and its edited
  // text is dropped.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] != nullptr) SetHostString(slots[i], fields[i]->GetText());
  }
  return 1;
}

}  // namespace

// The derived forms pass their own client height and button tops, as the buttons sit below
// whatever fields they add.
TEditFormBase::TEditFormBase(HWND ownerWindow, std::int32_t clientHeight, std::int32_t okTop,
                             std::int32_t cancelTop)
    : TDialogForm(nullptr, ownerWindow) {
  SetName("EditForm");
  SetCaption("Action Properties");
  SetClientSize(433, clientHeight);
  TDialogContainer& client = ClientArea();

  Edit1 = MakeEdit(*this, client, "Edit1", 4, 26, 395, 0);
  // The ampersand makes R the access key; the focus control set next sends it to Edit1, which
  // therefore has to exist first.
  Label1 = MakeLabel(*this, client, "Label1", 4, 8, "&Rectangle Object to Attach Control:");
  Label1->SetFocusControl(Edit1);

  SpeedButton1 = Make<TSpeedButton>(*this, client, "SpeedButton1");
  SpeedButton1->SetBounds(404, 26, 23, 22);
  SpeedButton1->SetFlat(true);
  SpeedButton1->SetGlyph(PickerGlyph());
  SpeedButton1->SetHint("Select an Object");
  SpeedButton1->SetShowHint(true);
  SpeedButton1->SetOnClick([this](TWinControl*) { SpeedButton1Click(); });

  Image1 = Make<TImage>(*this, client, "Image1");
  Image1->SetBounds(4, 52, 37, 39);
  Image1->SetCenter(true);
  Image1->SetTransparent(true);
  Image1->SetPicture(HatchedSquare());

  Label2 = Make<TLabel>(*this, client, "Label2");
  // Fixed size with word wrap, so the long note breaks into lines within 381 x 49.
  Label2->SetAutoSize(false);
  Label2->SetWordWrap(true);
  Label2->SetBounds(46, 52, 381, 49);
  Label2->SetCaption(
      "The object specified here must be of type Rectangle. Attaching controls to other types of "
      "objects is not recommended. This action requires host version 4.0.9 or higher.");

  OKBtn = Make<TButton>(*this, client, "OKBtn");
  OKBtn->SetBounds(363, okTop, 65, 25);
  OKBtn->SetCaption("OK");
  OKBtn->SetDefault(true);
  OKBtn->SetModalResult(mrOk);
  OKBtn->SetTabOrder(1);
  CancelBtn = Make<TButton>(*this, client, "CancelBtn");
  CancelBtn->SetBounds(5, cancelTop, 65, 25);
  CancelBtn->SetCaption("Cancel");
  CancelBtn->SetCancel(true);
  CancelBtn->SetModalResult(mrCancel);
  CancelBtn->SetTabOrder(2);
  // The buttons follow the bottom edge when the form's height changes after construction, as
  // EditProperties1 does.
  for (TButton* button : {OKBtn, CancelBtn}) button->SetAnchors(akLeft | akBottom);
}

// The host gets the present text along with the request. Without interface access nothing happens,
// and an unsuccessful answer keeps what the author typed.
void TEditFormBase::SpeedButton1Click() {
  if (!HasInterfaceAccess()) return;
  const std::string current = Edit1->GetText();
  const HostAnswer answer = RequestInterface(kRequestPickObject, &current);
  if (answer.result) Edit1->SetText(answer.text);
}

TEditForm1::TEditForm1(HWND ownerWindow) : TEditFormBase(ownerWindow, 151, 117, 115) {
  SetName("EditForm1");
}

TEditForm2::TEditForm2(HWND ownerWindow) : TEditFormBase(ownerWindow, 175, 139, 139) {
  SetName("EditForm2");
  TDialogContainer& client = ClientArea();
  // A placeholder caption: EditProperties2 replaces it with the action's own title.
  lab1 = MakeLabel(*this, client, "lab1", 4, 112, "VariableName:");
  Edit2 = MakeEdit(*this, client, "Edit2", 158, 108, 269, 3);
  lab1->SetFocusControl(Edit2);
}

// The extra fields lie on a borderless panel, so their positions are relative to it: Edit2 at (86,
// 4) appears at (92, 108) in the client area. The panel is fourth in the form's tab order, and its
// fields are numbered within it. The three title captions are replaced by EditProperties4.
TEditForm4::TEditForm4(HWND ownerWindow) : TEditFormBase(ownerWindow, 242, 210, 210) {
  SetName("EditForm4");
  Panel1 = Make<TPanel>(*this, ClientArea(), "Panel1");
  Panel1->SetBounds(6, 104, 421, 93);
  Panel1->SetBevelOuter(bvNone);
  Panel1->SetTabOrder(3);
  lab1 = MakeLabel(*this, *Panel1, "lab1", 4, 7, "Title 1");
  Edit2 = MakeEdit(*this, *Panel1, "Edit2", 86, 4, 331, 0);
  lab2 = MakeLabel(*this, *Panel1, "lab2", 4, 37, "Title 2:");
  Edit3 = MakeEdit(*this, *Panel1, "Edit3", 86, 33, 331, 1);
  lab3 = MakeLabel(*this, *Panel1, "lab3", 4, 65, "Title 3:");
  Edit4 = MakeEdit(*this, *Panel1, "Edit4", 86, 61, 331, 2);
  lab1->SetFocusControl(Edit2);
  lab2->SetFocusControl(Edit3);
  lab3->SetFocusControl(Edit4);
}

std::int32_t EditProperties1(char** slot1) {
  auto form = std::make_unique<TEditForm1>(GetActiveWindow());
  form->SetCaption("Plugin Properties");
  form->Edit1->SetText(SlotText(slot1));
  // Sets the height of the whole window, whereas the constructor set that of the client area.
  form->SetHeight(180);
  // Read before the move: the order in which arguments are evaluated is not fixed, so form could
  // already be empty when the field list is built. The other two functions build their lists early
  // for the same reason.
  TEdit* edit1 = form->Edit1;
  return Run(std::move(form), {slot1}, {edit1});
}

std::int32_t EditProperties2(char** slot1, char** slot2, const std::string& title) {
  auto form = std::make_unique<TEditForm2>(GetActiveWindow());
  form->SetCaption("Plugin Properties");
  form->Edit1->SetText(SlotText(slot1));
  form->Edit2->SetText(SlotText(slot2));
  form->lab1->SetCaption(title);
  const std::vector<TEdit*> fields{form->Edit1, form->Edit2};
  return Run(std::move(form), {slot1, slot2}, fields);
}

std::int32_t EditProperties4(const std::array<char**, 4>& slots,
                             const std::array<std::string, 3>& titles) {
  auto form = std::make_unique<TEditForm4>(GetActiveWindow());
  form->SetCaption("Plugin Properties");
  const std::vector<TEdit*> fields{form->Edit1, form->Edit2, form->Edit3, form->Edit4};
  // Slot 1 is the rectangle, which keeps its fixed label; titles therefore start at the second
  // field, so titles[0] names slots[1].
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i]->SetText(SlotText(slots[i]));
  form->lab1->SetCaption(titles[0]);
  form->lab2->SetCaption(titles[1]);
  form->lab3->SetCaption(titles[2]);
  return Run(std::move(form), {slots.begin(), slots.end()}, fields);
}

}  // namespace liveqr
