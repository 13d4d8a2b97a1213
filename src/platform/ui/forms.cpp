#include "platform/ui/forms.h"

namespace liveqr {

TCustomForm::TCustomForm(TComponent* owner) : TCustomControl(owner) {
  SetVisible(false);
}

TModalResult TCustomForm::ShowModal() {
  // Also lowers FModalDone; a result left from an earlier showing would otherwise end the loop at
  // once.
  SetModalResult(mrNone);
  const HWND previous = GetActiveWindow();
  const HWND window = GetHandle();
  Show();
  SetActiveWindow(window);
  UpdateWindow(window);
  RunModalLoop(window, &FModalDone);
  Hide();
  SetActiveWindow(previous);
  if (FModalResult == mrNone) SetModalResult(mrCancel);
  return FModalResult;
}

void TCustomForm::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_CLOSE:
      // A result already chosen is kept, and the message stops here instead of reaching the base
      // class.
      if (FModalResult == mrNone) SetModalResult(mrCancel);
      return;
    case WM_SCRIPTED_INPUT: {
      const auto* words = reinterpret_cast<const std::vector<std::string>*>(message.LParam);
      auto* reason = reinterpret_cast<std::string*>(message.WParam);
      message.Result = words != nullptr && UserInput(*words, reason) ? 1 : 0;
      // The input may have cost the form its window, and GetHandle is called only while one
      // exists.
      if (message.Result == 1 && HandleAllocated()) UpdateWindow(GetHandle());
      return;
    }
    default:
      TCustomControl::WndProc(message);
  }
}

}  // namespace liveqr
