// Forms: borderless windows that hold controls. A form without a parent
// window stands on the desktop; with one (SetParentWindow) it is embedded as
// a child of that window, which may belong to another program. ShowModal runs
// the form as a modal dialog owned by the active window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/controls.h"

namespace liveqr {

// Modal results, with the framework's values.
using TModalResult = std::int32_t;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;

class TCustomForm : public TCustomControl {
 public:
  explicit TCustomForm(TComponent* owner);
  std::string ClassName() const override { return "TCustomForm"; }

  const std::string& GetCaption() const { return FCaption; }
  void SetCaption(const std::string& value) { FCaption = value; }

  TModalResult GetModalResult() const { return FModalResult; }
  // A modal form closes when its modal result is set to anything but mrNone.
  void SetModalResult(TModalResult value) {
    FModalResult = value;
    FModalDone = value != mrNone;
  }
  // Shows the form, runs the modal loop until a modal result is set (closing
  // the form's window gives mrCancel) and hides it again; gives the result.
  TModalResult ShowModal();

 protected:
  void WndProc(TMessage& message) override;
  bool CanStandAlone() const override { return true; }
  // One input of the user of a modal form as words ({"ok"}, {"set", ...}).
  // The default takes "ok" and "cancel"; anything else is refused with the
  // reason in *reason.
  virtual bool UserInput(const std::vector<std::string>& words, std::string* reason);

 private:
  std::string FCaption;
  TModalResult FModalResult = mrNone;
  bool FModalDone = false;
};

class TForm : public TCustomForm {
 public:
  explicit TForm(TComponent* owner) : TCustomForm(owner) {}
  std::string ClassName() const override { return "TForm"; }
};

}  // namespace liveqr
