// The process's fault plan, which decides for every call site of
// platform/base/fault_injection.h whether its call fails, in test builds
// (LIVEQR_FAULT_INJECTION) only. One plan serves the whole process: on Linux
// it lives in the shared system library, on Windows in the test host
// program, which exports it to the plug-in.
//
// A plan is a list of rules separated by commas:
//   count                 fail nothing, only count the calls
//   SELECTOR@N            fail the Nth call that SELECTOR takes in
//   SELECTOR@N+           fail the Nth call and every one after it (a quota)
// SELECTOR is * (any call), a kind (Window, DeviceContext, Bitmap,
// GlobalMemory, Metafile, SelectObject, Clipboard, Font, FileCreate,
// FileWrite, FileFlush, FileLock, FileRename, MessageBox, Timer) or the name
// of a call site (CreateWindowEx). A rule may end in =ERROR, the system
// error code to fail with (decimal); without one each kind fails as the
// system does when it runs out (kErrorNoMoreUserHandles for a window,
// kErrorNotEnoughMemory for memory, kErrorDiskFull for a write, ...).
// Every rule counts from the moment the plan is set. LIVEQR_FAULTS in the
// environment is the plan a process starts with; with LIVEQR_FAULT_TRACE set
// every call is shown on standard error, numbered as *@N counts.
#pragma once

#ifdef LIVEQR_FAULT_INJECTION

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/fault_injection.h"
#include "platform/os/system_api.h"

namespace liveqr {

// Sets the plan from now on, counts started afresh; "" fails nothing and
// counts nothing. False, with the reason, for a plan that cannot be read;
// the plan in force stays.
LIVEQR_SYSTEM_API bool SetFaultPlan(const std::string& plan, std::string* error);

// The calls each site made since the plan was set, in the order first seen,
// and how many of them failed on purpose.
struct TFaultCount {
  std::string Site;
  TFaultKind Kind = TFaultKind::Window;
  std::uint64_t Calls = 0;
  std::uint64_t Failed = 0;
};
LIVEQR_SYSTEM_API std::vector<TFaultCount> FaultCounts();

// Holds the plan while a host simulator makes calls of its own, which are
// neither counted nor failed; calls nest, each hold ends with a release.
LIVEQR_SYSTEM_API void HoldFaults(bool hold);

LIVEQR_SYSTEM_API const char* FaultKindName(TFaultKind kind);
// The error a call of the kind fails with unless the plan says otherwise.
LIVEQR_SYSTEM_API std::uint32_t DefaultFaultError(TFaultKind kind);

// The plan's answer to InjectedFault.
LIVEQR_SYSTEM_API std::uint32_t DecideFault(const TFaultSite& site);

}  // namespace liveqr

#endif
