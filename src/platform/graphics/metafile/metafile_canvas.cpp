#include "platform/graphics/metafile/metafile_canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/exceptions.h"
#include "platform/graphics/outline.h"
#include "platform/graphics/raster.h"
#include "platform/graphics/screen.h"
#include "platform/graphics/text/font_engine.h"

namespace liveqr {
namespace {

TRect FrameOf(const TMetafile& metafile) {
  if (metafile.GetWidth() < 0 || metafile.GetHeight() < 0) {
    throw Exception("Invalid metafile size " + std::to_string(metafile.GetWidth()) + " x " +
                    std::to_string(metafile.GetHeight()));
  }
  return TRect{0, 0, metafile.GetMMWidth(), metafile.GetMMHeight()};
}

const TLogPen kNullPen{PS_NULL, 1, clBlack};

// clNone is no colour: such a brush fills nothing and such a pen draws
// nothing, as on a bitmap.
TLogBrush LogBrushOf(const TBrush& brush) {
  if (brush.GetStyle() == bsClear || brush.GetColor() == clNone) {
    return TLogBrush{BS_NULL, clBlack, 0};
  }
  if (brush.GetStyle() == bsDiagCross) return TLogBrush{BS_HATCHED, brush.GetColor(), HS_DIAGCROSS};
  return TLogBrush{BS_SOLID, brush.GetColor(), 0};
}

TLogPen LogPenOf(const TPen& pen) {
  if (pen.GetStyle() == psClear || pen.GetColor() == clNone) return kNullPen;
  return TLogPen{PS_SOLID, pen.GetWidth(), pen.GetColor()};
}

// Replaces the selected object by one made from wanted when they differ: the
// new one is created and selected before the old one is deleted, so that no
// selected object is ever deleted.
template <typename TSelection, typename TLog, typename TCreate>
void Reselect(TEmfWriter& writer, TSelection& selected, const TLog& wanted, TCreate create) {
  if (selected.Handle != 0 && selected.Log == wanted) return;
  const std::uint32_t handle = create(wanted);
  writer.SelectObject(handle);
  if (selected.Handle != 0) writer.DeleteObject(selected.Handle);
  selected.Handle = handle;
  selected.Log = wanted;
}

// Goes back to a stock object and deletes ours, as the recording ends.
template <typename TSelection>
void Deselect(TEmfWriter& writer, TSelection& selected, std::uint32_t stock) {
  if (selected.Handle == 0) return;
  writer.SelectObject(ENHMETA_STOCK_OBJECT | stock);
  writer.DeleteObject(selected.Handle);
  selected.Handle = 0;
}

// The part of inclusive bounds inside a clip rectangle (right and bottom
// outside); inverted when nothing is left.
TRect ClipBounds(const TRect& bounds, const TRect& clip) {
  if (clip.Right <= clip.Left || clip.Bottom <= clip.Top) return TRect{0, 0, -1, -1};
  return TRect{std::max(bounds.Left, clip.Left), std::max(bounds.Top, clip.Top),
               std::min(bounds.Right, clip.Right - 1), std::min(bounds.Bottom, clip.Bottom - 1)};
}

constexpr double kMinDevice = std::numeric_limits<std::int32_t>::min();
constexpr double kMaxDevice = std::numeric_limits<std::int32_t>::max();

// A whole device coordinate, held within the 32-bit range.
std::int32_t ToDevice(double v) {
  return static_cast<std::int32_t>(std::clamp(v, kMinDevice, kMaxDevice));
}

// The pixels (inclusive) of the text's cell: width x cell height placed at
// the reference point by the alignment, turned by the escapement.
TRect TextCellBounds(const TLogFont& font, std::uint32_t align, std::int32_t x, std::int32_t y,
                     std::int32_t width) {
  const TTextMetric metric = GetFontMetrics(font);
  double left = 0;
  if ((align & TA_HORIZONTAL_MASK) == TA_CENTER) {
    left = -(width / 2);
  } else if ((align & TA_HORIZONTAL_MASK) == TA_RIGHT) {
    left = -width;
  }
  const double right = left + width;
  double top = 0, bottom = metric.tmHeight;
  if ((align & TA_VERTICAL_MASK) == TA_BASELINE) {
    top = -metric.tmAscent;
    bottom = metric.tmDescent;
  } else if ((align & TA_VERTICAL_MASK) == TA_BOTTOM) {
    top = -metric.tmHeight;
    bottom = 0;
  }
  // Along the baseline (cos, -sin) and down the glyphs (sin, cos): the
  // escapement turns counter-clockwise on a screen whose y grows downwards.
  double s = 0, c = 1;
  EscapementTurn(font.lfEscapement, &s, &c);
  double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
  for (double u : {left, right}) {
    for (double v : {top, bottom}) {
      const double px = x + u * c + v * s;
      const double py = y - u * s + v * c;
      minX = std::min(minX, px);
      maxX = std::max(maxX, px);
      minY = std::min(minY, py);
      maxY = std::max(maxY, py);
    }
  }
  const double firstX = std::floor(minX), firstY = std::floor(minY);
  const double lastX = std::ceil(maxX) - 1, lastY = std::ceil(maxY) - 1;
  if (lastX < kMinDevice || lastY < kMinDevice || firstX > kMaxDevice || firstY > kMaxDevice) {
    return TRect{0, 0, -1, -1};  // wholly beyond the device coordinates
  }
  return TRect{ToDevice(firstX), ToDevice(firstY), ToDevice(lastX), ToDevice(lastY)};
}

}  // namespace

TMetafileCanvas::TMetafileCanvas(TMetafile& metafile)
    : FMetafile(metafile), FWriter(metafile.GetReference(), FrameOf(metafile)) {}

TMetafileCanvas::~TMetafileCanvas() {
  FlushFill();
  Deselect(FWriter, FFontSelected, SYSTEM_FONT);
  Deselect(FWriter, FPenSelected, BLACK_PEN);
  if (FBrushSelected.Handle != 0) FWriter.SelectObject(ENHMETA_STOCK_OBJECT | WHITE_BRUSH);
  for (const TSelected<TLogBrush>& brush : FBrushes) FWriter.DeleteObject(brush.Handle);
  FMetafile.SetEnhancedBits(FWriter.Close());
}

void TMetafileCanvas::UseBrush() {
  UseLogBrush(LogBrushOf(GetBrush()));
}

void TMetafileCanvas::UseLogBrush(const TLogBrush& wanted) {
  if (FBrushSelected.Handle == 0 || FBrushSelected.Log != wanted) SelectBrush(wanted);
  // A hatch leaves its gaps as they were only with a transparent background.
  if (wanted.lbStyle == BS_HATCHED) UseBkMode(TRANSPARENT);
}

// A brush kept from before is selected again; a new one is created, and when
// kKeptBrushes are alive the least recently used goes first.
void TMetafileCanvas::SelectBrush(const TLogBrush& wanted) {
  const auto kept = std::find_if(FBrushes.begin(), FBrushes.end(),
                                 [&](const TSelected<TLogBrush>& b) { return b.Log == wanted; });
  if (kept != FBrushes.end()) {
    FWriter.SelectObject(kept->Handle);
    FBrushSelected = *kept;
    std::rotate(kept, kept + 1, FBrushes.end());  // the last used goes last
    return;
  }
  if (FBrushes.size() == kKeptBrushes) {
    // The least recently used; the selected one is the last.
    FWriter.DeleteObject(FBrushes.front().Handle);
    FBrushes.erase(FBrushes.begin());
  }
  const std::uint32_t handle = FWriter.CreateBrushIndirect(wanted);
  FWriter.SelectObject(handle);
  FBrushSelected = TSelected<TLogBrush>{handle, wanted};
  FBrushes.push_back(FBrushSelected);
}

namespace {

// Joins b to a when they share a whole side: their union is then a rectangle.
bool Join(TRect& a, const TRect& b) {
  if (a.Left == b.Left && a.Right == b.Right) {
    if (b.Top == a.Bottom) return a.Bottom = b.Bottom, true;
    if (b.Bottom == a.Top) return a.Top = b.Top, true;
  } else if (a.Top == b.Top && a.Bottom == b.Bottom) {
    if (b.Left == a.Right) return a.Right = b.Right, true;
    if (b.Right == a.Left) return a.Left = b.Left, true;
  }
  return false;
}

}  // namespace

void TMetafileCanvas::Fill(const TRect& rect) {
  const TLogBrush brush = LogBrushOf(GetBrush());
  if (FPending && FPending->Brush == brush && Join(FPending->Rect, rect)) return;
  FlushFill();
  FPending = TPendingFill{rect, brush};
}

// A polygon without outline over the rectangle's corners: players fill the
// pixels whose centres it covers, exactly Left <= x < Right, Top <= y < Bottom.
void TMetafileCanvas::FlushFill() {
  if (FBands) {
    const TPendingBands bands = std::move(*FBands);
    FBands.reset();
    FlushBands(bands);
  }
  if (!FPending) return;
  const TPendingFill fill = *FPending;
  FPending.reset();
  UseLogBrush(fill.Brush);
  UsePen(kNullPen);
  UsePolyFillMode();
  const TRect& r = fill.Rect;
  const TPoint corners[] = {
      {r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
  FWriter.Polygon(corners, 4);
}

namespace {

// The distinct values of edges, in order, and where each value stands in
// them. Coordinates within a span of kDenseSpan are marked in a table (a
// symbol's run edges repeat a few hundred values thousands of times); wider
// ones are sorted.
class TEdgeIndex {
 public:
  explicit TEdgeIndex(const std::vector<std::int32_t>& edges) {
    const auto [low, high] = std::minmax_element(edges.begin(), edges.end());
    if (static_cast<std::int64_t>(*high) - *low < kDenseSpan) {
      FLow = *low;
      FDense.assign(static_cast<std::size_t>(*high - *low) + 1, -1);
      for (std::int32_t e : edges) FDense[static_cast<std::size_t>(e - FLow)] = 0;
      for (std::size_t v = 0; v < FDense.size(); ++v)
        if (FDense[v] == 0) {
          FDense[v] = static_cast<std::int32_t>(FValues.size());
          FValues.push_back(FLow + static_cast<std::int32_t>(v));
        }
    } else {
      FValues = edges;
      std::sort(FValues.begin(), FValues.end());
      FValues.erase(std::unique(FValues.begin(), FValues.end()), FValues.end());
    }
  }
  const std::vector<std::int32_t>& Values() const { return FValues; }
  std::int32_t Of(std::int32_t v) const {
    if (!FDense.empty()) return FDense[static_cast<std::size_t>(v - FLow)];
    return static_cast<std::int32_t>(std::lower_bound(FValues.begin(), FValues.end(), v) -
                                     FValues.begin());
  }

 private:
  static constexpr std::int64_t kDenseSpan = 1 << 16;
  std::int32_t FLow = 0;
  std::vector<std::int32_t> FDense;
  std::vector<std::int32_t> FValues;
};

// Polygons as their points one polygon after another, and each one's count.
struct TOutlines {
  std::vector<TPoint> Points;
  std::vector<std::size_t> Counts;
};

// The outlines of the union of rectangles that do not overlap, in device
// units: the rectangles' edges cut the plane into cells, the covered cells
// are traced.
TOutlines OutlinesOf(const std::vector<TRect>& rects) {
  if (rects.empty()) return {};
  std::vector<std::int32_t> lefts, tops;
  lefts.reserve(2 * rects.size());
  tops.reserve(2 * rects.size());
  for (const TRect& r : rects) {
    lefts.push_back(r.Left);
    lefts.push_back(r.Right);
    tops.push_back(r.Top);
    tops.push_back(r.Bottom);
  }
  const TEdgeIndex xs(lefts), ys(tops);
  TModuleGrid cells;
  cells.Width = static_cast<std::int32_t>(xs.Values().size()) - 1;
  cells.Height = static_cast<std::int32_t>(ys.Values().size()) - 1;
  cells.Dark.assign(static_cast<std::size_t>(cells.Width) * cells.Height, 0);
  for (const TRect& r : rects) {
    const std::int32_t left = xs.Of(r.Left), right = xs.Of(r.Right);
    const std::int32_t bottom = ys.Of(r.Bottom);
    for (std::int32_t y = ys.Of(r.Top); y < bottom; ++y)
      std::fill_n(cells.Dark.begin() + static_cast<std::ptrdiff_t>(y) * cells.Width + left,
                  right - left, std::uint8_t{1});
  }
  std::vector<TGridPoint> corners;
  TOutlines outlines;
  TraceOutlines(cells, corners, outlines.Counts);
  outlines.Points.reserve(corners.size());
  for (const TGridPoint& c : corners)
    outlines.Points.push_back(TPoint{xs.Values()[c.X], ys.Values()[c.Y]});
  return outlines;
}

}  // namespace

// The background as one rectangle, then each colour's runs as one set of
// outlines: the bands do not overlap one another, so their runs can wait for
// the backgrounds of the bands below them.
void TMetafileCanvas::FlushBands(const TPendingBands& bands) {
  UsePen(kNullPen);
  UsePolyFillMode();
  UseLogBrush(bands.Background);
  const TRect& r = bands.Area;
  const TPoint corners[] = {
      {r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
  FWriter.Polygon(corners, 4);
  for (const TPendingRuns& runs : bands.Runs) {
    UseLogBrush(runs.Brush);
    const TOutlines outlines = OutlinesOf(runs.Rects);
    FWriter.PolyPolygon(outlines.Points, outlines.Counts);
  }
}

void TMetafileCanvas::UsePen(const TLogPen& pen) {
  Reselect(FWriter, FPenSelected, pen, [this](const TLogPen& p) { return FWriter.CreatePen(p); });
}

void TMetafileCanvas::UseCanvasPen() {
  UsePen(LogPenOf(GetPen()));
}

void TMetafileCanvas::UseFont() {
  Reselect(FWriter, FFontSelected, GetFont().GetHandle(),
           [this](const TLogFont& f) { return FWriter.ExtCreateFontIndirectW(f); });
}

void TMetafileCanvas::UseBkMode(std::uint32_t mode) {
  if (FBkMode == mode) return;
  FWriter.SetBkMode(mode);
  FBkMode = mode;
}

void TMetafileCanvas::UseBkColor(TColor colour) {
  if (FBkColor == colour) return;
  FWriter.SetBkColor(colour);
  FBkColor = colour;
}

void TMetafileCanvas::UseTextColor(TColor colour) {
  if (FTextColor == colour) return;
  FWriter.SetTextColor(colour);
  FTextColor = colour;
}

void TMetafileCanvas::UseTextAlign(std::uint32_t flags) {
  if (FTextAlign == flags) return;
  FWriter.SetTextAlign(flags);
  FTextAlign = flags;
}

void TMetafileCanvas::UsePolyFillMode() {
  if (FPolyFillModeSet) return;
  FWriter.SetPolyFillMode(ALTERNATE);
  FPolyFillModeSet = true;
}

void TMetafileCanvas::DoFillRect(const TRect& rect) {
  if (rect.Right <= rect.Left || rect.Bottom <= rect.Top) return;
  Fill(rect);
}

void TMetafileCanvas::DoFillBand(const TRect& band, TColor colour,
                                 const std::vector<TColourRun>& runs) {
  // Solid colours inside the band's columns wait as pending bands; anything
  // else is a fill per rectangle.
  const bool pendable =
      SolidBand(band, colour, runs) && band.Left < band.Right && band.Top < band.Bottom;
  if (!pendable) {
    TCanvas::DoFillBand(band, colour, runs);
    return;
  }
  const TLogBrush background{BS_SOLID, colour, 0};
  if (FBands && (FBands->Background != background || FBands->Area.Left != band.Left ||
                 FBands->Area.Right != band.Right || FBands->Area.Bottom != band.Top))
    FlushFill();
  if (FBands) {
    FBands->Area.Bottom = band.Bottom;
  } else {
    FlushFill();
    FBands = TPendingBands{band, background, {}};
  }
  TColor last = colour;
  for (const TColourRun& run : runs) {
    last = run.Colour;
    if (run.Left == run.Right) continue;
    const TLogBrush brush{BS_SOLID, run.Colour, 0};
    auto kind = std::find_if(FBands->Runs.begin(), FBands->Runs.end(),
                             [&](const TPendingRuns& r) { return r.Brush == brush; });
    if (kind == FBands->Runs.end()) kind = FBands->Runs.insert(kind, TPendingRuns{brush, {}});
    kind->Rects.push_back(TRect{run.Left, band.Top, run.Right, band.Bottom});
  }
  GetBrush().SetColor(last);
}

void TMetafileCanvas::DoRectangle(const TRect& rect) {
  FlushFill();
  UseBrush();
  UseCanvasPen();
  FWriter.Rectangle(TRect{std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom),
                          std::max(rect.Left, rect.Right), std::max(rect.Top, rect.Bottom)});
}

void TMetafileCanvas::DoPolygon(const std::vector<TPoint>& points) {
  if (points.size() < 2) return;
  // Without an outline an axis-parallel rectangle fills what FillRect fills.
  if (LogPenOf(GetPen()) == kNullPen) {
    if (const std::optional<TRect> rect = AxisRectangle(points)) {
      Fill(*rect);
      return;
    }
  }
  FlushFill();
  UseBrush();
  UseCanvasPen();
  UsePolyFillMode();
  FWriter.Polygon(points);
}

void TMetafileCanvas::DoMoveTo(const TPoint& to) {
  FlushFill();
  FWriter.MoveToEx(to);
  FPosition = to;
}

void TMetafileCanvas::DoLineTo(const TPoint& to) {
  FlushFill();
  UseCanvasPen();
  if (FPosition != GetPenPos()) FWriter.MoveToEx(GetPenPos());
  FWriter.LineTo(to);
  FPosition = to;
}

void TMetafileCanvas::DoTextOut(std::int32_t x, std::int32_t y, const std::string& text,
                                const TRect* clip) {
  // A clipped text over a solid brush first fills its rectangle with the
  // brush colour. That is a plain fill, recorded as one, so that players that
  // ignore the rectangle of a text record still show it.
  if (clip != nullptr && GetBrush().GetStyle() == bsSolid && GetBrush().GetColor() != clNone) {
    DoFillRect(*clip);
  }
  // A text in no colour leaves nothing else.
  if (text.empty() || GetFont().GetColor() == clNone) return;
  FlushFill();

  UseFont();
  const TLogFont font = GetFont().GetHandle();
  UseTextColor(GetFont().GetColor());
  UseTextAlign(GetTextAlign());
  TColor background = clNone;
  if (OpaqueTextBackground(&background)) {
    UseBkMode(OPAQUE);
    UseBkColor(background);
  } else {
    UseBkMode(TRANSPARENT);
  }

  const std::vector<std::int32_t> advances = GetCharacterAdvances(font, text);
  std::int32_t width = 0;
  for (std::int32_t a : advances) width += a;
  TRect bounds = TextCellBounds(font, GetTextAlign(), x, y, width);
  if (clip != nullptr) bounds = ClipBounds(bounds, *clip);
  FWriter.ExtTextOutW(TPoint{x, y}, clip != nullptr ? ETO_CLIPPED : 0,
                      clip != nullptr ? *clip : TRect{}, AnsiToUtf16(text), advances, bounds);
}

}  // namespace liveqr
