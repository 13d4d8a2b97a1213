// Whichever module asks, the answer comes from the process's one fault plan:
// the system library's, found by its exported name. A process without the
// system library (the liveqr command) has no plan and fails nothing.
#ifdef LIVEQR_FAULT_INJECTION

#include "platform/base/fault_injection.h"

#include <dlfcn.h>

namespace liveqr {

std::uint32_t InjectedFault(const TFaultSite& site) {
  using TDecide = std::uint32_t (*)(const TFaultSite*);
  static const auto decide =
      reinterpret_cast<TDecide>(::dlsym(RTLD_DEFAULT, "liveqr_fault_decide"));
  return decide == nullptr ? 0 : decide(&site);
}

}  // namespace liveqr

#endif
