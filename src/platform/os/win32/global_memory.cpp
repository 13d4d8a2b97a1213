#include "platform/os/global_memory.h"

#include "platform/os/win32/global_memory.h"
#include "platform/os/win32/imports.h"

#include "platform/base/win32/fault_refusal.h"
#include "platform/base/win32/windows_api.h"

#include <unordered_map>

namespace liveqr {
namespace {

using TGlobalAlloc = HGLOBAL(WINAPI*)(UINT, SIZE_T);
using TGlobalFree = HGLOBAL(WINAPI*)(HGLOBAL);

// The ledger calls kernel32 by the addresses kernel32 exports, never through
// an import table it may have redirected to itself.
template <typename T>
T Kernel32(const char* name) {
  return reinterpret_cast<T>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), name)));
}

// A slim reader/writer lock of the system, held exclusively.
class TLock {
 public:
  explicit TLock(SRWLOCK& lock) : FLock(lock) { ::AcquireSRWLockExclusive(&FLock); }
  TLock(const TLock&) = delete;
  TLock& operator=(const TLock&) = delete;
  ~TLock() { ::ReleaseSRWLockExclusive(&FLock); }

 private:
  SRWLOCK& FLock;
};

struct Ledger {
  SRWLOCK lock = SRWLOCK_INIT;
  TGlobalAlloc alloc = Kernel32<TGlobalAlloc>("GlobalAlloc");
  TGlobalFree free = Kernel32<TGlobalFree>("GlobalFree");
  std::unordered_map<void*, std::size_t> live;  // block -> size asked for
  std::size_t failedFrees = 0;
};

Ledger& TheLedger() {
  static Ledger* ledger = new Ledger;  // never destroyed: blocks may be freed during exit
  return *ledger;
}

HGLOBAL WINAPI LedgerGlobalAlloc(UINT flags, SIZE_T bytes) {
  Ledger& ledger = TheLedger();
  HGLOBAL block = ledger.alloc(flags, bytes);
  if (block == nullptr) return nullptr;
  TLock guard(ledger.lock);
  ledger.live[block] = bytes;
  return block;
}

HGLOBAL WINAPI LedgerGlobalFree(HGLOBAL block) {
  if (block == nullptr) return nullptr;
  Ledger& ledger = TheLedger();
  {
    TLock guard(ledger.lock);
    auto it = ledger.live.find(block);
    if (it == ledger.live.end()) {
      ++ledger.failedFrees;
      ::SetLastError(ERROR_INVALID_HANDLE);
      return block;
    }
    ledger.live.erase(it);
  }
  return ledger.free(block);
}

SIZE_T WINAPI LedgerGlobalSize(HGLOBAL block) {
  Ledger& ledger = TheLedger();
  TLock guard(ledger.lock);
  auto it = ledger.live.find(block);
  return it == ledger.live.end() ? 0 : it->second;
}

}  // namespace

bool InstallGlobalMemoryLedger(void* module) {
  TheLedger();  // takes kernel32's addresses before anything calls through the ledger
  return RedirectImports(module, "kernel32.dll",
                         {{"GlobalAlloc", reinterpret_cast<void*>(&LedgerGlobalAlloc)},
                          {"GlobalFree", reinterpret_cast<void*>(&LedgerGlobalFree)},
                          {"GlobalSize", reinterpret_cast<void*>(&LedgerGlobalSize)}});
}

HGLOBAL GlobalAlloc(std::uint32_t flags, std::size_t bytes) {
  // Movable memory has handles, not addresses: not for string slots.
  if ((flags & ~GMEM_ZEROINIT) != GMEM_FIXED) return nullptr;
  if (FailsOnPurpose({"GlobalAlloc", TFaultKind::GlobalMemory})) return nullptr;
  return ::GlobalAlloc(flags, bytes == 0 ? 1 : bytes);
}

HGLOBAL GlobalFree(HGLOBAL block) {
  return ::GlobalFree(block);
}

std::size_t GlobalSize(HGLOBAL block) {
  if (block == nullptr) return 0;
  return ::GlobalSize(block);
}

std::size_t GlobalLiveBlockCount() {
  Ledger& ledger = TheLedger();
  TLock guard(ledger.lock);
  return ledger.live.size();
}

std::size_t GlobalFailedFreeCount() {
  Ledger& ledger = TheLedger();
  TLock guard(ledger.lock);
  return ledger.failedFrees;
}

}  // namespace liveqr
