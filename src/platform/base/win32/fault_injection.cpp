// Whichever module asks, the answer comes from the process's one fault plan:
// the program's, which a test host exports by name. A program that exports
// none (a real host) has no plan, and nothing fails on purpose.
#ifdef LIVEQR_FAULT_INJECTION

#include "platform/base/fault_injection.h"

#include "platform/base/win32/windows_api.h"

namespace liveqr {

std::uint32_t InjectedFault(const TFaultSite& site) {
  using TDecide = std::uint32_t (*)(const TFaultSite*);
  static const auto decide = reinterpret_cast<TDecide>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleA(nullptr), "liveqr_fault_decide")));
  return decide == nullptr ? 0 : decide(&site);
}

}  // namespace liveqr

#endif
