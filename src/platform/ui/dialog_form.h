// Dialog windows: a fixed-size form with a dialog frame, a caption bar with
// the close box, and a client area (ClientArea) that holds the dialog's
// controls. The dialog belongs to the window that was active when it was
// made (its owner) and stands centred on the screen when it is shown.
//
// The keyboard: Tab and Shift+Tab move the focus along the tab order (each
// container's windowed children by TabOrder, a container's children in its
// place), Enter presses the default button, Esc the cancel button, Alt with
// a label's access key focuses the label's FocusControl. The close box ends
// the modal loop with mrCancel.
//
// The scripted user's inputs (WM_SCRIPTED_INPUT) a dialog takes on the
// stand-in screen (ui/stand_in/scripted_input.cpp; on Windows the test host
// works the system's controls instead):
//   ok | cancel          presses the default | the cancel button (or the
//                        button captioned "OK" | "Cancel")
//   esc | enter | tab    the key
//   key K                a key: Tab, Shift+Tab, Enter, Esc, Backspace, Delete,
//                        Home, End, Left, Right, or Alt+LETTER
//   close                the close box
//   type NAME TEXT       focuses the control NAME as Tab does, then types TEXT
//   click NAME           clicks the control NAME (a button, a speed button)
//   expect NAME TEXT     refused unless the control NAME reads TEXT (a field
//                        its text, a label or button its caption, a speed
//                        button or image its tooltip; Caption: the dialog's
//                        caption): a check, which changes nothing
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/dialog_controls.h"
#include "platform/ui/forms.h"

namespace liveqr {

// The frame around the client area: the dialog border on each side and the
// caption bar (with the line under it) on top.
constexpr std::int32_t kDialogBorder = 3;
constexpr std::int32_t kDialogCaption = 23;

// One element of a dialog as its element list reports it: bounds relative
// to its parent's client area.
struct TDialogElement {
  std::string Name;
  std::string ClassName;
  std::string Parent;  // the parent's name; "" for the client area
  TRect Bounds;
  bool Visible = true;
};

class TDialogForm : public TForm {
 public:
  // ownerWindow: the window the dialog belongs to (0: none).
  TDialogForm(TComponent* owner, HWND ownerWindow);
  std::string ClassName() const override { return "TDialogForm"; }

  HWND GetOwnerWindow() const { return FOwnerWindow; }
  // Where the controls go: the area inside the frame.
  TDialogContainer& ClientArea() { return *FClient; }
  // Sizes the dialog so that its client area is width x height.
  void SetClientSize(std::int32_t width, std::int32_t height);
  std::int32_t GetClientWidth() const { return FClient->GetWidth(); }
  std::int32_t GetClientHeight() const { return FClient->GetHeight(); }

  TColor GetColor() const { return FClient->GetColor(); }
  void SetColor(TColor value) { FClient->SetColor(value); }

  // Centres the dialog on the screen, shows it and runs the modal loop: on
  // the stand-in screen painted by the form (ui/stand_in/dialog_modal.cpp),
  // on Windows as the system's dialog (ui/win32/dialog_window.cpp).
  TModalResult ShowModal();

  TDialogControl* GetActiveControl() const { return FActiveControl; }
  // Gives control the focus (null: nobody); byTab as when Tab moves it.
  void SetActiveControl(TDialogControl* control, bool byTab = false);
  // The tab stops in tab order.
  std::vector<TDialogControl*> TabOrder() const;
  // Moves the focus to the next (or previous) tab stop.
  void SelectNext(bool forward);
  // Handles a key as the dialog does (the focused control first).
  bool DialogKey(std::uint32_t key, TShiftState shift);

  // Every control the dialog owns, with bounds, in creation order.
  std::vector<TDialogElement> Elements() const;
  // The component the dialog owns with that name, null when none.
  TComponent* FindComponent(const std::string& name) const;

  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width,
                 std::int32_t height) override;

 protected:
  void Paint() override;
  void WndProc(TMessage& message) override;
  bool UserInput(const std::vector<std::string>& words, std::string* reason) override;

 private:
  TButton* FindButton(bool cancel) const;
  bool PressKeyName(const std::string& name, std::string* reason);
  // The close box's rectangle in the window.
  TRect CloseBox() const;

  HWND FOwnerWindow = 0;
  TDialogContainer* FClient = nullptr;  // owned through the owner chain
  TDialogControl* FActiveControl = nullptr;
};

}  // namespace liveqr
