// A module's imports, redirected: a test program puts its own functions
// between a module of its process (itself, a plug-in it loaded) and a system
// DLL, so that the module's calls of those functions reach the program
// instead, and the module itself is the one any other process loads.
#pragma once

#include <initializer_list>

namespace liveqr {

struct TImportRedirect {
  const char* Name;  // the function's name as the DLL exports it
  void* To;          // where the module's calls of it go instead
};

// Replaces the import addresses of the named functions of dll (for example
// "user32.dll") in the import table of module (its base address, an
// HMODULE). False when the module imports none of them.
bool RedirectImports(void* module, const char* dll,
                     std::initializer_list<TImportRedirect> redirects);

}  // namespace liveqr
