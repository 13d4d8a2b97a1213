// The nine exports of a plug-in by name, for both hosts' loaders: the Linux
// one keeps them as the functions the host calls, the Windows one as the
// addresses its register-convention stubs call.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace liveqr::host {

// Calls visit(name, entry) for each export, in the order the host resolves
// them; Exports is a struct with one field per export, named as it is.
template <typename Exports, typename Visit>
void ForEachExport(Exports& exports, Visit&& visit) {
  visit("plRegisterPlugIn", exports.plRegisterPlugIn);
  visit("plInitPlugIn", exports.plInitPlugIn);
  visit("plExecAction", exports.plExecAction);
  visit("plEditAction", exports.plEditAction);
  visit("plMessage", exports.plMessage);
  visit("plAbout", exports.plAbout);
  visit("plRegisterScriptProcessor", exports.plRegisterScriptProcessor);
  visit("plRegisterInterfaceAccess", exports.plRegisterInterfaceAccess);
  visit("plRegisterStreamAccess", exports.plRegisterStreamAccess);
}

// "PATH: missing export plAbout", "PATH: missing exports plMessage, plAbout".
inline std::string MissingExportsMessage(const std::string& path,
                                         const std::vector<std::string>& missing) {
  std::string message = path + (missing.size() == 1 ? ": missing export " : ": missing exports ");
  for (std::size_t i = 0; i < missing.size(); ++i) message += (i ? ", " : "") + missing[i];
  return message;
}

// Fills every field of exports with lookup(name), the system's address of the
// export or null. Returns an empty text when the file has them all, else the
// message of the load error naming each one missing.
template <typename Exports, typename Lookup>
std::string ResolveExports(const std::string& path, Exports& exports, Lookup&& lookup) {
  std::vector<std::string> missing;
  ForEachExport(exports, [&](const char* name, auto& entry) {
    entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(lookup(name));
    if (entry == nullptr) missing.emplace_back(name);
  });
  return missing.empty() ? std::string() : MissingExportsMessage(path, missing);
}

}  // namespace liveqr::host
