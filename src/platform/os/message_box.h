// Message boxes: a modal box with a text, a caption and buttons, owned by a
// window (0: the desktop). Returns the button the user pressed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/os/system_api.h"
#include "platform/os/window_system.h"

namespace liveqr {

constexpr std::uint32_t MB_OK = 0x00000000;
constexpr std::uint32_t MB_ICONERROR = 0x00000010;
constexpr std::uint32_t MB_ICONWARNING = 0x00000030;
constexpr std::uint32_t MB_ICONINFORMATION = 0x00000040;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

LIVEQR_SYSTEM_API int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                                 std::uint32_t type);

}  // namespace liveqr
