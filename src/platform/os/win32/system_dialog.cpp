#include "platform/os/win32/system_dialog.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/base/exceptions.h"

#include "platform/base/win32/fault_refusal.h"
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace liveqr {
namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_CLIPCHILDREN;
constexpr DWORD kDialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

HINSTANCE ThisModule() {
  return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

// The dialog classes are the system's dialog window (its keyboard handling
// and default button) with a procedure of ours; they go with the module, as a
// class whose procedure was unloaded must not stay registered.
struct TDialogClasses {
  std::vector<std::string> names;
  ~TDialogClasses() {
    for (const std::string& name : names) ::UnregisterClassA(name.c_str(), ThisModule());
  }
};

bool RegisterDialogClass(const std::string& name, WNDPROC procedure) {
  static TDialogClasses classes;
  if (std::find(classes.names.begin(), classes.names.end(), name) != classes.names.end()) {
    return true;
  }
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS | CS_SAVEBITS;
  wc.lpfnWndProc = procedure;
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hInstance = ThisModule();
  wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = name.c_str();
  if (FailsOnPurpose({"RegisterClassEx (dialog)", TFaultKind::Window})) return false;
  if (::RegisterClassExA(&wc) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
  classes.names.push_back(name);
  return true;
}

}  // namespace

TSystemDialog::TSystemDialog(::HWND owner, const std::string& caption, int clientWidth,
                             int clientHeight, const std::string& name)
    : FName(name), FOwner(owner) {
  const std::string className = "LiveQRDialog";
  if (!RegisterDialogClass(className, &Procedure)) return;
  RECT frame{0, 0, clientWidth, clientHeight};
  ::AdjustWindowRectEx(&frame, kDialogStyle, FALSE, kDialogExStyle);
  if (FailsOnPurpose({"CreateWindowEx (dialog)", TFaultKind::Window})) return;
  FWindow = ::CreateWindowExA(kDialogExStyle, className.c_str(), caption.c_str(), kDialogStyle, 0,
                              0, frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                              ThisModule(), this);
  FFont = FailsOnPurpose({"CreateFont (dialog)", TFaultKind::Font})
              ? nullptr
              : ::CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_SWISS, "MS Sans Serif");
  if (FWindow != nullptr) {
    ::SendMessageA(FWindow, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), 0);
    ::SetPropA(FWindow, "LiveQR.Name", reinterpret_cast<HANDLE>(&FName));
  }
}

SIZE TSystemDialog::FrameSize() {
  RECT frame{0, 0, 0, 0};
  ::AdjustWindowRectEx(&frame, kDialogStyle, FALSE, kDialogExStyle);
  return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

TSystemDialog::~TSystemDialog() {
  if (FWindow != nullptr && ::IsWindow(FWindow)) {
    ::SetWindowLongPtrA(FWindow, GWLP_USERDATA, 0);
    ::RemovePropA(FWindow, "LiveQR.Name");
    ::DestroyWindow(FWindow);
  }
  if (FFont != nullptr) ::DeleteObject(FFont);
  if (FBackground != nullptr) ::DeleteObject(FBackground);
}

void TSystemDialog::SetBackground(COLORREF colour) {
  if (FBackground != nullptr) ::DeleteObject(FBackground);
  FBackground = FailsOnPurpose({"CreateSolidBrush (dialog)", TFaultKind::Bitmap})
                    ? nullptr
                    : ::CreateSolidBrush(colour);
}

::HWND TSystemDialog::AddControl(const char* className, DWORD style, DWORD exStyle, int id,
                                 const std::string& text, int x, int y, int width, int height) {
  if (FWindow == nullptr) return nullptr;
  const ::HWND control =
      FailsOnPurpose({"CreateWindowEx (control)", TFaultKind::Window})
          ? nullptr
          : ::CreateWindowExA(exStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y,
                              width, height, FWindow,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(),
                              nullptr);
  if (control == nullptr) {
    FIncomplete = true;
    return nullptr;
  }
  ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(FFont), 0);
  return control;
}

::HWND TSystemDialog::AddLabel(const std::string& text, int x, int y, int width, int height) {
  return AddControl("STATIC", SS_LEFT, 0, -1, text, x, y, width, height);
}

::HWND TSystemDialog::AddEdit(int id, const std::string& text, int x, int y, int width,
                              int height) {
  return AddControl("EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, id, text, x, y, width,
                    height);
}

::HWND TSystemDialog::AddButton(int id, const std::string& text, int x, int y, int width,
                                int height, bool isDefault) {
  const ::HWND button =
      AddControl("BUTTON", WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0, id, text,
                 x, y, width, height);
  if (isDefault && button != nullptr) ::SendMessageA(FWindow, DM_SETDEFID, id, 0);
  return button;
}

std::string TSystemDialog::ControlText(int id) const {
  const ::HWND control = ::GetDlgItem(FWindow, id);
  if (control == nullptr) return std::string();
  std::vector<char> text(static_cast<std::size_t>(::GetWindowTextLengthA(control)) + 1);
  const int length = ::GetWindowTextA(control, text.data(), static_cast<int>(text.size()));
  return std::string(text.data(), static_cast<std::size_t>(std::max(0, length)));
}

void TSystemDialog::Command(int id) {
  if (FDone) return;
  bool ends = true;
  // A press runs inside the system's window procedure, whose frames no
  // exception may cross: an error is shown as the framework shows errors,
  // and the dialog ends as cancelled.
  try {
    ends = !FOnCommand || FOnCommand(id);
  } catch (const std::exception& e) {
    if (dynamic_cast<const EAbort*>(&e) == nullptr) ShowErrorBox(FWindow, e.what());
    id = IDCANCEL;
  }
  if (ends) {
    FDone = true;
    FResult = id;
  }
}

LRESULT CALLBACK TSystemDialog::Procedure(::HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* dialog = reinterpret_cast<TSystemDialog*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
  if (dialog != nullptr) {
    switch (message) {
      case WM_COMMAND:
        // Buttons send BN_CLICKED (0); Enter and Esc come as commands of
        // their own from the dialog manager, with a notification code 0 too.
        if (HIWORD(wParam) == BN_CLICKED) dialog->Command(LOWORD(wParam));
        if (HIWORD(wParam) == EN_KILLFOCUS && dialog->FOnFieldLeft && !dialog->FDone) {
          dialog->FOnFieldLeft(LOWORD(wParam));
        }
        return 0;
      case WM_CLOSE:
        dialog->Command(kCloseBox);
        return 0;
      case WM_ERASEBKGND: {
        RECT client{};
        ::GetClientRect(window, &client);
        const auto dc = reinterpret_cast<::HDC>(wParam);
        ::FillRect(dc, &client,
                   dialog->FBackground != nullptr ? dialog->FBackground
                                                  : ::GetSysColorBrush(COLOR_BTNFACE));
        if (dialog->FPainter) dialog->FPainter(dc);
        return 1;
      }
      case WM_CTLCOLORSTATIC: {
        ::HBRUSH brush =
            dialog->FStaticBrush ? dialog->FStaticBrush(reinterpret_cast<::HWND>(lParam)) : nullptr;
        if (brush == nullptr) brush = dialog->FBackground;
        if (brush == nullptr) break;
        LOGBRUSH logBrush{};
        ::GetObjectA(brush, sizeof logBrush, &logBrush);
        ::SetBkColor(reinterpret_cast<::HDC>(wParam), logBrush.lbColor);
        return reinterpret_cast<LRESULT>(brush);
      }
      default:
        break;
    }
  }
  return ::DefDlgProcA(window, message, wParam, lParam);
}

int TSystemDialog::ShowModal() {
  // A dialog the system could not make whole (a field or a button missing)
  // would take answers nobody can give: it does not open.
  if (FWindow == nullptr || FIncomplete) {
    ShowErrorBox(FOwner, "Cannot create the dialog's windows");
    return IDCANCEL;
  }
  // Centred on the screen's work area.
  RECT bounds{};
  ::GetWindowRect(FWindow, &bounds);
  RECT work{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  ::SetWindowPos(FWindow, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE);
  const bool ownerWasEnabled = FOwner != nullptr && ::IsWindowEnabled(FOwner);
  if (ownerWasEnabled) ::EnableWindow(FOwner, FALSE);
  ::ShowWindow(FWindow, SW_SHOW);
  // The first tab stop takes the focus, its text selected.
  if (const ::HWND first = ::GetNextDlgTabItem(FWindow, nullptr, FALSE)) {
    ::SetFocus(first);
    ::SendMessageA(first, EM_SETSEL, 0, -1);
  }
  ::UpdateWindow(FWindow);
  FDone = false;
  MSG msg;
  while (!FDone && ::IsWindow(FWindow)) {
    const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));  // for the owner's own loop
      break;
    }
    if (got < 0) break;
    if (::IsDialogMessageA(FWindow, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageA(&msg);
  }
  // The owner comes back before the dialog goes, so that it takes the
  // activation and not some other program's window.
  if (ownerWasEnabled) ::EnableWindow(FOwner, TRUE);
  if (::IsWindow(FWindow)) ::ShowWindow(FWindow, SW_HIDE);
  if (FOwner != nullptr) ::SetActiveWindow(FOwner);
  return FDone ? FResult : IDCANCEL;
}

}  // namespace liveqr
