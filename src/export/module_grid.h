// The symbol as the command's pictures show it: the dark and light modules of
// the matrix inside a light margin, turned by a quarter turn or more, with
// the corner marks of --quiet-zone outside the margin. Every picture and
// terminal output is drawn from this grid, one module at a time or in runs.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/graphics/outline.h"
#include "qr/matrix.h"

namespace liveqr {

// TModuleGrid (platform/graphics/outline.h): Width and Height in modules, the
// margin included.

// The matrix inside margin light modules on every side, turned angle degrees
// counter-clockwise (a multiple of 90). With cornerMarks, a band of one
// module around the margin carries an L-shaped mark at each corner, three
// modules along each side, so that the light zone inside the marks stays
// margin modules wide.
TModuleGrid MakeModuleGrid(const TMatrix& matrix, std::int32_t margin, std::int32_t angle = 0,
                           bool cornerMarks = false);

// The L-shaped marks in the corners of frame, each of two arms arm long and
// thickness thick: top left, top right, bottom left, bottom right, each
// corner's arm along the top or bottom edge first. The grid's marks are these
// in modules; a picture's, in pixels.
std::array<TRect, 8> CornerMarks(const TRect& frame, std::int32_t thickness, std::int32_t arm);

// Columns Left to Right - 1 of a row of dark modules.
struct TModuleRun {
  std::int32_t Left;
  std::int32_t Right;
};

// The runs of dark modules in row y of the grid, from left to right.
void DarkRuns(const TModuleGrid& grid, std::int32_t y, std::vector<TModuleRun>& runs);

}  // namespace liveqr
