// The plug-in file as a Windows DLL. The host's code calls the exports as
// plain C functions (src/plugin/host_call_plain); the functions it gets here
// pass each call on through liveqr_call_register, and hand the plug-in, for
// each callback, the register-convention entry that leads back to it.
#include "host/plugin_library.h"

#include <algorithm>
#include <vector>

#include "host/plugin_exports.h"
#include "host/win32/register_calls.h"
#include "platform/os/win32/global_memory.h"
#include "platform/os/win32/scripted_user.h"

#include "platform/base/win32/windows_api.h"

namespace liveqr::host {
namespace {

// The exports of the one plug-in loaded. Their types are the host's plain C
// functions; they are called only through liveqr_call_register.
PlugInExports gLoaded;

// The register-convention entry for a C function, taking a free slot of the
// right size the first time the function is handed over.
template <typename F>
std::uint32_t Entry(F function, int firstSlot, int lastSlot) {
  // A null callback reaches the plug-in as 0 and takes up no slot.
  if (function == nullptr) return 0;
  const void* target = reinterpret_cast<const void*>(function);
  for (int slot = firstSlot; slot <= lastSlot; ++slot) {
    // Slots fill from the front and are emptied all together, so a function handed over before is
    // met ahead of the first free slot. Handing over A, B and A again through ShortEntry on an
    // empty table gives slots 2, 3 and 2.
    if (liveqr_callback_targets[slot] == nullptr) liveqr_callback_targets[slot] = target;
    if (liveqr_callback_targets[slot] == target) {
      return reinterpret_cast<std::uint32_t>(liveqr_callback_entries[slot]);
    }
  }
  throw PlugInLoadError("more host callbacks than register-convention entries");
}
template <typename F>
std::uint32_t SixArgumentEntry(F function) {
  // The range must match the argument counts the assembly entries were written for; a six-argument
  // function in a later slot would lose arguments.
  return Entry(function, 0, 1);
}
template <typename F>
std::uint32_t ShortEntry(F function) {
  // Slots 2 to 11, so ten different functions fit before Entry throws.
  return Entry(function, 2, kCallbackSlots - 1);
}

template <typename T>
std::uint32_t Word(T value) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(value));
}

template <typename F>
std::uint32_t Call(F function, std::vector<std::uint32_t> args) {
  const std::uint32_t count = static_cast<std::uint32_t>(args.size());
  args.resize(std::max<std::size_t>(args.size(), 3));
  return liveqr_call_register(reinterpret_cast<const void*>(function), args.data(), count);
}

void RegisterPlugIn(THostAddActionCallback addAction, THostOpaqueCallback extra,
                    THostGetVariableCallback getVariable, THostSetVariableCallback setVariable) {
  // A braced list is evaluated left to right, so with an empty table and four different callbacks
  // the slots are 0, 2, 3 and 4.
  Call(gLoaded.plRegisterPlugIn, {SixArgumentEntry(addAction), ShortEntry(extra),
                                  ShortEntry(getVariable), ShortEntry(setVariable)});
}
void InitPlugIn(std::uint32_t hostWindow, char** title, char** author, char** hint) {
  // Four arguments: the first three travel in registers, and hint is the one pushed on the stack.
  Call(gLoaded.plInitPlugIn, {hostWindow, Word(title), Word(author), Word(hint)});
}
std::int32_t ExecAction(std::int32_t id, const char* const* params) {
  // The result comes back as a plain 32-bit word; the cast restores its sign, so 0xFFFFFFFF is -1.
  return static_cast<std::int32_t>(
      Call(gLoaded.plExecAction, {static_cast<std::uint32_t>(id), Word(params)}));
}
std::int32_t EditAction(std::int32_t id, char** slots) {
  return static_cast<std::int32_t>(
      Call(gLoaded.plEditAction, {static_cast<std::uint32_t>(id), Word(slots)}));
}
void Message(std::int32_t code) {
  Call(gLoaded.plMessage, {static_cast<std::uint32_t>(code)});
}
void About() {
  Call(gLoaded.plAbout, {});
}
void RegisterScriptProcessor(THostOpaqueCallback callback) {
  Call(gLoaded.plRegisterScriptProcessor, {ShortEntry(callback)});
}
void RegisterInterfaceAccess(THostInterfaceAccessCallback callback) {
  Call(gLoaded.plRegisterInterfaceAccess, {ShortEntry(callback)});
}
void RegisterStreamAccess(THostOpaqueCallback callback) {
  Call(gLoaded.plRegisterStreamAccess, {ShortEntry(callback)});
}

std::string SystemReason(DWORD error) {
  char* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address in the pointer
  // passed as the buffer, hence the cast; that block has to go back through LocalFree.
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = length > 0 && text != nullptr ? std::string(text, length)
                                                     : "system error " + std::to_string(error);
  if (text != nullptr) ::LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
  return reason;
}

}  // namespace

PlugInLibrary::PlugInLibrary(const std::string& path) : path_(path) {
  if (gLoaded.plRegisterPlugIn != nullptr) {
    throw PlugInLoadError(path + ": one plug-in at a time in the Windows host");
  }
  // The host's own blocks and the plug-in's are counted by one ledger, and
  // the host plays the user at the message boxes of both.
  InstallGlobalMemoryLedger(::GetModuleHandleA(nullptr));
  PlayUserFor(::GetModuleHandleA(nullptr));
  // A name without a folder is taken from the current folder, never searched for.
  const bool bare = path.find_first_of("/\\:") == std::string::npos;
  const std::string file = bare ? ".\\" + path : path;
  HMODULE module = ::LoadLibraryExA(file.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) {
    throw PlugInLoadError(path + ": cannot load the plug-in: " + SystemReason(::GetLastError()));
  }
  PlugInExports loaded;
  const std::string missing = ResolveExports(path, loaded, [&](const char* name) {
    return reinterpret_cast<void*>(::GetProcAddress(module, name));
  });
  if (!missing.empty()) {
    ::FreeLibrary(module);
    throw PlugInLoadError(missing);
  }
  InstallGlobalMemoryLedger(module);
  PlayUserFor(module);
  gLoaded = loaded;
  handle_ = module;
  exports_.plRegisterPlugIn = &RegisterPlugIn;
  exports_.plInitPlugIn = &InitPlugIn;
  exports_.plExecAction = &ExecAction;
  exports_.plEditAction = &EditAction;
  exports_.plMessage = &Message;
  exports_.plAbout = &About;
  exports_.plRegisterScriptProcessor = &RegisterScriptProcessor;
  exports_.plRegisterInterfaceAccess = &RegisterInterfaceAccess;
  exports_.plRegisterStreamAccess = &RegisterStreamAccess;
}

PlugInLibrary::~PlugInLibrary() {
  ::FreeLibrary(static_cast<HMODULE>(handle_));
  gLoaded = PlugInExports{};
  for (const void*& target : liveqr_callback_targets) target = nullptr;
}

std::string DefaultPlugInPath() {
  char program[MAX_PATH * 4];
  const DWORD length = ::GetModuleFileNameA(nullptr, program, sizeof program);
  // A path that does not fit is cut and reported with the buffer's full size, so a length equal to
  // it counts as failure too. The bare name then leads the constructor to the current folder.
  if (length == 0 || length >= sizeof program) return "LiveQR.plg";
  const std::string path(program, length);
  // Keeps the last separator: "C:\t\host.exe" gives "C:\t\LiveQR.plg". Without a separator npos +
  // 1 wraps to 0, leaving the bare name.
  return path.substr(0, path.find_last_of("/\\") + 1) + "LiveQR.plg";
}

}  // namespace liveqr::host
