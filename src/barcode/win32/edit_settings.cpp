// The settings editor on Windows: its rows become the system's own edit
// fields in a dialog window.
#include <string>
#include <vector>

#include "barcode/settings_editor.h"
#include "platform/ui/win32/settings_dialog.h"

namespace liveqr {

bool TBarcodeSettingsEditor::Confirm(HWND owner) {
  std::vector<TSettingsDialogRow> rows;
  for (const TRow& row : Rows()) {
    rows.push_back(TSettingsDialogRow{row.Name, row.Value});
  }
  return RunSettingsDialog(
      owner, GetCaption(), rows,
      [&](const std::string& name, const std::string& text) { SetValue(name, text); });
}

}  // namespace liveqr
