#include "platform/graphics/raster.h"

#include "platform/graphics/wide_int.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace liveqr {

namespace {

// Products of two coordinate differences need up to 66 bits.
using Wide = TWide;

std::int64_t CeilDiv(const Wide& n, const Wide& d) {  // d > 0
  return TWide::CeilDiv(n, d);
}

std::int64_t FloorDiv(const Wide& n, const Wide& d) {  // d > 0
  return TWide::FloorDiv(n, d);
}

struct Edge {
  std::int64_t X0, Y0, X1, Y1;  // Y0 < Y1
};

}  // namespace

TRect Intersect(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  if (IsEmpty(r)) r = TRect{};
  return r;
}

namespace {

// The edges of a closed ring of points; horizontal edges cross no pixel
// centre row and are left out. Widens top and bottom to the rows it spans.
void CollectEdges(const std::vector<TPoint>& points, std::vector<Edge>& edges, std::int64_t& top,
                  std::int64_t& bottom) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const TPoint& a = points[i];
    const TPoint& b = points[(i + 1) % points.size()];
    top = std::min<std::int64_t>(top, a.Y);
    bottom = std::max<std::int64_t>(bottom, a.Y);
    if (a.Y == b.Y) continue;
    if (a.Y < b.Y) {
      edges.push_back(Edge{a.X, a.Y, b.X, b.Y});
    } else {
      edges.push_back(Edge{b.X, b.Y, a.X, a.Y});
    }
  }
}

// The interior the edges enclose, by the alternate rule, row by row.
void ScanEdges(const std::vector<Edge>& edges, std::int64_t top, std::int64_t bottom,
               const TRect& bounds, const TSpanSink& sink) {
  const std::int64_t firstRow = std::max<std::int64_t>(top, bounds.Top);
  const std::int64_t endRow = std::min<std::int64_t>(bottom, bounds.Bottom);
  std::vector<std::int64_t> starts;
  for (std::int64_t y = firstRow; y < endRow; ++y) {
    // Centre row y + 0.5 crosses the edges with Y0 <= y < Y1. Each crossing c
    // is stored as the first pixel whose centre lies at or right of it:
    // ceil(c - 0.5), with c - 0.5 = X0 + ((2 (y - Y0) + 1) dx - dy) / (2 dy).
    starts.clear();
    for (const Edge& e : edges) {
      if (y < e.Y0 || y >= e.Y1) continue;
      const Wide dx = e.X1 - e.X0, dy = e.Y1 - e.Y0;
      const Wide n = Wide(2 * (y - e.Y0) + 1) * dx - dy;
      starts.push_back(e.X0 + CeilDiv(n, Wide(2 * (e.Y1 - e.Y0))));
    }
    std::sort(starts.begin(), starts.end());
    for (std::size_t i = 0; i + 1 < starts.size(); i += 2) {
      const std::int64_t left = std::max<std::int64_t>(starts[i], bounds.Left);
      const std::int64_t right = std::min<std::int64_t>(starts[i + 1], bounds.Right);
      if (left < right) {
        sink(static_cast<std::int32_t>(y), static_cast<std::int32_t>(left),
             static_cast<std::int32_t>(right));
      }
    }
  }
}

}  // namespace

void ScanPolygon(const std::vector<TPoint>& points, const TRect& bounds, const TSpanSink& sink) {
  if (points.size() < 3 || IsEmpty(bounds)) return;
  std::vector<Edge> edges;
  edges.reserve(points.size());
  std::int64_t top = points[0].Y, bottom = points[0].Y;
  CollectEdges(points, edges, top, bottom);
  ScanEdges(edges, top, bottom, bounds, sink);
}

void ScanPolygons(const std::vector<std::vector<TPoint>>& polygons, const TRect& bounds,
                  const TSpanSink& sink) {
  if (IsEmpty(bounds)) return;
  std::vector<Edge> edges;
  std::int64_t top = std::numeric_limits<std::int64_t>::max();
  std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
  for (const std::vector<TPoint>& points : polygons)
    if (points.size() >= 3) CollectEdges(points, edges, top, bottom);
  if (!edges.empty()) ScanEdges(edges, top, bottom, bounds, sink);
}

std::optional<TRect> AxisRectangle(const std::vector<TPoint>& points) {
  if (points.size() != 4) return std::nullopt;
  const auto [minX, maxX] = std::minmax({points[0].X, points[1].X, points[2].X, points[3].X});
  const auto [minY, maxY] = std::minmax({points[0].Y, points[1].Y, points[2].Y, points[3].Y});
  if (minX == maxX || minY == maxY) return std::nullopt;
  for (std::size_t i = 0; i < 4; ++i) {
    const TPoint& p = points[i];
    const TPoint& q = points[(i + 1) % 4];
    if ((p.X != minX && p.X != maxX) || (p.Y != minY && p.Y != maxY)) return std::nullopt;
    if ((p.X == q.X) == (p.Y == q.Y)) return std::nullopt;  // along a side, not across
  }
  return TRect{minX, minY, maxX, maxY};
}

void ScanLine(const TPoint& from, const TPoint& to, const TRect& bounds, const TPixelSink& sink) {
  const std::int64_t dx = static_cast<std::int64_t>(to.X) - from.X;
  const std::int64_t dy = static_cast<std::int64_t>(to.Y) - from.Y;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t steps = xMajor ? std::llabs(dx) : std::llabs(dy);
  if (steps == 0) return;
  const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
  const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t majorStart = xMajor ? from.X : from.Y;
  const std::int64_t minorStart = xMajor ? from.Y : from.X;
  // Only steps whose major coordinate lies inside the bounds.
  const std::int64_t low = xMajor ? bounds.Left : bounds.Top;
  const std::int64_t high = xMajor ? bounds.Right : bounds.Bottom;
  std::int64_t first = 0, end = steps;
  if (majorSign > 0) {
    first = std::max<std::int64_t>(first, low - majorStart);
    end = std::min<std::int64_t>(end, high - majorStart);
  } else {
    first = std::max<std::int64_t>(first, majorStart - high + 1);
    end = std::min<std::int64_t>(end, majorStart - low + 1);
  }
  for (std::int64_t i = first; i < end; ++i) {
    const std::int64_t m = FloorDiv(Wide(2 * i) * minor + steps, Wide(2 * steps));
    const std::int64_t a = majorStart + majorSign * i;
    const std::int64_t b = minorStart + minorSign * m;
    const std::int64_t x = xMajor ? a : b, y = xMajor ? b : a;
    if (x >= bounds.Left && x < bounds.Right && y >= bounds.Top && y < bounds.Bottom) {
      sink(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    }
  }
}

std::vector<TPoint> PenFootprint(std::int32_t width) {
  if (width <= 1) return {TPoint{0, 0}};
  // Pixel centres within width / 2 of the pen's centre, which sits on a pixel
  // centre for odd widths and on a pixel corner for even ones.
  const double centre = width % 2 == 0 ? -0.5 : 0.0;
  const double radius = width / 2.0;
  std::vector<TPoint> offsets;
  for (std::int32_t dy = -width / 2; dy <= width / 2; ++dy) {
    for (std::int32_t dx = -width / 2; dx <= width / 2; ++dx) {
      const double ex = dx - centre, ey = dy - centre;
      if (ex * ex + ey * ey <= radius * radius) offsets.push_back(TPoint{dx, dy});
    }
  }
  return offsets;
}

}  // namespace liveqr
