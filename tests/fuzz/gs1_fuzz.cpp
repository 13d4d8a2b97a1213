// GS1 text conversion of random texts in every input form: an error leaves
// an empty result and names a position within the text; a conversion keeps
// every character of the data and only adds or replaces separators.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_input.h"
#include "qr/gs1.h"

using namespace liveqr;

namespace {

constexpr char kGS = '\x1D';

std::string WithoutSeparators(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != kGS) out += c;
  }
  return out;
}

// "(AI)value..." with the brackets around each identifier dropped.
std::string WithoutBrackets(const std::string& text) {
  std::string out;
  bool inIdentifier = false;
  for (char c : text) {
    if (c == '(') {
      inIdentifier = true;
    } else if (c == ')' && inIdentifier) {
      inIdentifier = false;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::TFuzzInput in(data, size);
  const auto type = static_cast<TFNC1Type>(in.InRange(0, 3));
  const auto input = static_cast<TFNC1InputType>(in.InRange(0, 3));
  const std::string text = in.Rest();

  TQRErrorRecord record;
  const std::string out = ConvertGS1Text(text, type, input, record);
  if (type == fnc1None || input == gs1Separators) {
    LIVEQR_FUZZ_CHECK(out == text && record.Code == qeOK);
    return 0;
  }
  if (record.Code != qeOK) {
    LIVEQR_FUZZ_CHECK(input == gs1Classic);
    LIVEQR_FUZZ_CHECK(out.empty());
    LIVEQR_FUZZ_CHECK(record.Idx >= 1 && static_cast<std::size_t>(record.Idx) <= text.size() + 1);
    return 0;
  }
  LIVEQR_FUZZ_CHECK(out.size() <= text.size() + text.size() / 2 + 1);
  switch (input) {
    case gs1Percent:
    case gs1Tilde:
      LIVEQR_FUZZ_CHECK(out.size() <= text.size());
      break;
    case gs1Classic:
      LIVEQR_FUZZ_CHECK(WithoutSeparators(out) == WithoutSeparators(WithoutBrackets(text)));
      break;
    case gs1Separators:
      break;
  }
  return 0;
}
