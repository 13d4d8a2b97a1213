// The grid's shared pieces: the runs of a module row and the corner marks,
// which the grid and the command's pictures with captions both draw.
#include "export/module_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace liveqr {
namespace {

TModuleGrid GridOfRows(const std::vector<std::string>& rows) {
  TModuleGrid grid;
  grid.Width = static_cast<std::int32_t>(rows.front().size());
  grid.Height = static_cast<std::int32_t>(rows.size());
  for (const std::string& row : rows)
    for (char c : row) grid.Dark.push_back(c == '1' ? 1 : 0);
  return grid;
}

TEST(ModuleGrid, DarkRunsOfARow) {
  const struct {
    const char* row;
    std::vector<std::pair<std::int32_t, std::int32_t>> runs;
  } cases[] = {
      {"0000000", {}},
      {"1111111", {{0, 7}}},
      {"0110111", {{1, 3}, {4, 7}}},
      {"1010101", {{0, 1}, {2, 3}, {4, 5}, {6, 7}}},
  };
  std::vector<TModuleRun> runs{{9, 9}};  // what was there before goes
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    DarkRuns(GridOfRows({"0000000", c.row}), 1, runs);
    std::vector<std::pair<std::int32_t, std::int32_t>> got;
    for (const TModuleRun& run : runs) got.emplace_back(run.Left, run.Right);
    EXPECT_EQ(got, c.runs);
  }
}

// The marks of a picture in pixels cover what the grid's marks cover in
// modules, scaled: three modules along each edge at every corner.
TEST(ModuleGrid, CornerMarksInPixelsAreTheGridsScaled) {
  TMatrix matrix;
  matrix.SetSize(11, 11);
  for (char& cell : matrix.Cells) cell = '0';
  const TModuleGrid grid = MakeModuleGrid(matrix, 2, 0, true);
  constexpr std::int32_t kPixels = 3;
  std::vector<std::uint8_t> painted(static_cast<std::size_t>(grid.Width * kPixels) * grid.Height *
                                    kPixels);
  const std::int32_t side = grid.Width * kPixels;
  for (const TRect& mark : CornerMarks(TRect{0, 0, side, side}, kPixels, 3 * kPixels))
    for (std::int32_t y = mark.Top; y < mark.Bottom; ++y)
      for (std::int32_t x = mark.Left; x < mark.Right; ++x)
        painted[static_cast<std::size_t>(y) * side + x] = 1;
  for (std::int32_t y = 0; y < side; ++y)
    for (std::int32_t x = 0; x < side; ++x)
      ASSERT_EQ(painted[static_cast<std::size_t>(y) * side + x] != 0,
                grid.IsDark(x / kPixels, y / kPixels))
          << x << ", " << y;
}

}  // namespace
}  // namespace liveqr
