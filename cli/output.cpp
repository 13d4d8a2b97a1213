/*
 * Turns a finished symbol into text, either as digit rows straight from the matrix or, through
 * GridText, in the terminal form that TextFormOf picks for the type.
 */
#include "cli/output.h"

#include "export/text_forms.h"

namespace liveqr {
namespace cli {

std::string TextRows(const TMatrix& matrix) {
  std::string text;
  // The extra column is the newline: a 21 by 21 matrix takes 22 * 21 = 462 bytes.
  text.reserve(static_cast<std::size_t>(matrix.Width + 1) * matrix.Height);
  for (std::int32_t y = 0; y < matrix.Height; ++y) {
    for (std::int32_t x = 0; x < matrix.Width; ++x) text += matrix.IsDark(x, y) ? '1' : '0';
    text += '\n';
  }
  return text;
}

std::string TerminalText(const TModuleGrid& grid, TOutputType type, std::int32_t firstRow) {
  const std::optional<TTextForm> form = TextFormOf(type);
  return form ? GridText(grid, *form, firstRow) : std::string();
}

}  // namespace cli
}  // namespace liveqr
