/*
 * Tests TMatrix, the grid of character cells that a symbol is drawn into. The cells lie row after
 * row in one vector, next to a saved copy, a position for appending and the module scale set by
 * FitToRect. SetSize comes first, since it sizes and clears both the grid and the append position;
 * on a matrix without a size, reads give a space and fitting does nothing.
 */
#include "qr/matrix.h"

#include <gtest/gtest.h>

#include <string>

namespace liveqr {
namespace {

// The cells as rows of characters, top row first.
std::string Rows(const TMatrix& m) {
  std::string rows;
  for (int y = 0; y < m.Height; ++y) {
    for (int x = 0; x < m.Width; ++x) rows += m.GetCell(x, y);
    rows += '\n';
  }
  return rows;
}

TEST(Matrix, NewMatrixIsEmpty) {
  TMatrix m;
  EXPECT_EQ(m.Width, 0);
  EXPECT_EQ(m.Height, 0);
  EXPECT_EQ(m.ModuleNum, 0);
  EXPECT_EQ(m.ModuleDen, 0);
  EXPECT_TRUE(m.Cells.empty());
  EXPECT_EQ(m.GetCell(0, 0), ' ');
}

TEST(Matrix, SetSizeClearsEveryCell) {
  TMatrix m;
  m.SetSize(21, 21);
  EXPECT_EQ(m.Cells.size(), 441u);
  EXPECT_EQ(m.SavedCells.size(), 441u);
  EXPECT_EQ(m.Cells, std::vector<char>(441, '0'));
  EXPECT_EQ(m.AppendPos, 0);
  EXPECT_EQ(m.CenterX, 10);
  EXPECT_EQ(m.CenterY, 10);
  m.SetCell(3, 4, '7');
  m.AppendCell('1');
  // Asking for the same size again must still clear the cells and rewind AppendPos.
  m.SetSize(21, 21);
  EXPECT_EQ(m.GetCell(3, 4), '0');
  EXPECT_EQ(m.AppendPos, 0);
}

TEST(Matrix, OutsideReadsSpaceAndDropsWrites) {
  TMatrix m;
  m.SetSize(21, 21);
  for (auto [x, y] : {std::pair{-1, 0}, {21, 0}, {0, -1}, {0, 21}}) {
    EXPECT_EQ(m.GetCell(x, y), ' ');
    EXPECT_FALSE(m.IsDark(x, y));
    EXPECT_FALSE(m.IsFunction(x, y));
    // Without a check on x itself, a write to (21, 0) would land on the first cell of row 1;
    // comparing the whole vector afterwards catches that.
    m.SetCell(x, y, '3');
  }
  EXPECT_EQ(m.Cells, std::vector<char>(441, '0'));
}

TEST(Matrix, CellClasses) {
  // The three strings run in parallel by position. Odd digits are dark, everything from '2' up is
  // a function cell, and the space is neither.
  const std::string values = "0123456789 ";
  const std::string dark = "0101010101 ";
  const std::string function = "0011111111 ";
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(TMatrix::IsDarkValue(values[i]), dark[i] == '1') << values[i];
    EXPECT_EQ(TMatrix::IsFunctionValue(values[i]), function[i] == '1') << values[i];
  }
  EXPECT_FALSE(TMatrix::IsDarkValue('/'));  // below "0": negative remainder
  // Where char is signed this value is -1, so a plain signed comparison with '2' would get it
  // wrong.
  EXPECT_TRUE(TMatrix::IsFunctionValue('\xFF'));
}

TEST(Matrix, Lines) {
  TMatrix m;
  m.SetSize(5, 4);
  // The third argument is the distance to the last cell, so n draws n + 1 cells: 0 draws one, and
  // the 2 of the vertical line draws three.
  m.HorzLine(1, 1, 0, '3');   // one cell
  m.HorzLine(1, 2, -1, '3');  // none
  m.VertLine(4, 0, 2, '5');
  m.HorzLine(2, 3, 5, '7');  // clipped at the edge
  EXPECT_EQ(Rows(m),
            "00005\n"
            "03005\n"
            "00005\n"
            "00777\n");
}

TEST(Matrix, FrameRect) {
  TMatrix m;
  m.SetSize(21, 21);
  // Both corners are inclusive. The top and left sides fall outside the matrix and are dropped,
  // leaving column 7 and row 7.
  m.FrameRect(-1, -1, 7, 7, '2');  // the separator ring of the top-left finder
  for (int y = 0; y < 21; ++y) {
    for (int x = 0; x < 21; ++x) {
      const bool ring = (x == 7 && y <= 7) || (y == 7 && x <= 7);
      EXPECT_EQ(m.GetCell(x, y), ring ? '2' : '0') << x << "," << y;
    }
  }
  TMatrix one;
  one.SetSize(3, 3);
  one.FrameRect(1, 1, 1, 1, '3');
  EXPECT_EQ(Rows(one), "000\n030\n000\n");
}

TEST(Matrix, FitToRect) {
  TMatrix m;
  m.SetSize(21, 21);
  m.FitToRect(TRect{0, 0, 100, 50});
  EXPECT_EQ(m.ModuleNum, 2380);  // 50 / 21 in thousandths
  EXPECT_EQ(m.ModuleDen, 1000);
  EXPECT_EQ(m.Bounds, (TRect{0, 0, 100, 50}));
  // Module edges: 0, 2, 5, 7, 10, ... 48, 50.
  auto edge = [&](int i) {
    // Rounds to the nearest pixel: edge 21 is 49.98 and becomes 50, where plain division would
    // give 49 and miss the border of the rectangle.
    return static_cast<int>((static_cast<std::int64_t>(i) * m.ModuleNum * 2 + m.ModuleDen) /
                            (2 * m.ModuleDen));
  };
  const int expected[] = {0, 2, 5, 7, 10};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(edge(i), expected[i]) << i;
  EXPECT_EQ(edge(20), 48);
  EXPECT_EQ(edge(21), 50);

  m.FitToRect(TRect{0, 0, 42, 100});  // width decides
  EXPECT_EQ(m.ModuleNum, 2000);

  TMatrix empty;
  // With no modules to divide by, the call must leave scale and bounds untouched.
  empty.FitToRect(TRect{0, 0, 100, 50});
  EXPECT_EQ(empty.ModuleNum, 0);
  EXPECT_EQ(empty.Bounds, TRect{});
}

TEST(Matrix, SaveAndRestore) {
  TMatrix m;
  m.SetSize(4, 4);
  m.SetCell(1, 1, '1');
  m.SaveCells();
  const std::vector<char> saved = m.Cells;
  m.SetCell(1, 1, '8');
  m.SetCell(2, 2, '9');
  m.RestoreCells();
  EXPECT_EQ(m.Cells, saved);
}

TEST(Matrix, AppendCellFillsRowAfterRow) {
  TMatrix m;
  m.SetSize(3, 2);
  for (char c : std::string("123456")) m.AppendCell(c);
  EXPECT_EQ(Rows(m), "123\n456\n");
  EXPECT_EQ(m.AppendPos, 6);
}

}  // namespace
}  // namespace liveqr
