/*
 * Writes a symbol as characters by two routes: the bare matrix digit by digit, or a grid with its
 * margin through GridText.
 */
#include "cli/output.h"

#include "export/text_forms.h"

namespace liveqr {
namespace cli {

std::string TextRows(const TMatrix& matrix) {
  std::string text;
  // Each row needs one extra byte for its newline: 21 x 21 modules take 22 * 21 = 462.
  text.reserve(static_cast<std::size_t>(matrix.Width + 1) * matrix.Height);
  for (std::int32_t y = 0; y < matrix.Height; ++y) {
    for (std::int32_t x = 0; x < matrix.Width; ++x) text += matrix.IsDark(x, y) ? '1' : '0';
    text += '\n';
  }
  return text;
}

std::string TerminalText(const TModuleGrid& grid, TOutputType type) {
  switch (type) {
    case TOutputType::Ascii:
      return GridText(grid, TTextForm::Ascii);
    case TOutputType::AsciiI:
      return GridText(grid, TTextForm::AsciiInverted);
    case TOutputType::Ansi:
      return GridText(grid, TTextForm::Ansi);
    case TOutputType::Ansi256:
      return GridText(grid, TTextForm::Ansi256);
    case TOutputType::Utf8:
      return GridText(grid, TTextForm::Utf8);
    case TOutputType::Utf8I:
      return GridText(grid, TTextForm::Utf8Inverted);
    // TXT and picture types end here with an empty string, not an error.
    default:
      return std::string();
  }
}

}  // namespace cli
}  // namespace liveqr
