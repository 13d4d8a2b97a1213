// The About box: the product's banner, name, version and maker on white,
// the maker's line on a silver strip, and an OK button. It reads nothing of
// the plug-in's state and changes nothing.
#pragma once

#include <string>

#include "platform/ui/dialog_form.h"

namespace liveqr {

class TAboutFrm : public TDialogForm {
 public:
  explicit TAboutFrm(HWND ownerWindow);
  std::string ClassName() const override { return "TAboutFrm"; }

  TImage* Image1;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label7;
  TShape* Shape1;
  TLabel* Label4;
  TLabel* Label5;
  TButton* Button1;

  // Closes the dialog.
  void Button1Click();
};

// The banner, 298 x 75: a QR Code symbol of the web address beside the
// product's name.
TPicture AboutBanner();

// Shows the About box modally, owned by the active window, until its OK
// button or its close box ends it.
void ShowAbout();

}  // namespace liveqr
