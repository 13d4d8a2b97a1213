#include "qr/placement.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace liveqr {
namespace {

std::size_t Index(const TQRCode& code, std::int32_t x, std::int32_t y) {
  return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * code.SymbolWidth;
}

}  // namespace

std::vector<std::uint16_t> DataCellOrder(const TQRCode& code, const TMatrix& matrix) {
  assert(matrix.Width == code.SymbolWidth && matrix.Height == code.SymbolHeight);
  assert(matrix.Cells.size() <= 65536);
  std::vector<std::uint16_t> order;
  WalkDataPath(code, [&](std::int32_t x, std::int32_t y) {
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
