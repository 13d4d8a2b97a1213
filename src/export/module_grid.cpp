/*
 * Lays a symbol's matrix out as a grid of modules with a margin, a turn and optional corner marks,
 * and reads such a grid back as runs. MakeModuleGrid walks the turned symbol and looks up the
 * matrix cell behind each position, then fills in the rectangles CornerMarks returns. DarkRuns
 * reduces one row to its stretches of dark modules.
 */
#include "export/module_grid.h"

#include <algorithm>

namespace liveqr {

TModuleGrid MakeModuleGrid(const TMatrix& matrix, std::int32_t margin, std::int32_t angle,
                           bool cornerMarks) {
  const bool sideways = angle % 180 != 0;
  const std::int32_t band = cornerMarks ? 1 : 0;
  // The marks get a band of their own outside the margin: 25 modules with margin 4 make a grid of
  // 35 with marks, 33 without.
  const std::int32_t outside = margin + band;
  TModuleGrid grid;
  const std::int32_t w = sideways ? matrix.Height : matrix.Width;
  const std::int32_t h = sideways ? matrix.Width : matrix.Height;
  grid.Width = w + 2 * outside;
  grid.Height = h + 2 * outside;
  grid.Dark.assign(static_cast<std::size_t>(grid.Width) * grid.Height, 0);
  const auto set = [&](std::int32_t x, std::int32_t y) {
    grid.Dark[static_cast<std::size_t>(y) * grid.Width + x] = 1;
  };
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      // (x, y) of the turned symbol shows the matrix cell (sx, sy); a
      // counter-clockwise quarter turn brings the top-right corner to the top left.
      std::int32_t sx = x, sy = y;
      // Brings negative angles into 0 to 359, as % keeps the sign: -90 becomes 270.
      switch ((angle % 360 + 360) % 360) {
        case 90:
          sx = matrix.Width - 1 - y;
          sy = x;
          break;
        case 180:
          sx = matrix.Width - 1 - x;
          sy = matrix.Height - 1 - y;
          break;
        case 270:
          sx = y;
          sy = matrix.Height - 1 - x;
          break;
        default:
          break;
      }
      if (matrix.IsDark(sx, sy)) set(x + outside, y + outside);
    }
  }
  if (cornerMarks) {
    // Shortened in a grid under 3 modules, so the marks stay inside it.
    const std::int32_t arm = std::min({3, grid.Width, grid.Height});
    for (const TRect& mark : CornerMarks(TRect{0, 0, grid.Width, grid.Height}, 1, arm))
      for (std::int32_t y = mark.Top; y < mark.Bottom; ++y)
        for (std::int32_t x = mark.Left; x < mark.Right; ++x) set(x, y);
  }
  return grid;
}

std::array<TRect, 8> CornerMarks(const TRect& frame, std::int32_t thickness, std::int32_t arm) {
  const TRect& r = frame;
  const std::int32_t t = thickness;
  // Two bars a corner, sharing its thickness-sized square; right and bottom are exclusive.
  return {TRect{r.Left, r.Top, r.Left + arm, r.Top + t},
          TRect{r.Left, r.Top, r.Left + t, r.Top + arm},
          TRect{r.Right - arm, r.Top, r.Right, r.Top + t},
          TRect{r.Right - t, r.Top, r.Right, r.Top + arm},
          TRect{r.Left, r.Bottom - t, r.Left + arm, r.Bottom},
          TRect{r.Left, r.Bottom - arm, r.Left + t, r.Bottom},
          TRect{r.Right - arm, r.Bottom - t, r.Right, r.Bottom},
          TRect{r.Right - t, r.Bottom - arm, r.Right, r.Bottom}};
}

void DarkRuns(const TModuleGrid& grid, std::int32_t y, std::vector<TModuleRun>& runs) {
  runs.clear();
  for (std::int32_t x = 0; x < grid.Width;) {
    if (!grid.IsDark(x, y)) {
      ++x;
      continue;
    }
    std::int32_t end = x + 1;
    while (grid.IsDark(end, y)) ++end;
    // The end is exclusive: dark modules 2, 3 and 4 give {2, 5}.
    runs.push_back(TModuleRun{x, end});
    x = end;
  }
}

}  // namespace liveqr
