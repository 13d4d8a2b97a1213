// The content commands: "liveqr wifi --ssid Home --password ... -o wifi.png"
// and one like it for each payload of <liveqr/content.h>. The first
// argument names the kind; its fields are options of their own; every other
// option is one of liveqr's own and applies as it does to a TEXT.
#pragma once

#include <string>

#include "cli/options.h"

namespace liveqr {
namespace cli {

// Whether the arguments after the program name start with a content kind
// ("wifi", "vcard", "sepa", ...). A TEXT that is such a word is encoded as
// a text after "--" or after any option.
bool IsContentCommand(int argc, const char* const* argv);

struct TContentCommand {
  TOptions Options;        // liveqr's options, Text the payload
  bool PrintText = false;  // --print-text: the payload, no symbol
  std::string Help;        // the kind's --help text
};

// Reads a content command, the kind first, and builds its payload. Raises
// TUsageError, also for a field the builder refuses ("sepa --iban: the
// check digits 00 do not hold (mod 97 gives 28, not 1)").
TContentCommand ParseContentCommand(int argc, const char* const* argv);

// The payload as --print-text shows it: ended by a line break.
std::string PrintedPayload(const std::string& payload);

// The kinds for liveqr --help, one line each.
std::string ContentKindsText();

}  // namespace cli
}  // namespace liveqr
