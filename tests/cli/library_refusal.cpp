// liveqr's refusals as the public library gives them: reads a command line as
// liveqr does, asks liveqr::Encode (EncodeSequence for -S) for the symbol and
// prints "liveqr: " and what() of its Error, as liveqr prints its message.
// "encoded" when the library makes the symbol; "not a request" for what the
// command refuses before it asks for a symbol (options, files, the input
// bound, batches).
#include <liveqr/qr.h>

#include <iostream>

#include "cli/input_bound.h"
#include "cli/options.h"
#include "cli/streams.h"

namespace {

using namespace liveqr;

// The command's options as the library's.
Options LibraryOptionsOf(const cli::TOptions& c) {
  Options o;
  o.Level = static_cast<Ecc>(c.Level);
  o.MicroQR = c.MicroQR;
  o.RMQR = c.RMQR;
  o.RMQRHeight = c.RMQRHeight;
  o.RMQRWidth = c.RMQRWidth;
  o.Version = c.Version;
  o.Mask = c.Mask;
  o.DataMode = static_cast<Mode>(c.Mode);
  o.Eci = c.ECI;
  o.Fnc1Mode = static_cast<Fnc1>(c.FNC1);
  o.Gs1Input = static_cast<Gs1Syntax>(c.GS1Input);
  o.AppendCount = c.AppendCount;
  o.AppendIndex = c.AppendIndex;
  o.AppendParity = c.Parity;
  if (c.Segments == TSegmentation::Single) {
    o.Segments = Segmentation::Single;
    o.Encoding = TextEncoding::Bytes;
    o.AutomaticEci = false;
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  cli::TOptions options;
  std::string text;
  try {
    options = cli::ParseOptions(argc - 1, argv + 1);
    if (!options.BatchFile.empty()) throw std::runtime_error("a batch");
    text = options.HasText ? options.Text
                           : cli::ReadInput(options.InputFile, cli::InputBound(options).Bytes);
    cli::CheckInputBound(options, text);
  } catch (const std::exception&) {
    std::cerr << "not a request\n";
    return 3;
  }
  if (options.IgnoreCase && options.Mode != QrKanji)
    for (char& c : text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  try {
    if (options.Structured) {
      EncodeSequence(text, LibraryOptionsOf(options));
    } else {
      Encode(text, LibraryOptionsOf(options));
    }
  } catch (const Error& error) {
    std::cerr << "liveqr: " << error.what() << '\n';
    return 1;
  }
  std::cerr << "encoded\n";
  return 0;
}
