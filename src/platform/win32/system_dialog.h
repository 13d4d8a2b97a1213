// Dialog windows of the system's own controls: a fixed-size window with a
// dialog frame, a caption and a close box, owned by another window and
// centred on the screen, holding static labels, edit fields and push
// buttons in the dialog font (MS Sans Serif of height -11). Tab moves along
// the controls, Enter presses the default button and Esc the button with
// the id IDCANCEL, as in every dialog of the system.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/win32/windows_api.h"

namespace liveqr {

class TSystemDialog {
 public:
  // A hidden dialog whose client area is clientWidth x clientHeight.
  TSystemDialog(::HWND owner, const std::string& caption, int clientWidth, int clientHeight);
  ~TSystemDialog();
  TSystemDialog(const TSystemDialog&) = delete;
  TSystemDialog& operator=(const TSystemDialog&) = delete;

  ::HWND Handle() const { return FWindow; }

  // Controls at (x, y) of the client area, in tab order. A label's "&"
  // marks its access key, which focuses the control after it.
  ::HWND AddLabel(const std::string& text, int x, int y, int width, int height);
  ::HWND AddEdit(int id, const std::string& text, int x, int y, int width, int height);
  ::HWND AddButton(int id, const std::string& text, int x, int y, int width, int height,
                   bool isDefault);

  std::string ControlText(int id) const;

  // Called for each button the user presses (IDCANCEL also for Esc and the
  // close box); answering true ends the modal loop with that id.
  using TCommandHandler = std::function<bool(int id)>;
  void SetCommandHandler(TCommandHandler handler) { FOnCommand = std::move(handler); }

  // Centres the dialog on the screen, shows it with the owner disabled and
  // runs the system's message loop until the handler ends it or the window
  // goes; gives the id that ended it (IDCANCEL when the window went).
  int ShowModal();

 private:
  static LRESULT CALLBACK Procedure(::HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  ::HWND AddControl(const char* className, DWORD style, DWORD exStyle, int id,
                    const std::string& text, int x, int y, int width, int height);
  void Command(int id);

  ::HWND FOwner = nullptr;
  ::HWND FWindow = nullptr;
  ::HFONT FFont = nullptr;
  TCommandHandler FOnCommand;
  bool FDone = false;
  int FResult = IDCANCEL;
};

}  // namespace liveqr
