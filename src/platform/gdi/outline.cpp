#include "platform/gdi/outline.h"

#include <cassert>

namespace liveqr {
namespace {

// Directions of travel along the grid lines, clockwise on the screen.
enum : std::uint8_t { kRight, kDown, kLeft, kUp };
constexpr std::int32_t kDx[4] = {1, 0, -1, 0};
constexpr std::int32_t kDy[4] = {0, 1, 0, -1};

}  // namespace

std::vector<std::vector<TGridPoint>> TraceOutlines(const TModuleGrid& grid) {
  const std::int32_t columns = grid.Width + 1;  // grid lines, one more than modules
  const std::int32_t rows = grid.Height + 1;
  // For every crossing of grid lines, the edges that leave it, one bit per
  // direction.
  std::vector<std::uint8_t> leaving(static_cast<std::size_t>(columns) * rows, 0);
  const auto at = [&](std::int32_t x, std::int32_t y) -> std::uint8_t& {
    return leaving[static_cast<std::size_t>(y) * columns + x];
  };
  for (std::int32_t y = 0; y < grid.Height; ++y) {
    for (std::int32_t x = 0; x < grid.Width; ++x) {
      if (!grid.IsDark(x, y)) continue;
      if (!grid.IsDark(x, y - 1)) at(x, y) |= 1 << kRight;
      if (!grid.IsDark(x + 1, y)) at(x + 1, y) |= 1 << kDown;
      if (!grid.IsDark(x, y + 1)) at(x + 1, y + 1) |= 1 << kLeft;
      if (!grid.IsDark(x - 1, y)) at(x, y + 1) |= 1 << kUp;
    }
  }

  std::vector<std::vector<TGridPoint>> outlines;
  for (std::int32_t y0 = 0; y0 < rows; ++y0) {
    for (std::int32_t x0 = 0; x0 < columns; ++x0) {
      // Row by row, the first edge found at a crossing is the top edge of a
      // module (nothing above it can leave to the right unseen), so every
      // outline starts with a horizontal edge.
      while ((at(x0, y0) & (1 << kRight)) != 0) {
        std::vector<TGridPoint> corners{{x0, y0}};
        std::int32_t x = x0, y = y0;
        int direction = kRight;
        for (;;) {
          at(x, y) &= static_cast<std::uint8_t>(~(1 << direction));
          x += kDx[direction];
          y += kDy[direction];
          if (x == x0 && y == y0) break;
          const std::uint8_t next = at(x, y);
          assert(next != 0);
          // Where two outlines cross at a corner, turn right: the modules that
          // touch only there stay apart.
          const int right = (direction + 1) % 4, left = (direction + 3) % 4;
          const int turn = (next & (1 << right)) != 0  ? right
                           : (next & (1 << direction)) ? direction
                                                       : left;
          if (turn != direction) corners.push_back({x, y});
          direction = turn;
        }
        outlines.push_back(std::move(corners));
      }
    }
  }
  return outlines;
}

}  // namespace liveqr
