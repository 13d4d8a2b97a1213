// The dark modules of a grid as outlines: closed rectilinear polygons along
// the edges between dark and light modules, in module units, so that one
// filled path draws every dark module with no seam between neighbours.
#pragma once

#include <cstdint>
#include <vector>

#include "export/module_grid.h"

namespace liveqr {

struct TGridPoint {
  std::int32_t X;
  std::int32_t Y;
  friend bool operator==(const TGridPoint& a, const TGridPoint& b) {
    return a.X == b.X && a.Y == b.Y;
  }
};

// Each polygon lists its corners only (edges alternate horizontal and
// vertical, the first one horizontal); the last corner joins the first. The
// dark side lies to the right of the direction of travel (y grows
// downwards): outer edges run clockwise on the screen, the edges of holes
// counter-clockwise, so the non-zero and the even-odd fill rules give the
// same picture. Modules that touch at a corner only belong to separate
// polygons.
std::vector<std::vector<TGridPoint>> TraceOutlines(const TModuleGrid& grid);

}  // namespace liveqr
