/*
 * Keeps a symbol's cells in one row-after-row array and derives the module size for drawing.
 * SetSize ends in Clear, which allocates the cells, so it has to run before anything is drawn. The
 * line and frame helpers write through SetCell and so are clipped, while AppendCell fills by
 * running position.
 */
#include "qr/matrix.h"

#include <cassert>

namespace liveqr {

void TMatrix::Clear() {
  CenterX = Width / 2;
  CenterY = Width / 2;
  // Both factors are widened before multiplying, so the product is not formed in 32 bits. A zero
  // or negative dimension empties both arrays.
  const std::size_t count = Width > 0 && Height > 0
                                ? static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height)
                                : 0;
  Cells.assign(count, '0');
  SavedCells.assign(count, '0');
  AppendPos = 0;
}

void TMatrix::SetSize(std::int32_t width, std::int32_t height) {
  Width = width;
  Height = height;
  Clear();
}

void TMatrix::FitToRect(const TRect& rect) {
  if (Width <= 0 || Height <= 0) return;
  Bounds = rect;
  // The width proposes a size and the height replaces it unless the rectangle is taller than
  // needed. For 21 by 21 modules in 210 by 105, g starts at 10, 105 > 210 fails, and g becomes 5,
  // giving ModuleNum 5000.
  double g = static_cast<double>(rect.Right - rect.Left) / Width;
  if (!((rect.Bottom - rect.Top) > Height * g))
    g = static_cast<double>(rect.Bottom - rect.Top) / Height;
  ModuleNum = static_cast<std::int32_t>(1000 * g);
  ModuleDen = 1000;
}

char TMatrix::GetCell(std::int32_t x, std::int32_t y) const {
  if (x < 0 || x >= Width || y < 0 || y >= Height) return ' ';
  return Cells[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * Width];
}

void TMatrix::SetCell(std::int32_t x, std::int32_t y, char value) {
  if (x < 0 || x >= Width || y < 0 || y >= Height) return;
  Cells[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * Width] = value;
}

void TMatrix::HorzLine(std::int32_t x, std::int32_t y, std::int32_t length, char value) {
  for (std::int32_t i = 0; i <= length; ++i) SetCell(x + i, y, value);
}

void TMatrix::VertLine(std::int32_t x, std::int32_t y, std::int32_t length, char value) {
  for (std::int32_t i = 0; i <= length; ++i) SetCell(x, y + i, value);
}

void TMatrix::FrameRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                        char value) {
  HorzLine(x1, y1, x2 - x1, value);
  VertLine(x2, y1, y2 - y1, value);
  HorzLine(x1, y2, x2 - x1, value);
  VertLine(x1, y1, y2 - y1, value);
}

void TMatrix::AppendCell(char value) {
  assert(AppendPos >= 0 && static_cast<std::size_t>(AppendPos) < Cells.size());
  Cells[static_cast<std::size_t>(AppendPos)] = value;
  ++AppendPos;
}

}  // namespace liveqr
