// Runs a parsed host script against a started host simulator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/host_simulator.h"
#include "host/script.h"

namespace liveqr::host {

// What the commands of a running script share: the host, where prints go,
// and what the last command that called the plug-in did.
struct ScriptState {
  ScriptState(HostSimulator& host, std::ostream& out) : host(host), out(out) {}

  HostSimulator& host;
  std::ostream& out;
  // The result and slots of the last action or edit.
  std::optional<std::int32_t> lastResult;
  std::vector<std::optional<std::string>> lastSlots;
  // Variable writes before and after the last command that called the plug-in.
  std::size_t writesBefore = 0;
  std::size_t writesAfter = 0;
  // Message boxes shown and paints inside each object during that command.
  std::vector<TMessageBoxRecord> lastBoxes;
  std::map<std::string, std::size_t> paintsBefore;
  std::map<std::string, std::size_t> paintsAfter;
  // The process's windows and graphics objects at mark-system-objects.
  std::optional<TSystemObjects> markedObjects;
};

class ScriptRunner {
 public:
  // Prints (print, edit) go to out, which should be the trace's stream when
  // tracing, so both come in the order things happened.
  ScriptRunner(HostSimulator& host, std::ostream& out);

  // Runs the commands in order, each by the handler of its row. Throws
  // ScriptError ("file:line: message") at the first command that fails: a
  // failed expectation, a HostError (unknown action or object, wrong
  // parameter count), or a protocol error the plug-in committed during the
  // command.
  void Run(const Script& script);

  // The result of the last action or edit, nullopt before the first.
  std::optional<std::int32_t> LastResult() const { return state_.lastResult; }

 private:
  ScriptState state_;
};

}  // namespace liveqr::host
