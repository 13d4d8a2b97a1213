/*
 * Carries out the commands of a parsed script in order and turns the first failure into a
 * ScriptError that carries the script's file and line. Run notes the lengths of three records
 * before a command (protocol errors, refused answers, unanswered dialogs) and takes growth
 * afterwards as that command's doing. Answers still queued after the last command count as a
 * failure too.
 */
#include "host/script_runner.h"

#include "platform/os/fault_injection.h"
#include "platform/os/test_hooks.h"
#include "platform/os/window_system.h"

namespace liveqr::host {
namespace {

// Whether the fault plan failed a call since it was set: a dialog that lost
// a window to it may refuse an answer or close before taking the rest.
bool FaultsInjected() {
#ifdef LIVEQR_FAULT_INJECTION
  for (const TFaultCount& count : FaultCounts()) {
    if (count.Failed != 0) return true;
  }
#endif
  return false;
}

}  // namespace

ScriptRunner::ScriptRunner(HostSimulator& host, std::ostream& out) : state_(host, out) {}

void ScriptRunner::Run(const Script& script) {
  HostSimulator& host = state_.host;
  for (const Command& command : script.commands) {
    // The old size is also the index of the first new entry: with 2 errors before and 4 after, the
    // message quotes entry 2.
    const std::size_t errorsBefore = host.ProtocolErrors().size();
    const std::size_t refusedBefore = RefusedUserInputs().size();
    const std::size_t unansweredBefore = UnansweredDialogs().size();
    try {
      command.row->run(state_, command.args);
      // Between two steps of the publication the host's message loop runs.
      host.Idle();
    } catch (const std::exception& e) {  // a failed expectation, HostError
      // Idle runs inside the same try, so an exception raised while messages are handled is
      // reported at this command's line as well.
      throw ScriptError(script.file, command.line, e.what());
    }
    if (host.ProtocolErrors().size() != errorsBefore) {
      throw ScriptError(script.file, command.line,
                        "protocol error: " + host.ProtocolErrors()[errorsBefore]);
    }
    const std::vector<std::string> refused = RefusedUserInputs();
    // FaultsInjected looks at the whole fault plan, not at this command alone, so one failed call
    // excuses later refusals too. They are printed and the script goes on.
    if (refused.size() != refusedBefore && FaultsInjected()) {
      state_.out << "refused under a failed call: " << refused[refusedBefore] << '\n';
    } else if (refused.size() != refusedBefore) {
      throw ScriptError(script.file, command.line,
                        "the dialog refused the answer " + refused[refusedBefore]);
    }
    const std::vector<std::string> unanswered = UnansweredDialogs();
    if (unanswered.size() != unansweredBefore) {
      throw ScriptError(script.file, command.line,
                        "the dialog " + unanswered[unansweredBefore] +
                            " opened with no answer left to take; queue its answers (dialog "
                            "ok|cancel|esc|close, about ok|close, editor ok|cancel) before the "
                            "command that opens it");
    }
  }
  if (const std::size_t left = PendingUserInputs()) {
    // Cleared before the throw, so that leftover answers cannot reach a dialog of a later script.
    ClearUserInputs();
    const int line = script.commands.empty() ? 0 : script.commands.back().line;
    throw ScriptError(script.file, line,
                      std::to_string(left) + " dialog answer" + (left == 1 ? " was" : "s were") +
                          " queued but no dialog took " + (left == 1 ? "it" : "them"));
  }
}

}  // namespace liveqr::host
