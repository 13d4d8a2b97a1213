// Data placement: lays the encoder object's final bit string into the free
// cells of the matrix along the two-module-wide zigzag of QR Code.
#pragma once

#include <cstdint>
#include <vector>

#include "qr/matrix.h"
#include "qr/qr_code.h"

namespace liveqr {

// The zigzag walks the column pairs from the right edge, alternately upwards
// and downwards (the first pair upwards), each row right cell before left
// cell; QR Code skips the vertical timing column 6, passing once over (6, 0),
// and Micro QR ends on column 0. The data fill the cells on the way that still
// hold "0" (PlaceData, in qr/test_access.h, walks and fills at once). rMQR
// walks the same two-column strips from its right-hand timing column on.

// Calls visit(x, y) for every cell the zigzag passes, in order, until visit
// gives false.
template <typename Visit>
void WalkDataPath(const TQRCode& code, Visit&& visit) {
  const std::int32_t w = code.SymbolWidth;
  const std::int32_t h = code.SymbolHeight;
  bool up = true;
  // rMQR starts left of its right-hand timing column and skips no other.
  std::int32_t right = code.RMQR ? w - 2 : w - 1;
  for (; right >= 1; right -= 2) {
    if (right == 6 && !code.MicroQR && !code.RMQR) {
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

// The free cells on the zigzag, as indices into Cells, in its order.
std::vector<std::uint16_t> DataCellOrder(const TQRCode& code, const TMatrix& matrix);

// The next character of BitString into each cell of order, in that order;
// stops when either runs out. Fast path: the order is worked out once per
// kind (see BuildMatrix), where walking the zigzag tests every cell of the
// symbol for each one. Measured by qr_symbol_bench, BM_LiveQR_BuildMatrix.
void PlaceDataInOrder(const TQRCode& code, const std::vector<std::uint16_t>& order,
                      TMatrix& matrix);

}  // namespace liveqr
