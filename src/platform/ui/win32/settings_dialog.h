// A dialog of named settings for the Windows build: one label and one edit
// field per row, OK (the default button) and Cancel, in the system's own
// controls. A field the user leaves goes through apply, and shows the value
// as the setting then reads it ("H" becomes "QrEccLevelH"); a text apply
// refuses stays as typed. On OK each row whose text reads otherwise than the
// value apply last gave goes through apply; when apply refuses a text (by
// raising an exception) the dialog says why in a message box, selects that
// field and stays open. Whatever apply changed is the caller's to keep (on
// OK) or drop.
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
// Takes the row's text and gives the row's value as it reads now.
using TSettingsDialogApply =
    std::function<std::string(const std::string& name, const std::string& text)>;

// Shows the dialog modally, owned by owner's top-level window (by the active
// window when owner is 0); true when the user confirmed and every changed
// text was taken.
bool RunSettingsDialog(HWND owner, const std::string& caption,
                       const std::vector<TSettingsDialogRow>& rows,
                       const TSettingsDialogApply& apply);

}  // namespace liveqr
