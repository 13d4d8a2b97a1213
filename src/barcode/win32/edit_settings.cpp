// The settings editor on Windows: its rows become the system's own edit
// fields in a dialog window.
#include <string>
#include <vector>

#include "barcode/settings_editor.h"
#include "platform/base/same_text.h"
#include "platform/ui/win32/settings_dialog.h"

namespace liveqr {

bool TBarcodeSettingsEditor::Confirm(HWND owner) {
  std::vector<TSettingsDialogRow> rows;
  for (const TRow& row : Rows()) {
    rows.push_back(TSettingsDialogRow{row.Name, row.Value});
  }
  return RunSettingsDialog(owner, GetCaption(), rows,
                           [&](const std::string& name, const std::string& text) {
                             SetValue(name, text);
                             for (const TRow& row : Rows()) {
                               if (SameText(row.Name, name)) return row.Value;
                             }
                             return text;
                           });
}

// A person, or the test host's dialog player, types into the dialog's
// fields: no scripted words reach the form.
bool TBarcodeSettingsEditor::UserInput(const std::vector<std::string>&, std::string*) {
  return false;
}

}  // namespace liveqr
