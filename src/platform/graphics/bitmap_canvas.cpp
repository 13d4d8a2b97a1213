#include "platform/graphics/bitmap_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/graphics/raster.h"
#include "platform/graphics/text/text_raster.h"

namespace liveqr {

namespace {

// A colour's three bytes in pixel order (blue, green, red).
struct Bgr {
  std::uint8_t B, G, R;
  explicit Bgr(TColor c) : B(GetBValue(c)), G(GetGValue(c)), R(GetRValue(c)) {}
};

void Put(std::uint8_t* p, const Bgr& c) {
  p[0] = c.B;
  p[1] = c.G;
  p[2] = c.R;
}

std::uint8_t Mix(std::uint8_t over, std::uint8_t under, unsigned coverage) {
  return static_cast<std::uint8_t>((over * coverage + under * (255 - coverage) + 127) / 255);
}

// The diagonal cross-hatch, 8 x 8 from the device origin: both diagonals.
bool OnDiagCross(std::int32_t x, std::int32_t y) {
  return ((x - y) & 7) == 0 || ((x + y) & 7) == 7;
}

// The nearest device coordinate, held within the 32-bit range.
std::int32_t ToDevice(double v) {
  return static_cast<std::int32_t>(std::lround(std::clamp(v, -2147483648.0, 2147483647.0)));
}

// Eight pixels of one colour, three times its 8-byte pattern: any run of the
// colour starting on a pixel is a prefix of the pattern repeated.
struct TPixelPattern {
  std::uint8_t Bytes[24];
  explicit TPixelPattern(const Bgr& colour) {
    for (int i = 0; i < 24; i += 3) Put(Bytes + i, colour);
  }
};

// The first length bytes of the pattern (length <= 24) at p, as a few whole
// stores that may overlap.
void StorePattern(std::uint8_t* p, const std::uint8_t* pattern, std::size_t length) {
  if (length >= 8) {
    std::memcpy(p, pattern, 8);
    if (length > 16) std::memcpy(p + 8, pattern + 8, 8);
    std::memcpy(p + length - 8, pattern + length - 8, 8);
  } else if (length >= 4) {
    std::memcpy(p, pattern, 4);
    std::memcpy(p + length - 4, pattern + length - 4, 4);
  } else {
    for (std::size_t i = 0; i < length; ++i) p[i] = pattern[i];
  }
}

// Rows of a solid rectangle at least this wide are copied from its first row.
constexpr std::int32_t kCopiedRowPixels = 32;

// Fills count pixels from p with the pattern's colour: whole stores of eight
// pixels, then the rest.
void FillPixels(std::uint8_t* p, std::int32_t count, const TPixelPattern& pattern) {
  std::size_t length = static_cast<std::size_t>(count) * 3;
  for (; length > 24; length -= 24, p += 24) std::memcpy(p, pattern.Bytes, 24);
  StorePattern(p, pattern.Bytes, length);
}

}  // namespace

void TBitmapCanvas::BrushSpan(std::int32_t y, std::int32_t left, std::int32_t right) {
  const TBrush& brush = GetBrush();
  if (brush.GetStyle() == bsClear || brush.GetColor() == clNone) return;
  const Bgr colour(brush.GetColor());
  std::uint8_t* p = FPixels->Row(y) + static_cast<std::size_t>(left) * 3;
  if (brush.GetStyle() == bsSolid) {
    FillPixels(p, right - left, TPixelPattern(colour));
  } else {
    for (std::int32_t x = left; x < right; ++x, p += 3) {
      if (OnDiagCross(x, y)) Put(p, colour);
    }
  }
}

void TBitmapCanvas::BrushRect(const TRect& rect) {
  const TRect r = Intersect(rect, Bounds());
  if (IsEmpty(r)) return;
  const TBrush& brush = GetBrush();
  if (brush.GetStyle() != bsSolid) {
    for (std::int32_t y = r.Top; y < r.Bottom; ++y) BrushSpan(y, r.Left, r.Right);
    return;
  }
  if (brush.GetColor() == clNone) return;
  const TPixelPattern pattern(Bgr(brush.GetColor()));
  const std::size_t offset = static_cast<std::size_t>(r.Left) * 3;
  const std::int32_t width = r.Right - r.Left;
  const std::uint8_t* first = FPixels->Row(r.Top) + offset;
  FillPixels(FPixels->Row(r.Top) + offset, width, pattern);
  // Wide rows are copies of the first; a few pattern stores beat a copy on
  // narrow ones.
  const bool copyRows = width >= kCopiedRowPixels;
  for (std::int32_t y = r.Top + 1; y < r.Bottom; ++y) {
    std::uint8_t* row = FPixels->Row(y) + offset;
    if (copyRows)
      std::memcpy(row, first, static_cast<std::size_t>(width) * 3);
    else
      FillPixels(row, width, pattern);
  }
}

template <typename Draw>
void TBitmapCanvas::WithPen(Draw draw) {
  const TPen& pen = GetPen();
  if (pen.GetStyle() == psClear || pen.GetColor() == clNone) return;
  const Bgr colour(pen.GetColor());
  const std::vector<TPoint> footprint = PenFootprint(pen.GetWidth());
  const std::int32_t reach = std::max(1, pen.GetWidth());
  // Centres within the pen's reach of the bitmap can still touch it.
  const TRect near{-reach, -reach, FPixels->Width + reach, FPixels->Height + reach};
  TPixelBuffer& pixels = *FPixels;
  auto plot = [&](std::int32_t x, std::int32_t y) {
    for (const TPoint& d : footprint) {
      const std::int64_t px = static_cast<std::int64_t>(x) + d.X;
      const std::int64_t py = static_cast<std::int64_t>(y) + d.Y;
      if (px >= 0 && px < pixels.Width && py >= 0 && py < pixels.Height) {
        Put(pixels.Row(static_cast<std::int32_t>(py)) + px * 3, colour);
      }
    }
  };
  draw(plot, near);
}

void TBitmapCanvas::DoFillRect(const TRect& rect) {
  BrushRect(rect);
}

void TBitmapCanvas::DoFillBand(const TRect& band, TColor colour,
                               const std::vector<TColourRun>& runs) {
  // When solid colours cover every column of the band, its rows come out
  // alike: the first is painted and copied to the others.
  const TRect r = Intersect(band, Bounds());
  if (!SolidBand(band, colour, runs) || IsEmpty(r)) {
    TCanvas::DoFillBand(band, colour, runs);
    return;
  }
  std::uint8_t* first = FPixels->Row(r.Top);
  auto fill = [&](std::int32_t left, std::int32_t right, const TPixelPattern& pattern) {
    left = std::max(left, r.Left);
    right = std::min(right, r.Right);
    if (left < right) FillPixels(first + static_cast<std::size_t>(left) * 3, right - left, pattern);
  };
  fill(r.Left, r.Right, TPixelPattern(Bgr(colour)));
  TColor last = colour;
  TPixelPattern pattern{Bgr(colour)};
  for (const TColourRun& run : runs) {
    if (run.Colour != last) pattern = TPixelPattern(Bgr(last = run.Colour));
    fill(run.Left, run.Right, pattern);
  }
  GetBrush().SetColor(last);
  const std::size_t offset = static_cast<std::size_t>(r.Left) * 3;
  const std::size_t length = static_cast<std::size_t>(r.Right - r.Left) * 3;
  for (std::int32_t y = r.Top + 1; y < r.Bottom; ++y)
    std::memcpy(FPixels->Row(y) + offset, first + offset, length);
}

void TBitmapCanvas::DoRectangle(const TRect& rect) {
  const std::int32_t left = std::min(rect.Left, rect.Right),
                     right = std::max(rect.Left, rect.Right);
  const std::int32_t top = std::min(rect.Top, rect.Bottom),
                     bottom = std::max(rect.Top, rect.Bottom);
  // An empty rectangle draws nothing; past this, left < right and top < bottom,
  // so one pixel in from any side stays in range.
  if (left == right || top == bottom) return;
  const bool outlined = GetPen().GetStyle() != psClear;
  if (!outlined) {
    BrushRect(TRect{left, top, right - 1, bottom - 1});
    return;
  }
  BrushRect(TRect{left + 1, top + 1, right - 1, bottom - 1});
  WithPen([&](auto& plot, const TRect& near) {
    const TRect span = Intersect(TRect{left, top, right, bottom}, near);
    auto row = [&](std::int32_t y) { return y >= span.Top && y < span.Bottom; };
    auto column = [&](std::int32_t x) { return x >= span.Left && x < span.Right; };
    for (std::int32_t x = span.Left; x < span.Right; ++x) {
      if (row(top)) plot(x, top);
      if (row(bottom - 1)) plot(x, bottom - 1);
    }
    for (std::int32_t y = std::max(span.Top, top + 1); y < std::min(span.Bottom, bottom - 1); ++y) {
      if (column(left)) plot(left, y);
      if (column(right - 1)) plot(right - 1, y);
    }
  });
}

void TBitmapCanvas::DoPolygon(const std::vector<TPoint>& points) {
  if (points.size() < 2) return;
  // A turned module or background is an axis-parallel rectangle at quarter
  // turns: filled as one, without scanning its edges row by row.
  if (const std::optional<TRect> rect = AxisRectangle(points)) {
    BrushRect(*rect);
  } else {
    ScanPolygon(points, Bounds(), [this](std::int32_t y, std::int32_t left, std::int32_t right) {
      BrushSpan(y, left, right);
    });
  }
  WithPen([&](auto& plot, const TRect& near) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      ScanLine(points[i], points[(i + 1) % points.size()], near, plot);
    }
  });
}

void TBitmapCanvas::DoMoveTo(const TPoint&) {}

void TBitmapCanvas::DoLineTo(const TPoint& to) {
  const TPoint from = GetPenPos();
  WithPen([&](auto& plot, const TRect& near) { ScanLine(from, to, near, plot); });
}

void TBitmapCanvas::DoTextOut(std::int32_t x, std::int32_t y, const std::string& text,
                              const TRect* clip) {
  const TRect area = clip != nullptr ? Intersect(*clip, Bounds()) : Bounds();
  if (clip != nullptr && GetBrush().GetStyle() == bsSolid && GetBrush().GetColor() != clNone) {
    BrushRect(area);
  }
  if (text.empty() || IsEmpty(area)) return;

  const TLogFont font = GetFont().GetHandle();
  const TTextMetric metric = GetFontMetrics(font);
  const std::int32_t width = GetTextSize(font, text).Width;
  // Offsets of the baseline's start from the reference point before turning.
  double across = 0, down = 0;
  switch (GetTextAlign() & TA_HORIZONTAL_MASK) {
    case TA_CENTER:
      across = -(width / 2);
      break;
    case TA_RIGHT:
      across = -width;
      break;
    default:
      break;
  }
  switch (GetTextAlign() & TA_VERTICAL_MASK) {
    case TA_BASELINE:
      break;
    case TA_BOTTOM:
      down = -metric.tmDescent;
      break;
    default:
      down = metric.tmAscent;
      break;
  }
  double sine = 0, cosine = 1;
  EscapementTurn(font.lfEscapement, &sine, &cosine);
  // An offset (a, d) along and below the baseline, turned counter-clockwise
  // on the screen, lands at (a cos + d sin, d cos - a sin).
  auto turned = [&](double a, double d) {
    return std::make_pair(x + a * cosine + d * sine, y + d * cosine - a * sine);
  };

  TColor background = clNone;
  if (OpaqueTextBackground(&background)) {
    const double cellTop = down - metric.tmAscent, cellBottom = cellTop + metric.tmHeight;
    std::vector<TPoint> cell;
    for (const auto& corner :
         {std::make_pair(across, cellTop), std::make_pair(across + width, cellTop),
          std::make_pair(across + width, cellBottom), std::make_pair(across, cellBottom)}) {
      const auto p = turned(corner.first, corner.second);
      cell.push_back(TPoint{ToDevice(p.first), ToDevice(p.second)});
    }
    const TPixelPattern pattern{Bgr(background)};
    ScanPolygon(cell, area, [&](std::int32_t row, std::int32_t left, std::int32_t right) {
      FillPixels(FPixels->Row(row) + static_cast<std::size_t>(left) * 3, right - left, pattern);
    });
  }

  if (GetFont().GetColor() == clNone) return;
  const auto origin = turned(across, down);
  const TTextMask mask = RenderTextMask(font, text, origin.first, origin.second, area);
  const Bgr colour(GetFont().GetColor());
  for (std::int32_t j = 0; j < mask.Height; ++j) {
    const std::uint8_t* coverage = mask.Coverage.data() + static_cast<std::size_t>(j) * mask.Width;
    std::uint8_t* p = FPixels->Row(mask.Top + j) + static_cast<std::size_t>(mask.Left) * 3;
    for (std::int32_t i = 0; i < mask.Width; ++i, p += 3) {
      const unsigned c = coverage[i];
      if (c == 0) continue;
      p[0] = Mix(colour.B, p[0], c);
      p[1] = Mix(colour.G, p[1], c);
      p[2] = Mix(colour.R, p[2], c);
    }
  }
}

}  // namespace liveqr
