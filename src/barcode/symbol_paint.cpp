/*
 * Turns a linear pattern string into filled bars on a canvas. PaintBars gives the brush the dark
 * colour from SymbolColours, then hands each run of bar modules to FillModule, which fills it
 * straight or rotated. Spaces are skipped, so whatever was on the canvas shows through them.
 */
#include "barcode/symbol_paint.h"

#include "barcode/component.h"
#include "barcode/paint_helpers.h"
#include "platform/base/muldiv.h"
#include "platform/graphics/canvas.h"

namespace liveqr {

TSymbolColours SymbolColours(const TBarcodeComponent& component) {
  if (component.GetOptions().Contains(boReflectanceReversal)) {
    return {component.GetLinesColor(), component.GetBackgroundColor()};
  }
  return {component.GetBackgroundColor(), component.GetLinesColor()};
}

void FillModule(TCanvas& canvas, const TRect& rect, const TPoint& centre, std::int32_t angle) {
  if (angle != 0) {
    FillRotatedRect(canvas, rect, centre, true, angle);
  } else {
    canvas.FillRect(rect);
  }
}

void PaintBars(TCanvas& canvas, const TRect& rect, const TPoint& centre,
               const TBarcodeComponent& component, const std::string& pattern) {
  if (pattern.empty()) return;
  const auto modules = static_cast<std::int32_t>(pattern.size());
  const std::int32_t moduleNum = RectWidth(rect) * 1000 / modules;
  const bool mirrored = component.GetOptions().Contains(boFlipHorizontal);
  canvas.GetPen().SetStyle(psClear);
  canvas.GetBrush().SetColor(SymbolColours(component).Dark);
  canvas.GetBrush().SetStyle(bsSolid);
  std::int32_t x = 0;
  // Equal neighbours are merged into one run, so 1101 gives two rectangles: modules 0 to 2 and 3
  // to 4.
  while (x < modules) {
    const char module = pattern[mirrored ? modules - 1 - x : x];
    std::int32_t end = x + 1;
    while (end < modules && pattern[mirrored ? modules - 1 - end : end] == module) ++end;
    if (module == '1') {
      // Both edges are scaled from the module index, so the rounding of single bars does not add
      // up: 250 units over 100 modules give 2500, and modules 2 to 4 span 5 to 10.
      const TRect bar{rect.Left + MulDiv(x, moduleNum, 1000), rect.Top,
                      rect.Left + MulDiv(end, moduleNum, 1000), rect.Bottom};
      FillModule(canvas, bar, centre, component.GetAngle());
    }
    x = end;
  }
}

}  // namespace liveqr
