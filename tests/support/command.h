// Programs run as a user runs them, from a shell command line.
#pragma once

#include <string>

namespace liveqr::test {

struct TCommandResult {
  int Status = -1;  // the exit status; -1 when the program did not exit normally
  std::string Out;  // standard output
  std::string Err;  // standard error
};

// Runs the command line (its words quoted for the shell by the caller) and
// gathers what it printed. Standard input is empty and both outputs are
// gathered unless the command line redirects them itself ("<file", "<&-",
// ">/dev/full", ">&-").
TCommandResult RunCommand(const std::string& command);

// A text quoted for the shell, whatever characters it holds.
std::string ShellQuoted(const std::string& text);

}  // namespace liveqr::test
