// The host's own calls of the system (its page and objects, the slots it
// fills, the clipboard as other programs use it, the files of snapshots):
// a fault plan fails the plug-in's calls, never these. One of these held
// for the scope holds the plan.
#pragma once

#include "platform/os/fault_injection.h"

namespace liveqr::host {

class HostOwnCalls {
 public:
#ifdef LIVEQR_FAULT_INJECTION
  HostOwnCalls() {
    HoldFaults(true);
  }
  ~HostOwnCalls() {
    HoldFaults(false);
  }
#else
  HostOwnCalls() {}
#endif
  HostOwnCalls(const HostOwnCalls&) = delete;
  HostOwnCalls& operator=(const HostOwnCalls&) = delete;
};

}  // namespace liveqr::host
