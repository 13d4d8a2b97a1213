// A window of the system that goes while CreateWindowExA is still making it:
// its procedure destroys it on the first WM_SIZE, which the system sends
// before CreateWindowExA returns. The record of the window is deleted once,
// by the window, and the creation fails cleanly.
#include <gtest/gtest.h>

#include "platform/os/window_system.h"

namespace liveqr {
namespace {

std::intptr_t DestroyOnSize(HWND window, std::uint32_t message, std::uintptr_t, std::intptr_t,
                            void*) {
  if (message == WM_SIZE) liveqr::DestroyWindow(window);
  return 0;
}

TEST(WindowCreation, AWindowThatGoesWhileMadeFailsItsCreationOnce) {
  const std::size_t before = WindowCount();
  for (int attempt = 1; attempt <= 3; ++attempt) {
    SCOPED_TRACE("attempt " + std::to_string(attempt));
    EXPECT_EQ(CreateWindowStandIn(HWND_DESKTOP, "GoesWhileMade", TRect{0, 0, 40, 30},
                                  &DestroyOnSize, nullptr),
              0u);
    EXPECT_EQ(WindowCount(), before);
  }
  // The window system goes on making windows.
  const HWND window =
      CreateWindowStandIn(HWND_DESKTOP, "StaysWhileMade", TRect{0, 0, 40, 30}, nullptr, nullptr);
  ASSERT_NE(window, 0u);
  EXPECT_EQ(WindowCount(), before + 1);
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_EQ(WindowCount(), before);
}

}  // namespace
}  // namespace liveqr
