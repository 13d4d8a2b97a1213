// A dialog of named settings for the Windows build: one label and one edit
// field per row, OK (the default button) and Cancel, in the system's own
// controls. The user's texts are handed back only on OK, each row whose text
// changed through apply; when apply refuses a text (by raising an exception)
// the dialog says why in a message box, selects that field and stays open.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/os/window_system.h"

namespace liveqr {

struct TSettingsDialogRow {
  std::string Name;
  std::string Value;
};
using TSettingsDialogApply = std::function<void(const std::string& name, const std::string& text)>;

// Shows the dialog modally, owned by owner's top-level window (by the active
// window when owner is 0); true when the user confirmed and every changed
// text was taken.
bool RunSettingsDialog(HWND owner, const std::string& caption,
                       const std::vector<TSettingsDialogRow>& rows,
                       const TSettingsDialogApply& apply);

}  // namespace liveqr
