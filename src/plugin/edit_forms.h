// The action property dialogs: the parameter slots of one action as edit
// fields, a button that lets the host pick the rectangle, OK and Cancel.
//
//   TEditForm1  the rectangle only (the clipboard actions)
//   TEditForm2  the rectangle and one titled field (create, value, colour)
//   TEditForm4  the rectangle and three titled fields in a panel (the saves)
//
// Each edit routine shows its dialog modally, owned by the active window,
// fills the fields from the slots (null reads as empty) and, on OK only,
// writes every field back into its slot with SetHostString in field order:
// the texts as typed, fresh blocks even where nothing changed. The result is
// 1 for OK, else 0; the dialog is gone when the routine returns.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/dialog_form.h"

namespace liveqr {

// What the three dialogs share: the rectangle field, its picker, the
// picture and the note under it, and the two buttons (at the tops given).
class TEditFormBase : public TDialogForm {
 public:
  std::string ClassName() const override { return "TEditFormBase"; }

  TLabel* Label1;
  TEdit* Edit1;
  TSpeedButton* SpeedButton1;
  TImage* Image1;
  TLabel* Label2;
  TButton* OKBtn;
  TButton* CancelBtn;

  // The object picker: the host's interface request 8 with Edit1's text;
  // when the host answers true, its answer replaces Edit1's text. Nothing
  // happens without interface access.
  void SpeedButton1Click();

 protected:
  TEditFormBase(HWND ownerWindow, std::int32_t clientHeight, std::int32_t okTop,
                std::int32_t cancelTop);
};

class TEditForm1 : public TEditFormBase {
 public:
  explicit TEditForm1(HWND ownerWindow);
  std::string ClassName() const override { return "TEditForm1"; }
};

class TEditForm2 : public TEditFormBase {
 public:
  explicit TEditForm2(HWND ownerWindow);
  std::string ClassName() const override { return "TEditForm2"; }
  TLabel* lab1;
  TEdit* Edit2;
};

class TEditForm4 : public TEditFormBase {
 public:
  explicit TEditForm4(HWND ownerWindow);
  std::string ClassName() const override { return "TEditForm4"; }
  TPanel* Panel1;
  TLabel* lab1;
  TEdit* Edit2;
  TLabel* lab2;
  TEdit* Edit3;
  TLabel* lab3;
  TEdit* Edit4;
};

// The edit routines; slots are the addresses of the action's parameter slots.
std::int32_t EditProperties1(char** slot1);
std::int32_t EditProperties2(char** slot1, char** slot2, const std::string& title);
std::int32_t EditProperties4(const std::array<char**, 4>& slots,
                             const std::array<std::string, 3>& titles);

}  // namespace liveqr
