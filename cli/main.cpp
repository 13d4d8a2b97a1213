// liveqr: writes the QR Code or Micro QR symbol of a text.
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "barcode/component.h"
#include "barcode/errors.h"
#include "barcode/qr_control_design.h"
#include "cli/image_output.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/symbol.h"

namespace {

// The text's bytes, unchanged.
std::string ReadInput(const std::string& file) {
  if (file == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
  std::ifstream in(file, std::ios::binary);
  // Read through the stream itself, so that a read error (a folder, say)
  // marks it bad instead of passing for an empty file.
  std::string bytes;
  char block[4096];
  while (in.read(block, sizeof block) || in.gcount() > 0) bytes.append(block, in.gcount());
  if (!in.eof() || in.bad()) throw std::runtime_error("cannot read '" + file + "'");
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace liveqr;
  cli::TOptions options;
  try {
    options = cli::ParseOptions(argc - 1, argv + 1);
  } catch (const cli::TUsageError& error) {
    std::cerr << "liveqr: " << error.what() << '\n';
    return 2;
  }
  if (options.Help) {
    std::cout << cli::UsageText();
    return 0;
  }
  if (options.ShowVersion) {
    std::cout << "liveqr " << LIVEQR_VERSION << '\n';
    return 0;
  }

  std::ios::sync_with_stdio(false);
  try {
    const std::string text = options.HasText ? options.Text : ReadInput(options.InputFile);
    TBarcodeComponent component;
    if (!options.Image.FileName.empty()) {
      // The image starts from the QR control's design; the command's QR
      // settings and the image options go on top.
      ApplyQRControlDesign(component);
      cli::EncodeSymbol(options, text, component);
      cli::WriteImage(component, options.Image);
      if (options.Info) std::cerr << cli::UsedSettingsText(component) << '\n';
      return 0;
    }
    cli::EncodeSymbol(options, text, component);
    // Written only once the whole symbol is there, so an error leaves no output.
    std::ostringstream out;
    if (options.Type == cli::TOutputType::Utf8) {
      cli::WriteUtf8(component.GetMatrix(), out);
    } else {
      cli::WriteText(component.GetMatrix(), out);
    }
    std::cout << out.str() << std::flush;
    if (options.Info) std::cerr << cli::UsedSettingsText(component) << '\n';
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return std::cout ? 0 : 1;
}
