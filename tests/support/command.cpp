#include "support/command.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "support/files.h"
#include "support/temp_dir.h"

namespace liveqr::test {

TCommandResult RunCommand(const std::string& command) {
  // The output goes through files of this program's own folder: CTest runs
  // test programs side by side.
  static int runs = 0;
  const std::string stem = ProgramTempDir().File("run" + std::to_string(++runs));
  // The group's redirections apply first: the command's own redirections
  // inside it win over them.
  const std::string line = "{ " + command + "\n} </dev/null >" + ShellQuoted(stem + ".out") +
                           " 2>" + ShellQuoted(stem + ".err");
  const int raw = std::system(line.c_str());
  TCommandResult result;
  result.Status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.Out = FileExists(stem + ".out") ? ReadFileText(stem + ".out") : "";
  result.Err = FileExists(stem + ".err") ? ReadFileText(stem + ".err") : "";
  std::remove((stem + ".out").c_str());
  std::remove((stem + ".err").c_str());
  return result;
}

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace liveqr::test
