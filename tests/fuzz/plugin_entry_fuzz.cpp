// The plug-in's entry points called with random ids, parameter counts and
// texts, on a page of a few rectangles: no call may crash, and the plug-in
// keeps to the host protocol.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/plugin_sandbox.h"
#include "host/host_simulator.h"

using namespace liveqr;
using namespace liveqr::host;

namespace {

// Texts an author would pass, so that the calls reach past the first checks.
const char* const kWords[] = {
    "Rect1",   "rect1",   "Rect2",   "[Changed]", "[Rect1.LiveQRLastError]",
    "Hello",   "",        "0",       "1",         "-1",
    "200",     "$FF",     "255,0,0", "out.bmp",   "out.jpg",
    "out.emf", "out.wmf", "x.txt",   " 7",        "12345678901"};

// 200 of the 256 byte values pick a word, ten for each of the twenty; the other 56 give random
// text of up to 200.
std::string Text(fuzz::TFuzzInput& in) {
  const std::uint8_t pick = in.Byte();
  if (pick < 200) return kWords[pick % (sizeof kWords / sizeof kWords[0])];
  return in.Text(200);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterPlugInSandbox();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::TFuzzInput in(data, size);
  // Each input gets its own host and page, so rectangles resized by one input do not carry over to
  // the next.
  HostSimulator host(fuzz::PlugInPath());
  host.AddRectangle("Rect1", 120, 90);
  host.AddRectangle("Rect2", 40, 40);
  host.Start();
  // The cap bounds the time one input can take; a short input ends the loop earlier.
  for (int calls = 0; calls < 24 && !in.Empty(); ++calls) {
    const std::uint8_t call = in.Byte() % 8;
    // Most ids lie in or just around a small range, so that calls reach real actions; 26 of 256
    // byte values allow any 32-bit id.
    const std::int32_t id = in.Byte() < 230 ? in.InRange(-1, 12) : in.I32();
    std::vector<std::string> texts;
    for (int count = in.InRange(0, 5); count > 0; --count) texts.push_back(Text(in));
    bool safe = true;
    for (const std::string& text : texts) safe = safe && fuzz::IsSafeText(text);
    // The bytes of a skipped call are already consumed and it counts towards the 24, so the loop
    // still ends.
    if (!safe) continue;
    try {
      switch (call) {
        // Three of the eight call values lead here, which gives actions the largest share.
        case 0:
        case 1:
        case 2:
          host.ExecAction(id, texts);
          break;
        case 3: {
          std::vector<std::optional<std::string>> slots;
          for (const std::string& text : texts) {
            // An empty text becomes a slot without a value, so the plug-in also meets absent
            // parameters.
            slots.emplace_back(text.empty() ? std::nullopt : std::optional<std::string>(text));
          }
          host.EditAction(id, slots);
          break;
        }
        case 4:
          host.Message(id);
          break;
        case 5:
          host.NotifyChildren(in.Bool() ? "Rect1" : "Rect2", in.InRange(0, 8));
          break;
        case 6:
          host.ResizeRectangle(in.Bool() ? "Rect1" : "Rect2", in.InRange(0, 300),
                               in.InRange(0, 300));
          break;
        case 7:
          host.About();
          break;
      }
    } catch (const HostError&) {
    }
    // Checked after every call, also one that ended in a HostError, so the message belongs to the
    // call just made.
    if (!host.ProtocolErrors().empty()) {
      std::fprintf(stderr, "protocol error: %s\n", host.ProtocolErrors().front().c_str());
      LIVEQR_FUZZ_CHECK(!"the plug-in broke the host protocol");
    }
  }
  host.Stop();
  // The list was empty after the last call, so an entry found here comes from stopping the
  // session.
  if (!host.ProtocolErrors().empty()) {
    std::fprintf(stderr, "at the end: %s\n", host.ProtocolErrors().front().c_str());
    LIVEQR_FUZZ_CHECK(!"the plug-in broke the host protocol at the end of the session");
  }
  return 0;
}
