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

class ScriptRunner {
 public:
  // Prints (print, edit) go to out, which should be the trace's stream when
  // tracing, so both come in the order things happened.
  ScriptRunner(HostSimulator& host, std::ostream& out);

  // Runs the commands in order. Throws ScriptError ("file:line: message") at
  // the first command that fails: a failed expectation, a HostError (unknown
  // action or object, wrong parameter count), or a protocol error the plug-in
  // committed during the command.
  void Run(const Script& script);

  // The result of the last action or edit, nullopt before the first.
  std::optional<std::int32_t> LastResult() const { return lastResult_; }

 private:
  void Execute(const Command& command);
  // The text of a VALUE argument; unset variables read as empty.
  std::string ValueOf(const Token& token) const;
  // How print shows a VALUE argument.
  std::string Show(const Token& token) const;
  void ExpectNumber(const char* what, std::int64_t actual, std::int32_t expected) const;

  HostSimulator& host_;
  std::ostream& out_;
  std::optional<std::int32_t> lastResult_;
  std::vector<std::optional<std::string>> lastSlots_;
  // Variable writes before and after the last command that called the plug-in.
  std::size_t writesBefore_ = 0;
  std::size_t writesAfter_ = 0;
  // Message boxes shown and paints inside each object during that command.
  std::size_t boxesBefore_ = 0;
  std::vector<TMessageBoxRecord> lastBoxes_;
  std::map<std::string, std::size_t> paintsBefore_;
  std::map<std::string, std::size_t> paintsAfter_;
};

}  // namespace liveqr::host
