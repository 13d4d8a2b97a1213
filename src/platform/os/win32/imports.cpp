#include "platform/os/win32/imports.h"

#include <cstring>

#include "platform/base/win32/windows_api.h"

namespace liveqr {

bool RedirectImports(void* module, const char* dll,
                     std::initializer_list<TImportRedirect> redirects) {
  auto* base = static_cast<unsigned char*>(module);
  if (base == nullptr) return false;
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return false;
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (dir.VirtualAddress == 0) return false;
  bool redirected = false;
  for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
       d->Name != 0; ++d) {
    if (::lstrcmpiA(reinterpret_cast<const char*>(base + d->Name), dll) != 0) continue;
    if (d->OriginalFirstThunk == 0) continue;  // names unknown once bound
    auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
    auto* addresses = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++addresses) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      for (const TImportRedirect& redirect : redirects) {
        if (std::strcmp(reinterpret_cast<const char*>(byName->Name), redirect.Name) != 0) continue;
        DWORD old = 0;
        if (!::VirtualProtect(&addresses->u1.Function, sizeof addresses->u1.Function,
                              PAGE_READWRITE, &old)) {
          continue;
        }
        addresses->u1.Function = reinterpret_cast<ULONG_PTR>(redirect.To);
        ::VirtualProtect(&addresses->u1.Function, sizeof addresses->u1.Function, old, &old);
        redirected = true;
      }
    }
  }
  return redirected;
}

}  // namespace liveqr
