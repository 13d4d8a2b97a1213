// The messages this window system hands to a window's procedure (those of
// window_system.h and the application's own); the rest is the system's
// business.
#pragma once

#include <cstdint>

namespace liveqr {

bool IsWindowSystemMessage(std::uint32_t message);

}  // namespace liveqr
