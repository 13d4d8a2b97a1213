#include "platform/graphics/outline.h"

#include <gtest/gtest.h>

#include <random>

namespace liveqr {
namespace {

TModuleGrid Grid(const std::vector<std::string>& rows) {
  TModuleGrid grid;
  grid.Height = static_cast<std::int32_t>(rows.size());
  grid.Width = static_cast<std::int32_t>(rows[0].size());
  for (const std::string& row : rows)
    for (char c : row) grid.Dark.push_back(c == '#');
  return grid;
}

// Fills the outlines by the non-zero rule at every module centre: the winding
// number is the sum of the vertical edges to the left of the centre.
std::vector<std::uint8_t> Fill(const std::vector<std::vector<TGridPoint>>& outlines,
                               std::int32_t width, std::int32_t height) {
  std::vector<std::uint8_t> dark(static_cast<std::size_t>(width) * height, 0);
  for (std::int32_t y = 0; y < height; ++y)
    for (std::int32_t x = 0; x < width; ++x) {
      int winding = 0;
      for (const auto& polygon : outlines)
        for (std::size_t i = 0; i < polygon.size(); ++i) {
          const TGridPoint& a = polygon[i];
          const TGridPoint& b = polygon[(i + 1) % polygon.size()];
          if (a.X != b.X || a.X > x) continue;
          if (std::min(a.Y, b.Y) <= y && y < std::max(a.Y, b.Y)) winding += b.Y > a.Y ? 1 : -1;
        }
      dark[static_cast<std::size_t>(y) * width + x] = winding != 0;
    }
  return dark;
}

TEST(TraceOutlines, HolesAndCornersThatTouch) {
  const TModuleGrid grid = Grid({
      "#####.",
      "#...#.",
      "#.#.#.",
      "#...##",
      "#####.",
      ".....#",
  });
  const auto outlines = TraceOutlines(grid);
  // The ring, its hole, the dot in the hole, and the module touching the
  // ring's corner only.
  ASSERT_EQ(outlines.size(), 4u);
  EXPECT_EQ(outlines[0][0], (TGridPoint{0, 0}));
  for (const auto& polygon : outlines) {
    ASSERT_EQ(polygon.size() % 2, 0u);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const TGridPoint& a = polygon[i];
      const TGridPoint& b = polygon[(i + 1) % polygon.size()];
      // Edges alternate, horizontal first, and no corner is a straight line.
      EXPECT_EQ(a.Y == b.Y, i % 2 == 0);
      EXPECT_FALSE(a == b);
    }
  }
  EXPECT_EQ(Fill(outlines, grid.Width, grid.Height), grid.Dark);
}

TEST(TraceOutlines, RandomGridsFillBackExactly) {
  std::mt19937 random(15);
  for (int round = 0; round < 50; ++round) {
    TModuleGrid grid;
    grid.Width = 1 + static_cast<std::int32_t>(random() % 23);
    grid.Height = 1 + static_cast<std::int32_t>(random() % 23);
    for (std::int32_t i = 0; i < grid.Width * grid.Height; ++i)
      grid.Dark.push_back(static_cast<std::uint8_t>(random() % 2));
    EXPECT_EQ(Fill(TraceOutlines(grid), grid.Width, grid.Height), grid.Dark) << round;
  }
}

}  // namespace
}  // namespace liveqr
