// Random host scripts parsed and run against the real plug-in: a script
// runs through or stops at a line with a message, and the plug-in keeps to
// the host protocol (no block freed twice or held after the session), and
// the session leaves no window and no picture behind but the clipboard's.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/plugin_sandbox.h"
#include "host/host_simulator.h"
#include "host/script.h"
#include "host/script_runner.h"
#include "platform/os/test_hooks.h"

using namespace liveqr;
using namespace liveqr::host;

namespace {

bool IsSafe(const Script& script) {
  for (const Command& command : script.commands) {
    for (const Token& token : command.args) {
      if (!fuzz::IsSafeText(token.text)) return false;
    }
    // Windows as large as an export would be: slow, and nothing new.
    if (command.name == "rectangle" || command.name == "resize") {
      for (std::size_t i = 1; i < command.args.size(); ++i) {
        if (command.args[i].text.size() > 3) return false;
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterPlugInSandbox();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Script script;
  try {
    script = ParseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.script");
  } catch (const ScriptError&) {
    return 0;
  }
  if (!IsSafe(script)) return 0;

  std::ostringstream out;
  const std::size_t failedReleases = FailedGraphicsReleaseCount();
  HostSimulator host(fuzz::PlugInPath());
  host.Start();
  try {
    ScriptRunner(host, out).Run(script);
  } catch (const ScriptError& e) {
    const std::string message = e.Message();
    if (message.rfind("protocol error", 0) == 0) {
      std::fprintf(stderr, "%s\n", e.what());
      LIVEQR_FUZZ_CHECK(!"the plug-in broke the host protocol");
    }
  }
  const std::size_t errors = host.ProtocolErrors().size();
  host.Stop();
  if (host.ProtocolErrors().size() != errors) {
    std::fprintf(stderr, "at the end: %s\n", host.ProtocolErrors()[errors].c_str());
    LIVEQR_FUZZ_CHECK(!"the plug-in broke the host protocol at the end of the session");
  }
  host.ReleaseClipboard();
  LIVEQR_FUZZ_CHECK(WindowCount() == host.HostWindowCount());
  LIVEQR_FUZZ_CHECK(GraphicsObjectCount() <= 1);  // the clipboard's picture
  LIVEQR_FUZZ_CHECK(FailedGraphicsReleaseCount() == failedReleases);
  return 0;
}
