// The protocol trace: one line per call across the plug-in boundary, so a user
// can watch the host and the plug-in talk.
//
//   -> plExecAction(3, ["Rect1", "Hello"])                      the host calls an export
//     <- HostSetVariableCallback("[Rect1...]", "000 Ok") = true  the plug-in calls back
//   ~> WM_PAINT to 65556 (TBarcode)                              a plug-in window's message
//   = 1                                                         the export's result
//
// Callbacks are indented under the export they happen in. Texts are quoted
// with the escapes the script reader accepts (\" \\ \n \r \t \xHH), so every
// byte outside printable ASCII is visible and a traced text can be pasted back
// into a script.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace liveqr::host {

// "text" with escapes.
std::string Quote(std::string_view text);
// A string slot as the trace shows it: &"text" or &null.
std::string QuoteSlot(const char* slot);
// The same for a slot's text read back after a call (nullopt: null).
std::string QuoteSlot(const std::optional<std::string>& text);

class Trace {
 public:
  // A trace that writes to out, or writes nothing when out is null.
  explicit Trace(std::ostream* out = nullptr) : out_(out) {}

  bool Enabled() const { return out_ != nullptr; }

  // The host enters an export; call is the export's name with its arguments.
  void Enter(std::string_view call);
  // The export returns; result is its value ("1") or what it left in slots.
  // Without a result nothing is printed.
  void Leave(std::string_view result = {});
  // The plug-in called a host callback; line has the call and its outcome.
  void Callback(std::string_view line);
  // A window message the plug-in's window receives.
  void Message(std::string_view line);
  // Anything else worth a line (notes of the host, session summaries).
  void Note(std::string_view line);

 private:
  void Line(std::string_view prefix, std::string_view text);

  std::ostream* out_;
  int depth_ = 0;
};

}  // namespace liveqr::host
