// The liveqr command line: what a run asks for, and the parser that reads it.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "cli/image_output.h"
#include "qr/qr_types.h"

namespace liveqr {
namespace cli {

enum class TOutputType {
  Text,  // the module matrix, one row per line, "1" dark, "0" light
  Utf8,  // the symbol with its quiet zone in block characters
};

struct TOptions {
  TOutputType Type = TOutputType::Text;
  TQrEccLevel Level = QrEccLevelM;
  std::int32_t Version = 0;  // 0 = the smallest that holds the text
  std::int32_t Mask = 0;     // -1 = automatic
  bool MicroQR = false;
  TQrMode Mode = QrAutomatic;
  std::int32_t ECI = -1;  // -1 = none
  TFNC1Type FNC1 = fnc1None;
  TFNC1InputType GS1Input = gs1Separators;
  std::int32_t AppendIndex = 0;  // structured append: symbol AppendIndex of AppendCount
  std::int32_t AppendCount = 1;
  std::int32_t Parity = 0;
  bool Info = false;
  bool Help = false;
  bool ShowVersion = false;
  bool HasText = false;  // Text came from the command line
  std::string Text;
  std::string InputFile;  // "-" = standard input; empty with no Text too
  TImageOptions Image;    // with a file name: an image file instead of the text output
};

// A command line that cannot be run; the message says why.
class TUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the arguments after the program name. Short options take their value
// as the next argument or attached ("-v5"), long ones as the next argument or
// after "=" ("--version=5"); "--" ends the options. Raises TUsageError.
TOptions ParseOptions(int argc, const char* const* argv);

// The --help text.
std::string UsageText();

}  // namespace cli
}  // namespace liveqr
