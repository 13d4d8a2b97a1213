// liveqr-host: plays the authoring host for a plug-in file and runs an action
// script against it.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "host/host_simulator.h"
#include "host/plugin_library.h"
#include "host/script.h"
#include "host/script_runner.h"

namespace {

constexpr char kUsage[] =
    "usage: liveqr-host [--plugin FILE] [--trace] [--prefill-identity] SCRIPT\n"
    "\n"
    "Loads the plug-in file (default: LiveQR.plg next to this program), starts it as\n"
    "the authoring host does and runs SCRIPT ('-' reads standard input).\n"
    "\n"
    "  --plugin FILE        the plug-in file to load\n"
    "  --trace              print every call across the plug-in boundary\n"
    "  --prefill-identity   hand plInitPlugIn slots that already hold host blocks\n"
    "  --help               show this text\n"
    "\n"
    "Exit status: 0 when the script ran through, 1 when it failed (the message\n"
    "reads file:line: ...) or the plug-in could not be loaded, 2 for bad usage.\n"
    "\n";

int UsageError(const std::string& message) {
  std::cerr << "liveqr-host: " << message << "\n" << kUsage;
  return 2;
}

bool ReadAll(std::istream& in, std::string& text) {
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace liveqr::host;
  std::string plugIn = DefaultPlugInPath();
  std::string scriptPath;
  HostOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage << ScriptHelp();
      return 0;
    } else if (arg == "--plugin") {
      if (++i == argc) return UsageError("--plugin needs a file");
      plugIn = argv[i];
    } else if (arg == "--trace") {
      options.trace = &std::cout;
    } else if (arg == "--prefill-identity") {
      options.prefillIdentitySlots = true;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      return UsageError("unknown option " + arg);
    } else if (!scriptPath.empty()) {
      return UsageError("only one script, please");
    } else {
      scriptPath = arg;
    }
  }
  if (scriptPath.empty()) return UsageError("no script given");

  std::string text;
  std::string file = scriptPath;
  if (scriptPath == "-") {
    file = "<stdin>";
    if (!ReadAll(std::cin, text)) {
      std::cerr << "liveqr-host: cannot read standard input\n";
      return 1;
    }
  } else {
    std::ifstream in(scriptPath, std::ios::binary);
    if (!in || !ReadAll(in, text)) {
      std::cerr << "liveqr-host: cannot read " << scriptPath << "\n";
      return 1;
    }
  }

  try {
    const Script script = ParseScript(text, file);
    HostSimulator host(plugIn, options);
    host.Start();
    ScriptRunner(host, std::cout).Run(script);
    // The session's end calls the plug-in too (plMessage(2)) and hands back
    // the host's blocks; on failure the destructor ends it as cleanly.
    const std::size_t errors = host.ProtocolErrors().size();
    host.Stop();
    if (host.ProtocolErrors().size() != errors) {
      std::cout.flush();
      std::cerr << file
                << ": at the end of the session: protocol error: " << host.ProtocolErrors()[errors]
                << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
