// The stand-in's call sites ask the process's fault plan directly: it lives
// in this library (platform/os/fault_injection.h).
#pragma once

#include <cstdint>

#include "platform/base/fault_injection.h"
#include "platform/os/fault_injection.h"

namespace liveqr {

// The error the call at site is to fail with, or 0 to make it.
inline std::uint32_t SystemFault(const TFaultSite& site) {
#ifdef LIVEQR_FAULT_INJECTION
  return DecideFault(site);
#else
  (void)site;
  return 0;
#endif
}

}  // namespace liveqr
