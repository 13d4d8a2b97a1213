// The Windows back end's question at each fallible call of the system: a
// call the fault plan fails is not made, and the system's last error is the
// plan's, as the real call leaves it (platform/base/fault_injection.h).
#pragma once

#include <cstdint>

#include "platform/base/fault_injection.h"

#include "platform/base/win32/windows_api.h"

namespace liveqr {

inline bool FailsOnPurpose(const TFaultSite& site) {
  const std::uint32_t error = InjectedFault(site);
  if (error != 0) ::SetLastError(error);
  return error != 0;
}

}  // namespace liveqr
