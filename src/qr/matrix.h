// The module matrix of a matrix symbol. Each cell is one character that tells
// at once the module's colour and its kind:
//   "0" free cell or data bit 0 (light)     "1" data bit 1 (dark)
//   "2" / "3" function pattern light / dark
//   "4" / "5" version information bit 0 / 1
//   "6" / "7" format information bit 0 / 1, "7" also the dark module
//   "8" / "9" data module that the mask turned light / dark
// A cell is dark when (c - '0') mod 2 is 1 (signed remainder, so characters
// below "0" are never dark) and a function cell when c > "1" as unsigned
// bytes: only "0" and "1" are maskable. The quiet zone is not part of the
// matrix.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/geometry.h"

namespace liveqr {

class TMatrix {
 public:
  TMatrix() = default;
  virtual ~TMatrix() = default;
  TMatrix(const TMatrix&) = delete;  // a matrix is never assigned to another
  TMatrix& operator=(const TMatrix&) = delete;

  // Sets every cell of both arrays to "0" at the current size, AppendPos to 0
  // and CenterX = CenterY = Width div 2.
  virtual void Clear();
  // Stores both dimensions, then clears.
  virtual void SetSize(std::int32_t width, std::int32_t height);
  // Fixes the module geometry for a target rectangle: square modules as large
  // as fit both ways, in thousandths of a device unit, the symbol at the
  // rectangle's top-left corner. Does nothing for an empty matrix.
  virtual void FitToRect(const TRect& rect);

  // " " outside the matrix; writes outside the matrix are dropped. The
  // function patterns rely on this clipping (separator rings reach one module
  // beyond the symbol's edge).
  char GetCell(std::int32_t x, std::int32_t y) const;
  void SetCell(std::int32_t x, std::int32_t y, char value);
  bool IsDark(std::int32_t x, std::int32_t y) const { return IsDarkValue(GetCell(x, y)); }
  bool IsFunction(std::int32_t x, std::int32_t y) const { return IsFunctionValue(GetCell(x, y)); }

  static bool IsDarkValue(char c) { return (static_cast<int>(c) - '0') % 2 == 1; }
  static bool IsFunctionValue(char c) { return static_cast<unsigned char>(c) > '1'; }

  // length + 1 cells from (x, y) to the right / downwards; nothing when length < 0.
  void HorzLine(std::int32_t x, std::int32_t y, std::int32_t length, char value);
  void VertLine(std::int32_t x, std::int32_t y, std::int32_t length, char value);
  // Outline of the rectangle with corners (x1, y1) and (x2, y2), corners included.
  void FrameRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, char value);

  void SaveCells() { SavedCells = Cells; }
  void RestoreCells() { Cells = SavedCells; }
  // Row-after-row filling for symbologies that produce their cells in order;
  // the caller appends at most Width * Height values after a Clear.
  void AppendCell(char value);

  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t AppendPos = 0;
  std::int32_t ModuleNum = 0;  // module size in thousandths of a device unit
  std::int32_t ModuleDen = 0;  // 1000 once FitToRect has run
  TRect Bounds;
  std::int32_t CenterX = 0;
  std::int32_t CenterY = 0;      // also Width div 2
  std::vector<char> Cells;       // cell (x, y) is element x + y * Width
  std::vector<char> SavedCells;  // copy slot for trying masks
};

}  // namespace liveqr
