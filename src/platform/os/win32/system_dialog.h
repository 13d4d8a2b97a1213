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

#include "platform/base/win32/windows_api.h"

namespace liveqr {

// A message box with an error, as the framework shows errors: the scripted
// user's when a test host plays one.
void ShowErrorBox(::HWND owner, const std::string& text);

class TSystemDialog {
 public:
  // A hidden dialog whose client area is clientWidth x clientHeight. The
  // name (a form's class name, say) goes with the window as its property
  // "LiveQR.Name", a std::string, for whoever plays the user.
  TSystemDialog(::HWND owner, const std::string& caption, int clientWidth, int clientHeight,
                const std::string& name);
  ~TSystemDialog();
  TSystemDialog(const TSystemDialog&) = delete;
  TSystemDialog& operator=(const TSystemDialog&) = delete;

  ::HWND Handle() const { return FWindow; }

  // What the frame, the caption and the borders of a dialog add to its
  // client area, in pixels each way, from the system's metrics now.
  static SIZE FrameSize();

  // Controls at (x, y) of the client area, in tab order. A label's "&"
  // marks its access key, which focuses the control after it.
  ::HWND AddLabel(const std::string& text, int x, int y, int width, int height);
  ::HWND AddEdit(int id, const std::string& text, int x, int y, int width, int height);
  ::HWND AddButton(int id, const std::string& text, int x, int y, int width, int height,
                   bool isDefault);
  // Any control of the system: a class and its styles besides WS_CHILD | WS_VISIBLE.
  ::HWND AddControl(const char* className, DWORD style, DWORD exStyle, int id,
                    const std::string& text, int x, int y, int width, int height);
  ::HFONT Font() const { return FFont; }

  // The client area's background (COLOR_BTNFACE unless set) and what is
  // painted over it, under the controls.
  void SetBackground(COLORREF colour);
  void SetPainter(std::function<void(::HDC)> painter) { FPainter = std::move(painter); }
  // The brush a static control stands on (null: the background).
  void SetStaticBrush(std::function<::HBRUSH(::HWND)> brush) { FStaticBrush = std::move(brush); }

  std::string ControlText(int id) const;

  // The id the close box sends.
  static constexpr int kCloseBox = -2;
  // Called for each button the user presses, with IDCANCEL for Esc and
  // kCloseBox for the close box; answering true ends the modal loop with
  // that id. Without a handler every button, Esc and the close box end it.
  using TCommandHandler = std::function<bool(int id)>;
  void SetCommandHandler(TCommandHandler handler) { FOnCommand = std::move(handler); }
  // Called with the field's id when the focus leaves an edit field.
  void SetFieldLeftHandler(std::function<void(int id)> handler) {
    FOnFieldLeft = std::move(handler);
  }

  // Centres the dialog on the screen, shows it with the owner disabled and
  // runs the system's message loop until the handler ends it or the window
  // goes; gives the id that ended it (IDCANCEL when the window went). A
  // dialog whose window or one of whose controls the system refused shows
  // the message box "Cannot create the dialog's windows" instead and gives
  // IDCANCEL; so does a press whose handler raised, after a box with its
  // message.
  int ShowModal();

 private:
  static LRESULT CALLBACK Procedure(::HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Command(int id);

  std::string FName;
  ::HWND FOwner = nullptr;
  ::HWND FWindow = nullptr;
  ::HFONT FFont = nullptr;
  ::HBRUSH FBackground = nullptr;  // null: the system's button face
  std::function<void(::HDC)> FPainter;
  std::function<::HBRUSH(::HWND)> FStaticBrush;
  TCommandHandler FOnCommand;
  std::function<void(int id)> FOnFieldLeft;
  bool FIncomplete = false;  // a control the system refused
  bool FDone = false;
  int FResult = IDCANCEL;
};

}  // namespace liveqr
