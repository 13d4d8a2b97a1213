#include "cli/output.h"

#include <string>

namespace liveqr {
namespace cli {

void WriteText(const TMatrix& matrix, std::ostream& out) {
  std::string line;
  for (std::int32_t y = 0; y < matrix.Height; ++y) {
    line.clear();
    for (std::int32_t x = 0; x < matrix.Width; ++x) line += matrix.IsDark(x, y) ? '1' : '0';
    line += '\n';
    out << line;
  }
}

void WriteUtf8(const TMatrix& matrix, std::ostream& out, std::int32_t quietZone) {
  // Indexed by (top light) * 2 + (bottom light).
  static const char* const kBlocks[] = {" ", "\u2584", "\u2580", "\u2588"};
  // Outside the matrix every module is light: the quiet zone, and below the
  // last row when the height is odd.
  const auto light = [&](std::int32_t x, std::int32_t y) {
    return !matrix.IsDark(x - quietZone, y - quietZone);
  };
  const std::int32_t width = matrix.Width + 2 * quietZone;
  const std::int32_t height = matrix.Height + 2 * quietZone;
  std::string line;
  for (std::int32_t y = 0; y < height; y += 2) {
    line.clear();
    for (std::int32_t x = 0; x < width; ++x) line += kBlocks[light(x, y) * 2 + light(x, y + 1)];
    line += '\n';
    out << line;
  }
}

}  // namespace cli
}  // namespace liveqr
