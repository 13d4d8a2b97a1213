// The settings editor on the stand-in screen: the form paints its rows itself.
#include "barcode/settings_editor.h"

namespace liveqr {

bool TBarcodeSettingsEditor::Confirm(HWND owner) {
  (void)owner;
  return ShowModal() == mrOk;
}

}  // namespace liveqr
