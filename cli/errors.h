// What stops the liveqr command: one kind of error, with the message for the
// user (without the "liveqr: " in front) and the exit status it ends with.
#pragma once

#include <stdexcept>
#include <string>

namespace liveqr {
namespace cli {

// Exit statuses, as --help documents them.
constexpr int kWritten = 0;
constexpr int kDataError = 1;
constexpr int kUsageError = 2;

class TCommandError : public std::runtime_error {
 public:
  TCommandError(int exitStatus, const std::string& message)
      : std::runtime_error(message), FExitStatus(exitStatus) {}
  int ExitStatus() const { return FExitStatus; }

 private:
  int FExitStatus;
};

// A command line that cannot be run; the message says why.
class TUsageError : public TCommandError {
 public:
  explicit TUsageError(const std::string& message) : TCommandError(kUsageError, message) {}
};

// A text or setting the symbol cannot be made of, or a file that cannot be
// read or written.
class TDataError : public TCommandError {
 public:
  explicit TDataError(const std::string& message) : TCommandError(kDataError, message) {}
};

}  // namespace cli
}  // namespace liveqr
