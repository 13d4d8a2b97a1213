// The framework's simple message dialogs, owned by the active window.
#pragma once

#include <string>

namespace liveqr {

// A message box with the text and an OK button; returns when it is closed.
void ShowMessage(const std::string& text);

}  // namespace liveqr
