#include "platform/gdi/outline.h"

#include <algorithm>
#include <cassert>

namespace liveqr {
namespace {

// Directions of travel along the grid lines, clockwise on the screen.
enum : std::uint8_t { kRight, kDown, kLeft, kUp };

}  // namespace

std::vector<std::vector<TGridPoint>> TraceOutlines(const TModuleGrid& grid) {
  const std::int32_t columns = grid.Width + 1;  // grid lines, one more than modules
  const std::int32_t rows = grid.Height + 1;
  // For every crossing of grid lines, the edges that leave it, one bit per
  // direction.
  std::vector<std::uint8_t> leaving(static_cast<std::size_t>(columns) * rows, 0);
  // The grid in a light frame a cell wide, so that every cell has four
  // neighbours to look at.
  const std::int32_t framed = grid.Width + 2;
  std::vector<std::uint8_t> dark(static_cast<std::size_t>(framed) * (grid.Height + 2), 0);
  for (std::int32_t y = 0; y < grid.Height; ++y)
    std::copy_n(grid.Dark.begin() + static_cast<std::ptrdiff_t>(y) * grid.Width, grid.Width,
                dark.begin() + static_cast<std::ptrdiff_t>(y + 1) * framed + 1);
  for (std::int32_t y = 0; y < grid.Height; ++y) {
    const std::uint8_t* cell = dark.data() + static_cast<std::size_t>(y + 1) * framed + 1;
    std::uint8_t* corner = leaving.data() + static_cast<std::size_t>(y) * columns;
    for (std::int32_t x = 0; x < grid.Width; ++x, ++cell, ++corner) {
      if (*cell == 0) continue;
      if (cell[-framed] == 0) corner[0] |= 1 << kRight;
      if (cell[1] == 0) corner[1] |= 1 << kDown;
      if (cell[framed] == 0) corner[columns + 1] |= 1 << kLeft;
      if (cell[-1] == 0) corner[columns] |= 1 << kUp;
    }
  }

  // The walk steps through the crossings by their index; a direction's step
  // is one crossing along or one row of crossings across.
  const std::ptrdiff_t step[4] = {1, columns, -1, -columns};
  std::vector<std::vector<TGridPoint>> outlines;
  for (std::int32_t y0 = 0; y0 < rows; ++y0) {
    for (std::int32_t x0 = 0; x0 < columns; ++x0) {
      const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(y0) * columns + x0;
      // Row by row, the first edge found at a crossing is the top edge of a
      // cell (nothing above it can leave to the right unseen), so every
      // outline starts with a horizontal edge.
      while ((leaving[start] & (1 << kRight)) != 0) {
        std::vector<TGridPoint> corners;
        corners.reserve(16);  // most outlines have fewer corners: one block each
        corners.push_back({x0, y0});
        std::ptrdiff_t at = start;
        int direction = kRight;
        for (;;) {
          leaving[at] &= static_cast<std::uint8_t>(~(1 << direction));
          at += step[direction];
          if (at == start) break;
          const std::uint8_t next = leaving[at];
          assert(next != 0);
          // Where two outlines cross at a corner, turn right: the cells that
          // touch only there stay apart.
          const int right = (direction + 1) % 4, left = (direction + 3) % 4;
          const int turn = (next & (1 << right)) != 0  ? right
                           : (next & (1 << direction)) ? direction
                                                       : left;
          if (turn != direction)
            corners.push_back(
                {static_cast<std::int32_t>(at % columns), static_cast<std::int32_t>(at / columns)});
          direction = turn;
        }
        outlines.push_back(std::move(corners));
      }
    }
  }
  return outlines;
}

}  // namespace liveqr
