// The framework's exception classes. Every error inside the system is one of
// these, carrying a message; the plug-in's action handlers turn the message
// into a status report.
#pragma once

#include <stdexcept>
#include <string>

namespace liveqr {

// Base class of every error the system raises on purpose.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message, int helpContext = 0)
      : std::runtime_error(message), FHelpContext(helpContext) {}
  const char* Message() const noexcept { return what(); }
  int HelpContext() const noexcept { return FHelpContext; }

 private:
  int FHelpContext;
};

// A text that is no valid number.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// The framework's silent abort: top-level handlers swallow it without a message.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
};

// Raises the silent abort.
[[noreturn]] inline void Abort() {
  throw EAbort();
}

}  // namespace liveqr
