#include "qr/placement.h"

#include <cassert>
#include <cstddef>

namespace liveqr {

void PlaceData(const TQRCode& code, TMatrix& matrix) {
  const std::int32_t w = code.SymbolWidth;
  const std::int32_t h = code.SymbolHeight;
  assert(matrix.Width == w && matrix.Height == h);
  const std::string& bits = code.BitString;
  const std::size_t count = bits.size();
  std::size_t next = 0;
  char* const cells = matrix.Cells.data();
  // Visits one cell; false once every character is placed.
  const auto visit = [&](std::int32_t x, std::int32_t y) {
    if (next == count) return false;
    char& cell = cells[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * w];
    if (cell == '0') cell = bits[next++];
    return true;
  };

  bool up = true;
  std::int32_t right = w - 1;
  for (; right >= 1; right -= 2) {
    if (right == 6 && !code.MicroQR) {
      // The walk steps onto the timing column at its top cell, a finder module,
      // and on to the pair (5, 4) in the direction it would have taken anyway.
      if (!visit(6, 0)) return;
      right = 5;
    }
    if (up) {
      for (std::int32_t y = h - 1; y >= 0; --y)
        if (!visit(right, y) || !visit(right - 1, y)) return;
    } else {
      for (std::int32_t y = 0; y < h; ++y)
        if (!visit(right, y) || !visit(right - 1, y)) return;
    }
    up = !up;
  }
  // Micro QR: the last column alone, the vertical timing column, never free.
  if (right == 0 && h > 0) visit(0, up ? h - 1 : 0);
}

}  // namespace liveqr
