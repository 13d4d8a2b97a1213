// The scripted user's inputs on the stand-in screen: the words a script
// queues for a modal form reach it as WM_SCRIPTED_INPUT, and each form
// takes those it understands (dialog_form.h lists a dialog's). On Windows
// the forms are the system's windows, which the test host works as a person
// would, and no words reach a form (ui/win32/scripted_input.cpp).
#include <cctype>

#include "platform/base/same_text.h"
#include "platform/ui/dialog_form.h"

namespace liveqr {
namespace {

struct TKeyName {
  const char* name;
  std::uint32_t key;
};
constexpr TKeyName kKeys[] = {{"Tab", VK_TAB},        {"Enter", VK_RETURN},  {"Esc", VK_ESCAPE},
                              {"Backspace", VK_BACK}, {"Delete", VK_DELETE}, {"Home", VK_HOME},
                              {"End", VK_END},        {"Left", VK_LEFT},     {"Right", VK_RIGHT}};

}  // namespace

bool TCustomForm::UserInput(const std::vector<std::string>& words, std::string* reason) {
  if (words.size() == 1 && words[0] == "ok") {
    SetModalResult(mrOk);
    return true;
  }
  if (words.size() == 1 && words[0] == "cancel") {
    SetModalResult(mrCancel);
    return true;
  }
  if (reason != nullptr) *reason = "the form takes ok or cancel";
  return false;
}

TButton* TDialogForm::FindButton(bool cancel) const {
  TButton* captioned = nullptr;
  for (TComponent* component : Components()) {
    auto* button = dynamic_cast<TButton*>(component);
    if (button == nullptr || !button->GetVisible()) continue;
    if (cancel ? button->GetCancel() : button->GetDefault()) return button;
    if (StripAccel(button->GetCaption()) == (cancel ? "Cancel" : "OK")) captioned = button;
  }
  return captioned;
}

bool TDialogForm::PressKeyName(const std::string& name, std::string* reason) {
  std::string rest = name;
  TShiftState shift = 0;
  bool alt = false;
  while (true) {
    if (rest.size() > 6 && SameText(rest.substr(0, 6), "Shift+")) {
      shift |= ssShift;
      rest.erase(0, 6);
    } else if (rest.size() > 4 && SameText(rest.substr(0, 4), "Alt+")) {
      alt = true;
      rest.erase(0, 4);
    } else {
      break;
    }
  }
  if (alt && rest.size() == 1) {
    // The access key of a label focuses its control; of a button, presses it.
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    for (TComponent* component : Components()) {
      if (auto* label = dynamic_cast<TLabel*>(component)) {
        const char key = static_cast<char>(
            std::toupper(static_cast<unsigned char>(AccelKey(label->GetCaption()))));
        auto* target = dynamic_cast<TDialogControl*>(label->GetFocusControl());
        if (key == wanted && target != nullptr) {
          SetActiveControl(target, true);
          return true;
        }
      }
      if (auto* button = dynamic_cast<TButton*>(component)) {
        const char key = static_cast<char>(
            std::toupper(static_cast<unsigned char>(AccelKey(button->GetCaption()))));
        if (key == wanted) {
          button->Click();
          return true;
        }
      }
    }
    *reason = "no control of the dialog has the access key " + rest;
    return false;
  }
  for (const TKeyName& key : kKeys) {
    if (!alt && SameText(rest, key.name)) {
      DialogKey(key.key, shift);
      return true;
    }
  }
  *reason =
      "key takes Tab, Shift+Tab, Enter, Esc, Backspace, Delete, Home, End, Left, Right or "
      "Alt+LETTER, not " +
      name;
  return false;
}

bool TDialogForm::UserInput(const std::vector<std::string>& words, std::string* reason) {
  std::string ignored;
  if (reason == nullptr) reason = &ignored;
  const std::string verb = words.empty() ? std::string() : words[0];
  const std::size_t count = words.size();
  if ((verb == "ok" || verb == "cancel") && count == 1) {
    TButton* button = FindButton(verb == "cancel");
    if (button == nullptr) {
      *reason = "the dialog has no " + std::string(verb == "ok" ? "OK" : "Cancel") + " button";
      return false;
    }
    button->Click();
    return true;
  }
  if ((verb == "esc" || verb == "enter" || verb == "tab") && count == 1) {
    DialogKey(verb == "esc" ? VK_ESCAPE : verb == "enter" ? VK_RETURN : VK_TAB, 0);
    return true;
  }
  if (verb == "key" && count == 2) return PressKeyName(words[1], reason);
  if (verb == "close" && count == 1) {
    SendMessage(GetHandle(), WM_CLOSE, 0, 0);
    return true;
  }
  if (verb == "expect" && count == 3) {
    TComponent* target = FindComponent(words[1]);
    std::string text;
    if (auto* edit = dynamic_cast<TEdit*>(target)) {
      text = edit->GetText();
    } else if (auto* label = dynamic_cast<TLabel*>(target)) {
      text = label->GetCaption();
    } else if (auto* button = dynamic_cast<TButton*>(target)) {
      text = button->GetCaption();
    } else if (auto* graphic = dynamic_cast<TGraphicControl*>(target)) {
      text = graphic->GetHint();  // a picture or a speed button: its tooltip
    } else if (SameText(words[1], "Caption")) {
      text = GetCaption();
    } else {
      *reason = "the dialog has no control named " + words[1];
      return false;
    }
    if (text == words[2]) return true;
    *reason = words[1] + " reads '" + text + "'";
    return false;
  }
  if ((verb == "type" && count == 3) || (verb == "click" && count == 2)) {
    TComponent* target = FindComponent(words[1]);
    if (target == nullptr) {
      *reason = "the dialog has no control named " + words[1];
      return false;
    }
    if (verb == "type") {
      auto* control = dynamic_cast<TDialogControl*>(target);
      if (control == nullptr || !control->GetTabStop()) {
        *reason = words[1] + " takes no typing";
        return false;
      }
      if (control == FActiveControl) {
        control->DoEnter(true);  // selected again, as Tab away and back would
      } else {
        SetActiveControl(control, true);
      }
      for (const char c : words[2]) {
        if (!control->KeyPress(c)) {
          *reason =
              words[1] + " takes no character " + std::to_string(static_cast<unsigned char>(c));
          return false;
        }
      }
      return true;
    }
    // A click: the button goes down and up at the control's centre, in the
    // window under it.
    HWND window = 0;
    std::int32_t x = 0, y = 0;
    if (auto* graphic = dynamic_cast<TGraphicControl*>(target)) {
      if (graphic->GetParent() == nullptr || !graphic->GetVisible()) {
        *reason = words[1] + " is not shown";
        return false;
      }
      window = graphic->GetParent()->GetHandle();
      x = graphic->GetLeft() + graphic->GetWidth() / 2;
      y = graphic->GetTop() + graphic->GetHeight() / 2;
    } else if (auto* control = dynamic_cast<TWinControl*>(target)) {
      window = control->GetHandle();
      x = control->GetWidth() / 2;
      y = control->GetHeight() / 2;
    } else {
      *reason = words[1] + " is no control";
      return false;
    }
    SendMessage(window, WM_LBUTTONDOWN, 0, MAKELPARAM(x, y));
    if (IsWindow(window)) SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    return true;
  }
  *reason =
      "the dialog takes ok, cancel, esc, enter, tab, key K, close, type NAME TEXT, click NAME or "
      "expect NAME TEXT";
  return false;
}

}  // namespace liveqr
