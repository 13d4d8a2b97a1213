// The symbol as the command's pictures show it: the dark and light modules of
// the matrix inside a light margin, turned by a quarter turn or more, with
// the corner marks of --quiet-zone outside the margin. Every picture and
// terminal output is drawn from this grid, one module at a time or in runs.
#pragma once

#include <cstdint>
#include <vector>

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

}  // namespace liveqr
