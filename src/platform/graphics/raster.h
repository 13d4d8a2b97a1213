// Scan conversion for raster canvases: which pixels a polygon's interior and
// a line cover, under the pixel rules stated in canvas.h. Pure geometry; the
// caller paints what it is given.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/base/geometry.h"

namespace liveqr {

// Receives the pixels Left <= x < Right of row y.
using TSpanSink = std::function<void(std::int32_t y, std::int32_t left, std::int32_t right)>;
using TPixelSink = std::function<void(std::int32_t x, std::int32_t y)>;

// The interior of the closed polygon with the alternate rule: pixels whose
// centres are inside, a centre on an edge counting for left and top edges
// only. Only rows and columns inside bounds are reported; spans are not empty.
void ScanPolygon(const std::vector<TPoint>& points, const TRect& bounds, const TSpanSink& sink);
// The same for a set of closed polygons filled together (a polygon set's
// holes are where the rule leaves them).
void ScanPolygons(const std::vector<std::vector<TPoint>>& polygons, const TRect& bounds,
                  const TSpanSink& sink);

// The rectangle of a polygon that runs round its four corners, in either
// direction from any corner; nothing for any other polygon or an empty one.
// Such a polygon covers exactly the pixels of the rectangle.
std::optional<TRect> AxisRectangle(const std::vector<TPoint>& points);

// The pixels of the line from `from` to `to`, `to` excluded: one pixel per
// step along the major axis, the minor coordinate rounded half away from the
// start. Only pixels inside bounds are reported.
void ScanLine(const TPoint& from, const TPoint& to, const TRect& bounds, const TPixelSink& sink);

// The pixel offsets of a round pen `width` pixels across, centred on the
// pixel being drawn; a single pixel for widths up to 1.
std::vector<TPoint> PenFootprint(std::int32_t width);

// Intersection of two rectangles (empty when they do not meet).
TRect Intersect(const TRect& a, const TRect& b);
inline bool IsEmpty(const TRect& r) {
  return r.Left >= r.Right || r.Top >= r.Bottom;
}

}  // namespace liveqr
