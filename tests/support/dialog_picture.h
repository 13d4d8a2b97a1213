// Pictures of modal dialogs as a user sees them: the dialog is shown with
// queued inputs, and the input "picture" takes a picture of it at that point.
#pragma once

#include <string>
#include <vector>

#include "platform/base/colour.h"
#include "platform/graphics/pixel_buffer.h"
#include "platform/os/test_hooks.h"

namespace liveqr::test {

inline TColor PixelAt(const TPixelBuffer& pixels, std::int32_t x, std::int32_t y) {
  const std::uint8_t* p = pixels.Row(y) + static_cast<std::size_t>(x) * 3;
  return RGB(p[2], p[1], p[0]);
}

// Queues the inputs (a {"picture"} among them where the picture is to be
// taken), shows the dialog modally and gives the picture, frame included.
// (A template: each form class shows itself its own way.)
template <typename Form>
TPixelBuffer DialogPicture(Form& dialog, const std::vector<std::vector<std::string>>& inputs) {
  struct Grab {
    static int Take(HWND window, const std::vector<std::string>& words, std::string*, void* to) {
      if (words.size() != 1 || words[0] != "picture") return 0;
      DispatchPendingPaints();
      *static_cast<TPixelBuffer*>(to) = CaptureWindow(window);
      return 1;
    }
  };
  TPixelBuffer picture;
  SetUserInputHook(&Grab::Take, &picture);
  for (const std::vector<std::string>& words : inputs) QueueUserInput(words);
  dialog.ShowModal();
  SetUserInputHook(nullptr, nullptr);
  return picture;
}

}  // namespace liveqr::test
