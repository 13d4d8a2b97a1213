// Dialogs of the framework as windows of the system: each label, edit
// field, push button and speed button of a TDialogForm becomes the system's
// own control at its place, pictures and shapes are painted on the dialog
// under them, and the system's message loop runs until a button sets the
// form's modal result or the close box closes it. The form's controls keep
// the texts the user typed, so that whoever showed the form reads them as
// on any other screen.
#pragma once

#include "platform/ui/dialog_form.h"

namespace liveqr {

TModalResult ShowDialogInSystemWindow(TDialogForm& form);

}  // namespace liveqr
