/*
 * Lays a symbol out as a grid of bytes, row by row, with 1 for dark. The size is settled first,
 * then each cell of the turned symbol looks up its matrix cell, and the corner marks go onto the
 * outermost ring last.
 */
#include "export/module_grid.h"

namespace liveqr {

TModuleGrid MakeModuleGrid(const TMatrix& matrix, std::int32_t margin, std::int32_t angle,
                           bool cornerMarks) {
  // Odd quarter turns swap width and height; -90 counts too, as its remainder is -90 and not 0.
  const bool sideways = angle % 180 != 0;
  const std::int32_t band = cornerMarks ? 1 : 0;
  // 21 modules with margin 4 and corner marks give a side of 21 + 2 * 5 = 31.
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
      // Brings negative angles into 0 to 359, so -90 is handled as 270.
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
    constexpr std::int32_t kArm = 3;
    const std::int32_t right = grid.Width - 1, bottom = grid.Height - 1;
    // The two size tests keep right - i and bottom - i from going negative on a tiny grid, since
    // set checks no bounds.
    for (std::int32_t i = 0; i < kArm && i < grid.Width && i < grid.Height; ++i) {
      for (const auto& [x, y] :
           {std::pair{i, 0}, std::pair{0, i}, std::pair{right - i, 0}, std::pair{right, i},
            std::pair{i, bottom}, std::pair{0, bottom - i}, std::pair{right - i, bottom},
            std::pair{right, bottom - i}})
        set(x, y);
    }
  }
  return grid;
}

}  // namespace liveqr
