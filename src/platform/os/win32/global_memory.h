// Accounting of the system's global memory for a test host. The host puts a
// ledger between the modules of its process and kernel32: every GlobalAlloc
// and GlobalFree that the host or a plug-in it loaded calls goes through it,
// so the host counts the blocks each side holds and sees a release of
// something that is no live block before the system's heap does (the ledger
// refuses it, as the Linux stand-in does). Without a ledger the functions of
// global_memory.h are the system's own and the counts stay 0.
#pragma once

#include <cstddef>

namespace liveqr {

// Redirects the module's imports of GlobalAlloc, GlobalFree and GlobalSize
// from kernel32 to the ledger. module is the module's base address (its
// HMODULE). False when the module imports none of them.
bool InstallGlobalMemoryLedger(void* module);

}  // namespace liveqr
