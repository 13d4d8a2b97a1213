// The host script parser on random texts: a script, or a ScriptError that
// names a line of the text; nothing else.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "host/script.h"

using namespace liveqr::host;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  try {
    const Script script = ParseScript(text, "fuzz.script");
    int previous = 0;
    for (const Command& command : script.commands) {
      LIVEQR_FUZZ_CHECK(command.line > previous && command.line <= lines);
      previous = command.line;
    }
  } catch (const ScriptError& e) {
    LIVEQR_FUZZ_CHECK(e.Line() >= 1 && e.Line() <= lines);
    LIVEQR_FUZZ_CHECK(
        std::string(e.what()).rfind("fuzz.script:" + std::to_string(e.Line()) + ": ", 0) == 0);
  }
  return 0;
}
