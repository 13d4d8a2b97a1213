// The settings editor on the stand-in screen: the form paints its rows
// itself, and the scripted user edits them with "set NAME VALUE".
#include "barcode/settings_editor.h"

namespace liveqr {

bool TBarcodeSettingsEditor::Confirm(HWND owner) {
  (void)owner;
  return ShowModal() == mrOk;
}

bool TBarcodeSettingsEditor::UserInput(const std::vector<std::string>& words, std::string* reason) {
  if (!words.empty() && words[0] == "set") {
    if (words.size() != 3) {
      if (reason != nullptr) *reason = "set takes a setting's name and its value";
      return false;
    }
    try {
      SetValue(words[1], words[2]);
    } catch (const std::exception& e) {
      if (reason != nullptr) *reason = e.what();
      return false;
    }
    return true;
  }
  return TForm::UserInput(words, reason);
}

}  // namespace liveqr
