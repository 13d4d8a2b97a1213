#include "qr/placement.h"

#include "qr/test_access.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace liveqr {
namespace {

// Calls visit(x, y) for every cell the zigzag passes, in order, until visit
// gives false.
template <typename Visit>
void Walk(const TQRCode& code, Visit&& visit) {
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

std::size_t Index(const TQRCode& code, std::int32_t x, std::int32_t y) {
  return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * code.SymbolWidth;
}

}  // namespace

void PlaceData(const TQRCode& code, TMatrix& matrix) {
  assert(matrix.Width == code.SymbolWidth && matrix.Height == code.SymbolHeight);
  const std::string& bits = code.BitString;
  std::size_t next = 0;
  char* const cells = matrix.Cells.data();
  Walk(code, [&](std::int32_t x, std::int32_t y) {
    if (next == bits.size()) return false;
    char& cell = cells[Index(code, x, y)];
    if (cell == '0') cell = bits[next++];
    return true;
  });
}

std::vector<std::uint16_t> DataCellOrder(const TQRCode& code, const TMatrix& matrix) {
  assert(matrix.Width == code.SymbolWidth && matrix.Height == code.SymbolHeight);
  assert(matrix.Cells.size() <= 65536);
  std::vector<std::uint16_t> order;
  Walk(code, [&](std::int32_t x, std::int32_t y) {
    const std::size_t index = Index(code, x, y);
    // The walk meets every cell once at most, so each free one is listed once.
    if (matrix.Cells[index] == '0') order.push_back(static_cast<std::uint16_t>(index));
    return true;
  });
  return order;
}

void PlaceDataInOrder(const TQRCode& code, const std::vector<std::uint16_t>& order,
                      TMatrix& matrix) {
  const std::size_t count = std::min(code.BitString.size(), order.size());
  // Plain pointers: a store through char* could otherwise change the vectors'
  // own pointers, as far as the compiler knows, and they would be read anew
  // for every cell.
  const char* const bits = code.BitString.data();
  const std::uint16_t* const cell = order.data();
  char* const cells = matrix.Cells.data();
  for (std::size_t i = 0; i < count; ++i) cells[cell[i]] = bits[i];
}

}  // namespace liveqr
