/*
 * Builds a modal dialog with a label and an edit field per row and hands edited texts to the
 * caller's apply. Two handlers share the list of last accepted values, which decides what counts
 * as changed: leaving a field applies its text early and silently, while OK applies what still
 * differs and stops at the first refusal. Both are set before ShowModal, whose message loop runs
 * them.
 */
#include "platform/ui/win32/settings_dialog.h"

#include <exception>

#include "platform/os/message_box.h"
#include "platform/os/win32/system_dialog.h"

namespace liveqr {
namespace {

// Layout in pixels: a column of names, a column of fields, the buttons at the
// bottom right.
constexpr int kMargin = 8;
constexpr int kNameWidth = 168;
constexpr int kFieldWidth = 248;
constexpr int kFieldHeight = 21;
constexpr int kRowPitch = 24;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kFirstFieldId = 100;

::HWND OwnerOf(HWND owner) {
  // Plain HWND is an integer in this namespace, hence the cast; zero or a window that is gone
  // falls back to the active window.
  const ::HWND window = reinterpret_cast<::HWND>(static_cast<std::uintptr_t>(owner));
  if (owner != 0 && ::IsWindow(window)) return ::GetAncestor(window, GA_ROOT);
  return ::GetActiveWindow();
}

}  // namespace

bool RunSettingsDialog(HWND owner, const std::string& caption,
                       const std::vector<TSettingsDialogRow>& rows,
                       const TSettingsDialogApply& apply) {
  const int count = static_cast<int>(rows.size());
  const int listHeight = count * kRowPitch;
  // Three rows give a client area 440 wide and 8 + 72 + 8 + 25 + 8 = 121 high.
  const int width = kMargin + kNameWidth + kMargin + kFieldWidth + kMargin;
  const int height = kMargin + listHeight + kMargin + kButtonHeight + kMargin;
  TSystemDialog dialog(OwnerOf(owner), caption, width, height, "TBarcodeSettingsEditor");
  for (int i = 0; i < count; ++i) {
    const int y = kMargin + i * kRowPitch;
    // Each label stands just before its field, as a person reads them.
    dialog.AddLabel(rows[i].Name, kMargin, y + 4, kNameWidth, 13);
    dialog.AddEdit(kFirstFieldId + i, rows[i].Value, 2 * kMargin + kNameWidth, y, kFieldWidth,
                   kFieldHeight);
  }
  const int buttonsTop = kMargin + listHeight + kMargin;
  dialog.AddButton(IDOK, "OK", width - 2 * (kMargin + kButtonWidth), buttonsTop, kButtonWidth,
                   kButtonHeight, true);
  dialog.AddButton(IDCANCEL, "Cancel", width - kMargin - kButtonWidth, buttonsTop, kButtonWidth,
                   kButtonHeight, false);
  // Each row's value as the setting last took it: a field whose text reads
  // otherwise goes through apply.
  std::vector<std::string> taken;
  for (const TSettingsDialogRow& row : rows) taken.push_back(row.Value);
  dialog.SetFieldLeftHandler([&](int id) {
    const int i = id - kFirstFieldId;
    if (i < 0 || i >= count) return;
    const std::string text = dialog.ControlText(id);
    if (text == taken[i]) return;
    try {
      // If apply throws, taken[i] keeps its old value, so the text still differs and OK tries it
      // again.
      taken[i] = apply(rows[i].Name, text);
    } catch (const std::exception&) {
      return;  // OK says why
    }
    // Showing the accepted form makes field and taken[i] equal, so OK does not apply the row
    // twice.
    if (taken[i] != text) ::SetDlgItemTextA(dialog.Handle(), id, taken[i].c_str());
  });
  dialog.SetCommandHandler([&](int id) {
    // Cancel and the close box end the loop here without undoing values already applied.
    if (id != IDOK) return id == IDCANCEL || id == TSystemDialog::kCloseBox;
    for (int i = 0; i < count; ++i) {
      const std::string text = dialog.ControlText(kFirstFieldId + i);
      if (text == taken[i]) continue;
      try {
        taken[i] = apply(rows[i].Name, text);
      } catch (const std::exception& e) {
        const ::HWND field = ::GetDlgItem(dialog.Handle(), kFirstFieldId + i);
        MessageBox(static_cast<HWND>(reinterpret_cast<std::uintptr_t>(dialog.Handle())), e.what(),
                   caption, MB_OK | MB_ICONWARNING);
        ::SetFocus(field);
        ::SendMessageA(field, EM_SETSEL, 0, -1);
        // Rows accepted before this one stay applied; the next OK skips them unless their text
        // changed again.
        return false;
      }
    }
    return true;
  });
  return dialog.ShowModal() == IDOK;
}

}  // namespace liveqr
