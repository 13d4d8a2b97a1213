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

// The outlines as a walk along single cell edges finds them: from each
// crossing in row order that has an untraced edge to the right, one edge at
// a time, turning right where it can, else going straight on, else left,
// and stopping where it comes back to that crossing. The tracer's order of
// outlines and corners is this walk's, which the SVG path data keeps.
std::vector<std::vector<TGridPoint>> WalkOutlines(const TModuleGrid& grid) {
  enum { kRight, kDown, kLeft, kUp };
  const std::int32_t dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
  const std::int32_t columns = grid.Width + 1, rows = grid.Height + 1;
  std::vector<int> leaving(static_cast<std::size_t>(columns) * rows, 0);
  const auto at = [&](std::int32_t x, std::int32_t y) -> int& {
    return leaving[static_cast<std::size_t>(y) * columns + x];
  };
  for (std::int32_t y = 0; y < grid.Height; ++y)
    for (std::int32_t x = 0; x < grid.Width; ++x) {
      if (!grid.IsDark(x, y)) continue;
      if (!grid.IsDark(x, y - 1)) at(x, y) |= 1 << kRight;
      if (!grid.IsDark(x + 1, y)) at(x + 1, y) |= 1 << kDown;
      if (!grid.IsDark(x, y + 1)) at(x + 1, y + 1) |= 1 << kLeft;
      if (!grid.IsDark(x - 1, y)) at(x, y + 1) |= 1 << kUp;
    }
  std::vector<std::vector<TGridPoint>> outlines;
  for (std::int32_t y0 = 0; y0 < rows; ++y0)
    for (std::int32_t x0 = 0; x0 < columns; ++x0)
      while ((at(x0, y0) & 1 << kRight) != 0) {
        std::vector<TGridPoint> outline{{x0, y0}};
        std::int32_t x = x0, y = y0;
        int direction = kRight;
        for (;;) {
          at(x, y) &= ~(1 << direction);
          x += dx[direction];
          y += dy[direction];
          if (x == x0 && y == y0) break;
          const int right = (direction + 1) % 4, left = (direction + 3) % 4;
          const int turn = (at(x, y) & 1 << right) != 0       ? right
                           : (at(x, y) & 1 << direction) != 0 ? direction
                                                              : left;
          if (turn != direction) outline.push_back({x, y});
          direction = turn;
        }
        outlines.push_back(outline);
      }
  return outlines;
}

TEST(TraceOutlines, FollowsTheEdgeWalksOrder) {
  // Random grids, sparse to dense, where many outlines meet at corners, and
  // one whose first outline comes back to its start through such a corner.
  std::mt19937 random(36);
  std::vector<TModuleGrid> grids{Grid({
      "#####",
      "###.#",
      ".#.##",
      "#####",
  })};
  for (int round = 0; round < 300; ++round) {
    TModuleGrid grid;
    grid.Width = 1 + static_cast<std::int32_t>(random() % 40);
    grid.Height = 1 + static_cast<std::int32_t>(random() % 40);
    const unsigned dark = 1 + random() % 7;  // in eighths
    for (std::int32_t i = 0; i < grid.Width * grid.Height; ++i)
      grid.Dark.push_back(static_cast<std::uint8_t>(random() % 8 < dark));
    grids.push_back(grid);
  }
  for (std::size_t i = 0; i < grids.size(); ++i)
    EXPECT_EQ(TraceOutlines(grids[i]), WalkOutlines(grids[i])) << i;
}

}  // namespace
}  // namespace liveqr
