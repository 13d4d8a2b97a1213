#include "platform/os/global_memory.h"

#include "platform/os/win32/global_memory.h"

#include "platform/base/win32/fault_refusal.h"
#include "platform/base/win32/windows_api.h"

#include <cstring>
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

bool SameName(const char* a, const char* b) {
  return ::lstrcmpiA(a, b) == 0;
}

// Replaces the import address of each named kernel32 function in the
// module's import table.
bool PatchImports(HMODULE module) {
  auto* base = reinterpret_cast<unsigned char*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return false;
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (dir.VirtualAddress == 0) return false;
  struct Hook {
    const char* name;
    void* to;
  };
  const Hook hooks[] = {{"GlobalAlloc", reinterpret_cast<void*>(&LedgerGlobalAlloc)},
                        {"GlobalFree", reinterpret_cast<void*>(&LedgerGlobalFree)},
                        {"GlobalSize", reinterpret_cast<void*>(&LedgerGlobalSize)}};
  bool patched = false;
  for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
       d->Name != 0; ++d) {
    if (!SameName(reinterpret_cast<const char*>(base + d->Name), "kernel32.dll")) continue;
    if (d->OriginalFirstThunk == 0) continue;  // names unknown once bound
    auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
    auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      for (const Hook& hook : hooks) {
        if (std::strcmp(reinterpret_cast<const char*>(byName->Name), hook.name) != 0) continue;
        DWORD old = 0;
        if (!::VirtualProtect(&addresses->u1.Function, sizeof addresses->u1.Function,
                              PAGE_READWRITE, &old)) {
          continue;
        }
        addresses->u1.Function = reinterpret_cast<ULONG_PTR>(hook.to);
        ::VirtualProtect(&addresses->u1.Function, sizeof addresses->u1.Function, old, &old);
        patched = true;
      }
    }
  }
  return patched;
}

}  // namespace

bool InstallGlobalMemoryLedger(void* module) {
  TheLedger();  // takes kernel32's addresses before anything calls through the ledger
  return PatchImports(static_cast<HMODULE>(module));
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
