// The dark cells of a grid as outlines: closed rectilinear polygons along
// the edges between dark and light cells, in cell units, so that one filled
// path draws every dark cell with no seam between neighbours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace liveqr {

// Cells row after row, each dark or light: the modules of a picture, or
// the cells between the edges of a set of rectangles.
struct TModuleGrid {
  std::int32_t Width = 0;  // in cells
  std::int32_t Height = 0;
  std::vector<std::uint8_t> Dark;  // row after row, 1 for a dark cell

  bool IsDark(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && x < Width && y < Height &&
           Dark[static_cast<std::size_t>(y) * Width + x] != 0;
  }
};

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
// same picture. Cells that touch at a corner only belong to separate
// polygons.
std::vector<std::vector<TGridPoint>> TraceOutlines(const TModuleGrid& grid);
// The same outlines in one list, one after another, and each one's number
// of corners (no block per outline).
void TraceOutlines(const TModuleGrid& grid, std::vector<TGridPoint>& corners,
                   std::vector<std::size_t>& counts);

// The same, with the tracer's working memory kept from one grid to the
// next: a writer that traces one grid after another allocates nothing once
// the buffers have grown to its grids' size.
class TOutlineTracer {
 public:
  void Trace(const TModuleGrid& grid, std::vector<TGridPoint>& corners,
             std::vector<std::size_t>& counts);
  // The bytes the buffers hold on to.
  std::size_t KeptBytes() const;

 private:
  std::vector<std::uint64_t> FRows;   // the dark cells' box as bits, row by row
  std::vector<TGridPoint> FPoints;    // of each corner
  std::vector<std::int32_t> FNext;    // of each edge, the edge after it
  std::vector<std::int32_t> FStarts;  // the corners with an edge to the right
  std::vector<std::int32_t> FColumnCorner;
  std::vector<std::uint8_t> FColumnKind;
};

}  // namespace liveqr
