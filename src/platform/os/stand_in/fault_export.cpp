// The system library exports the process's fault plan by name, so that every
// module finds it (platform/base/posix/fault_injection.cpp).
#ifdef LIVEQR_FAULT_INJECTION

#include "platform/os/fault_injection.h"

extern "C" LIVEQR_SYSTEM_API std::uint32_t liveqr_fault_decide(const liveqr::TFaultSite* site) {
  return liveqr::DecideFault(*site);
}

#endif
