// The Windows test host keeps the process's fault plan: every module of the
// process, the plug-in's included, asks this export of the program
// (platform/base/win32/fault_injection.cpp).
#include "platform/os/fault_injection.h"

extern "C" __declspec(dllexport) std::uint32_t liveqr_fault_decide(const liveqr::TFaultSite* site) {
  return liveqr::DecideFault(*site);
}
