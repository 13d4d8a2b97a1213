#include "platform/graphics/outline.h"

#include <algorithm>
#include <cassert>

namespace liveqr {
namespace {

// Directions of travel along the grid lines, clockwise on the screen.
enum : std::uint8_t { kRight, kDown, kLeft, kUp };

// The direction an outline leaves a crossing in, arriving in direction d
// where the edges leaving it are the bits e: to the right if it can (where
// two outlines cross at a corner, the cells that touch only there stay
// apart), else straight on, else to the left. A table, as the turns follow
// the data and would each cost a mispredicted branch.
struct TTurns {
  std::uint8_t Next[4][16];
  constexpr TTurns() : Next{} {
    for (int d = 0; d < 4; ++d)
      for (int e = 0; e < 16; ++e) {
        const int right = (d + 1) % 4, left = (d + 3) % 4;
        Next[d][e] = static_cast<std::uint8_t>((e & (1 << right)) != 0 ? right
                                               : (e & (1 << d)) != 0   ? d
                                                                       : left);
      }
  }
};
constexpr TTurns kTurns;

}  // namespace

void TraceOutlines(const TModuleGrid& grid, std::vector<TGridPoint>& corners,
                   std::vector<std::size_t>& counts) {
  corners.clear();
  counts.clear();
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
  std::size_t edges = 0;  // at most one corner each
  for (std::int32_t y = 0; y < grid.Height; ++y) {
    const std::uint8_t* cell = dark.data() + static_cast<std::size_t>(y + 1) * framed + 1;
    std::uint8_t* corner = leaving.data() + static_cast<std::size_t>(y) * columns;
    for (std::int32_t x = 0; x < grid.Width; ++x, ++cell, ++corner) {
      if (*cell == 0) continue;
      const bool top = cell[-framed] == 0, right = cell[1] == 0;
      const bool bottom = cell[framed] == 0, left = cell[-1] == 0;
      corner[0] |= static_cast<std::uint8_t>(top << kRight);
      corner[1] |= static_cast<std::uint8_t>(right << kDown);
      corner[columns + 1] |= static_cast<std::uint8_t>(bottom << kLeft);
      corner[columns] |= static_cast<std::uint8_t>(left << kUp);
      edges += top + right + bottom + left;
    }
  }

  // The walk steps through the crossings by their index; a direction's step
  // is one crossing along or one row of crossings across.
  const std::ptrdiff_t step[4] = {1, columns, -1, -columns};
  // Room for a corner at every edge and the crossing written past the last.
  corners.resize(edges + 1);
  TGridPoint* out = corners.data();
  std::size_t used = 0;
  for (std::int32_t y0 = 0; y0 < rows; ++y0) {
    for (std::int32_t x0 = 0; x0 < columns; ++x0) {
      const std::ptrdiff_t start = static_cast<std::ptrdiff_t>(y0) * columns + x0;
      // Row by row, the first edge found at a crossing is the top edge of a
      // cell (nothing above it can leave to the right unseen), so every
      // outline starts with a horizontal edge.
      while ((leaving[start] & (1 << kRight)) != 0) {
        const std::size_t first = used;
        out[used++] = {x0, y0};
        std::ptrdiff_t at = start;
        int direction = kRight;
        for (;;) {
          leaving[at] &= static_cast<std::uint8_t>(~(1 << direction));
          at += step[direction];
          if (at == start) break;
          assert(leaving[at] != 0);
          const int turn = kTurns.Next[direction][leaving[at]];
          // The crossing is written always and kept where the outline turns.
          out[used] = {static_cast<std::int32_t>(at % columns),
                       static_cast<std::int32_t>(at / columns)};
          used += turn != direction;
          direction = turn;
        }
        counts.push_back(used - first);
      }
    }
  }
  corners.resize(used);
}

std::vector<std::vector<TGridPoint>> TraceOutlines(const TModuleGrid& grid) {
  std::vector<TGridPoint> corners;
  std::vector<std::size_t> counts;
  TraceOutlines(grid, corners, counts);
  std::vector<std::vector<TGridPoint>> outlines;
  outlines.reserve(counts.size());
  std::size_t first = 0;
  for (const std::size_t count : counts) {
    outlines.emplace_back(corners.begin() + static_cast<std::ptrdiff_t>(first),
                          corners.begin() + static_cast<std::ptrdiff_t>(first + count));
    first += count;
  }
  return outlines;
}

}  // namespace liveqr
