#include "barcode/matrix_paint.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "barcode/component.h"
#include "barcode/symbol_paint.h"
#include "platform/base/muldiv.h"
#include "platform/graphics/canvas.h"

namespace liveqr {

namespace {

// A cell's tone: 0 light, 1 dark, and -1 for characters below "0" at an odd
// distance, which have no colour of the symbol and show in pure red.
int Tone(char cell) {
  return (static_cast<int>(cell) - '0') % 2;
}

TColor ToneColour(int tone, const TSymbolColours& colours) {
  switch (tone) {
    case 0:
      return colours.Light;
    case 1:
      return colours.Dark;
    default:
      return clRed;
  }
}

// Finds a row's runs of one tone and calls run(begin, end, tone) for each,
// left to right. The row's tone changes are gathered as bits first, so the
// run lengths, which follow the data, cost no mispredicted branch each.
class TRunFinder {
 public:
  template <typename Run>
  void ForEachRun(const char* cells, std::size_t width, Run run) {
    if (width == 0) return;
    FChanges.assign((width + 63) / 64, 0);
    int previous = Tone(cells[0]);
    for (std::size_t x = 1; x < width; ++x) {
      const int tone = Tone(cells[x]);
      FChanges[x / 64] |= std::uint64_t{tone != previous} << (x % 64);
      previous = tone;
    }
    std::size_t begin = 0;
    for (std::size_t word = 0; word < FChanges.size(); ++word)
      for (std::uint64_t bits = FChanges[word]; bits != 0; bits &= bits - 1) {
        const std::size_t end = word * 64 + static_cast<std::size_t>(__builtin_ctzll(bits));
        run(begin, end, Tone(cells[begin]));
        begin = end;
      }
    run(begin, width, Tone(cells[begin]));
  }

 private:
  std::vector<std::uint64_t> FChanges;
};

bool IsLabelled(char cell) {
  return cell >= 'A' && cell <= 'Z';
}

// What every painting of one matrix shares: the cells as they appear after
// the flips, and the module edges. Edge i of a row or column is where module
// i begins and module i - 1 ends, so neighbouring modules share their edges
// and any run of modules is exactly the union of its modules.
class TModuleLayout {
 public:
  TModuleLayout(const TMatrix& matrix, const TBarcodeOptions& options)
      : FMatrix(matrix),
        FFlipHorizontal(options.Contains(boFlipHorizontal)),
        FFlipVertical(options.Contains(boFlipVertical)),
        FXs(Edges(matrix.Bounds.Left, matrix.Width)),
        FYs(Edges(matrix.Bounds.Top, matrix.Height)) {}

  std::int32_t Width() const { return FMatrix.Width; }
  std::int32_t Height() const { return FMatrix.Height; }
  char Cell(std::int32_t x, std::int32_t y) const {
    return FMatrix.GetCell(FFlipHorizontal ? FMatrix.Width - 1 - x : x,
                           FFlipVertical ? FMatrix.Height - 1 - y : y);
  }
  // Row y's cells from left to right as they appear: the matrix's own row,
  // or, flipped, a copy in buffer.
  const char* Row(std::int32_t y, std::vector<char>& buffer) const {
    const char* source = FMatrix.Cells.data() +
                         static_cast<std::size_t>(FFlipVertical ? FMatrix.Height - 1 - y : y) *
                             static_cast<std::size_t>(FMatrix.Width);
    if (!FFlipHorizontal) return source;
    buffer.assign(source, source + FMatrix.Width);
    std::reverse(buffer.begin(), buffer.end());
    return buffer.data();
  }
  // Modules x0 to x1 - 1 of row y0 to y1 - 1.
  TRect Area(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) const {
    return TRect{FXs[x0], FYs[y0], FXs[x1], FYs[y1]};
  }
  const std::vector<std::int32_t>& XEdges() const { return FXs; }
  const std::vector<std::int32_t>& YEdges() const { return FYs; }

 private:
  std::vector<std::int32_t> Edges(std::int32_t origin, std::int32_t count) const {
    std::vector<std::int32_t> edges(static_cast<std::size_t>(count) + 1);
    for (std::int32_t i = 0; i <= count; ++i)
      edges[i] = origin + MulDiv(i, FMatrix.ModuleNum, FMatrix.ModuleDen);
    return edges;
  }

  const TMatrix& FMatrix;
  const bool FFlipHorizontal;
  const bool FFlipVertical;
  const std::vector<std::int32_t> FXs;
  const std::vector<std::int32_t> FYs;
};

// An upright or quarter-turned symbol as the device shows it: its modules in
// device rows and columns, and the edges the turn about centre gives them
// (at quarter turns the turned module corners are whole device
// coordinates, so the turned modules still tile exactly). Needs edges that
// grow with the module index.
class TDeviceLayout {
 public:
  TDeviceLayout(const TModuleLayout& layout, const TPoint& c, std::int32_t angle)
      : FLayout(layout), FQuarter(((angle % 360 + 360) % 360) / 90) {
    const std::vector<std::int32_t>& xs = layout.XEdges();
    const std::vector<std::int32_t>& ys = layout.YEdges();
    const std::int32_t w = layout.Width(), h = layout.Height();
    const std::int64_t cx = c.X, cy = c.Y;
    auto edges = [](std::int32_t count, auto edge) {
      std::vector<std::int32_t> out(static_cast<std::size_t>(count) + 1);
      for (std::int32_t i = 0; i <= count; ++i) out[i] = static_cast<std::int32_t>(edge(i));
      return out;
    };
    switch (FQuarter) {
      case 0:
        FXs = xs;
        FYs = ys;
        break;
      case 1:  // (x, y) goes to (cx + y - cy, cy - x + cx)
        FXs = edges(h, [&](std::int32_t i) { return cx - cy + ys[i]; });
        FYs = edges(w, [&](std::int32_t j) { return cy + cx - xs[w - j]; });
        break;
      case 2:  // (x, y) goes to (2 cx - x, 2 cy - y)
        FXs = edges(w, [&](std::int32_t i) { return 2 * cx - xs[w - i]; });
        FYs = edges(h, [&](std::int32_t j) { return 2 * cy - ys[h - j]; });
        break;
      default:  // (x, y) goes to (cx - y + cy, cy + x - cx)
        FXs = edges(h, [&](std::int32_t i) { return cx + cy - ys[h - i]; });
        FYs = edges(w, [&](std::int32_t j) { return cy - cx + xs[j]; });
        break;
    }
  }

  std::int32_t Width() const { return static_cast<std::int32_t>(FXs.size()) - 1; }
  std::int32_t Height() const { return static_cast<std::int32_t>(FYs.size()) - 1; }
  // Device row j's cells from left to right.
  const char* Row(std::int32_t j, std::vector<char>& buffer) const {
    if (FQuarter == 0) return FLayout.Row(j, buffer);
    const std::int32_t w = FLayout.Width(), h = FLayout.Height();
    buffer.resize(static_cast<std::size_t>(Width()));
    for (std::int32_t i = 0; i < Width(); ++i)
      buffer[i] = FQuarter == 1   ? FLayout.Cell(w - 1 - j, i)
                  : FQuarter == 2 ? FLayout.Cell(w - 1 - i, h - 1 - j)
                                  : FLayout.Cell(j, h - 1 - i);
    return buffer.data();
  }
  // Cells i0 to i1 - 1 of device rows j0 to j1 - 1.
  TRect Area(std::int32_t i0, std::int32_t j0, std::int32_t i1, std::int32_t j1) const {
    return TRect{FXs[i0], FYs[j0], FXs[i1], FYs[j1]};
  }

 private:
  const TModuleLayout& FLayout;
  const int FQuarter;
  std::vector<std::int32_t> FXs;
  std::vector<std::int32_t> FYs;
};

void Fill(TCanvas& canvas, const TRect& area, TColor colour, const TPoint& centre,
          std::int32_t angle) {
  if (canvas.GetBrush().GetColor() != colour) canvas.GetBrush().SetColor(colour);
  FillModule(canvas, area, centre, angle);
}

// The letter over its module, on the module's colour (the clipped text
// fills its rectangle with the brush first).
void Label(TCanvas& canvas, const TRect& module, char cell, TColor colour) {
  if (canvas.GetBrush().GetColor() != colour) canvas.GetBrush().SetColor(colour);
  canvas.TextRect(module, module.Left, module.Top, std::string(1, cell));
}

// Upright and quarter-turned modules are axis-parallel, so a run of modules
// in a device row is filled as one rectangle with the same pixels, in
// bitmaps as in metafile playback. An opaque symbol is painted a device row
// at a time, the row's light background and its runs of other colours in one
// band (which a bitmap paints once and copies down the row, and a metafile
// records as outlines); a transparent one gets each row's runs of other
// colours. This replaces a fill per module (31,329 at version 40);
// floor_bench's PaintModules measures it.
void PaintRuns(TCanvas& canvas, const TDeviceLayout& layout, const TSymbolColours& colours,
               bool transparent) {
  const std::int32_t width = layout.Width();
  std::vector<char> buffer;
  std::vector<TColourRun> runs;
  TRunFinder finder;
  for (std::int32_t y = 0; y < layout.Height(); ++y) {
    const char* row = layout.Row(y, buffer);
    runs.clear();
    finder.ForEachRun(
        row, static_cast<std::size_t>(width), [&](std::size_t begin, std::size_t end, int tone) {
          if (tone == 0) return;
          const TRect run = layout.Area(static_cast<std::int32_t>(begin), y,
                                        static_cast<std::int32_t>(end), y + 1);
          if (transparent)
            Fill(canvas, run, ToneColour(tone, colours), TPoint{}, 0);
          else
            runs.push_back(TColourRun{run.Left, run.Right, ToneColour(tone, colours)});
        });
    if (!transparent) canvas.FillBand(layout.Area(0, y, width, y + 1), colours.Light, runs);
  }
}

// At other angles the turned modules do not tile exactly in pixels, so each
// is its own polygon, as it always was.
void PaintModules(TCanvas& canvas, const TModuleLayout& layout, const TSymbolColours& colours,
                  bool transparent, const TPoint& centre, std::int32_t angle) {
  for (std::int32_t x = 0; x < layout.Width(); ++x)
    for (std::int32_t y = 0; y < layout.Height(); ++y) {
      const char cell = layout.Cell(x, y);
      const int tone = Tone(cell);
      if (tone == 0 && transparent) continue;
      const TRect module = layout.Area(x, y, x + 1, y + 1);
      Fill(canvas, module, ToneColour(tone, colours), centre, angle);
      if (IsLabelled(cell)) Label(canvas, module, cell, ToneColour(tone, colours));
    }
}

}  // namespace

void PaintMatrix(TMatrix& matrix, TCanvas& canvas, const TRect& rect, const TPoint& centre,
                 const TBarcodeComponent& component) {
  const TSymbolColours colours = SymbolColours(component);
  const TBarcodeOptions options = component.GetOptions();
  const bool transparent = options.Contains(boTransparent);
  const std::int32_t angle = component.GetAngle();

  matrix.FitToRect(rect);
  canvas.GetPen().SetStyle(psClear);
  const TModuleLayout layout(matrix, options);
  // A lettered module is labelled where it lies before turning, where the
  // modules painted after it may cover its letter: only the module order
  // paints such a matrix as it always was.
  // Edges that shrink with the module index (a rectangle the wrong way
  // round) keep the fill per module too.
  if (angle % 90 == 0 && matrix.ModuleNum > 0 &&
      std::none_of(matrix.Cells.begin(), matrix.Cells.end(), IsLabelled))
    PaintRuns(canvas, TDeviceLayout(layout, centre, angle), colours, transparent);
  else
    PaintModules(canvas, layout, colours, transparent, centre, angle);
}

}  // namespace liveqr
