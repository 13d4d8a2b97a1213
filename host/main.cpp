// liveqr-host: plays the authoring host for a plug-in file and runs an action
// script against it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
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

// Reads everything the stream holds; false with the system's reason when it
// cannot be read (closed, a folder, an I/O error).
bool ReadAll(std::FILE* stream, std::string& text, std::string& reason) {
  char buffer[65536];
  for (;;) {
    // A full buffer means there may be more, so an input of exactly 65536 bytes takes a second
    // read that returns 0. A short count means either the end or an error, which ferror tells
    // apart.
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, stream);
    text.append(buffer, got);
    if (got == sizeof buffer) continue;
    if (!std::ferror(stream)) return true;
    // The bytes of an interrupted read are already appended, so the loop can simply go on. Without
    // clearerr the error flag would stay set, and the normal end of the stream would then be taken
    // for a failure.
    if (errno == EINTR) {
      std::clearerr(stream);
      continue;
    }
    reason = std::strerror(errno);
    return false;
  }
}

// The script's text, from a file (byte for byte, line ends included) or ("-")
// standard input.
bool ReadScriptText(const std::string& path, std::string& text, std::string& reason) {
  if (path == "-") return ReadAll(stdin, text, reason);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    reason = std::strerror(errno);
    return false;
  }
  const bool read = ReadAll(file, text, reason);
  std::fclose(file);
  return read;
}

// Returns the exit status described in the usage text. Arguments are checked first, then the
// script is read and parsed, and only then is the plug-in loaded, so bad usage or an unreadable
// script ends the run without any plug-in code being called.
int Run(int argc, char** argv) {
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
      // The increment consumes the file name, so the loop does not see it again; a name starting
      // with a dash is accepted as well.
      if (++i == argc) return UsageError("--plugin needs a file");
      plugIn = argv[i];
    } else if (arg == "--trace") {
      options.trace = &std::cout;
    } else if (arg == "--prefill-identity") {
      options.prefillIdentitySlots = true;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      // A lone "-" does not get here, because it names standard input and is stored as the script
      // path.
      return UsageError("unknown option " + arg);
    } else if (!scriptPath.empty()) {
      return UsageError("only one script, please");
    } else {
      scriptPath = arg;
    }
  }
  if (scriptPath.empty()) return UsageError("no script given");

  std::string text;
  std::string reason;
  const std::string file = scriptPath == "-" ? "<stdin>" : scriptPath;
  if (!ReadScriptText(scriptPath, text, reason)) {
    std::cerr << "liveqr-host: cannot read "
              << (scriptPath == "-" ? std::string("standard input") : scriptPath) << ": " << reason
              << "\n";
    return 1;
  }

  try {
    const Script script = ParseScript(text, file);
    // Declared inside the try block: when something below throws, the simulator is destroyed
    // before the handler runs, so the session has ended and the file is unloaded by the time the
    // message is printed.
    HostSimulator host(plugIn, options);
    host.Start();
    ScriptRunner(host, std::cout).Run(script);
    // The session's end calls the plug-in too (plMessage(2)) and hands back
    // the host's blocks; on failure the destructor ends it as cleanly.
    const std::size_t errors = host.ProtocolErrors().size();
    host.Stop();
    // Only errors added by Stop are reported here. With 2 errors before and 3 after, index 2 is
    // the first new one.
    if (host.ProtocolErrors().size() != errors) {
      std::cout.flush();
      std::cerr << file
                << ": at the end of the session: protocol error: " << host.ProtocolErrors()[errors]
                << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    // Pushes out the script's output and the trace first, so that the message follows them when
    // both streams go to the same place.
    std::cout.flush();
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

// Catches what is thrown outside the try block in Run, such as a failed allocation while the
// script is read, and turns it into status 1.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "liveqr-host: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "liveqr-host: unexpected failure\n";
  }
  return 1;
}
