// A dialog on the stand-in screen: the form paints itself into its window,
// centred on the screen above its owner, and the window system's modal loop
// runs it.
#include "platform/ui/dialog_form.h"

namespace liveqr {

TModalResult TDialogForm::ShowModal() {
  TRect screen;
  liveqr::GetClientRect(HWND_DESKTOP, &screen);
  SetBounds((screen.Right - GetWidth()) / 2, (screen.Bottom - GetHeight()) / 2, GetWidth(),
            GetHeight());
  SetWindowOwner(GetHandle(), FOwnerWindow);
  if (FActiveControl == nullptr) {
    const std::vector<TDialogControl*> stops = TabOrder();
    if (!stops.empty()) SetActiveControl(stops.front(), true);
  }
  return TForm::ShowModal();
}

}  // namespace liveqr
