// Pieces the symbol painters share: the two colours of a symbol and the fill
// of one module, and the plain painter of linear bar patterns.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/colour.h"
#include "platform/base/geometry.h"

namespace liveqr {

class TBarcodeComponent;
class TCanvas;

// Light is the background and light modules, Dark the bars and dark modules;
// boReflectanceReversal exchanges them.
struct TSymbolColours {
  TColor Light;
  TColor Dark;
};
TSymbolColours SymbolColours(const TBarcodeComponent& component);

// Fills rect with the canvas brush, turned by angle about centre when angle
// is not 0; no outline.
void FillModule(TCanvas& canvas, const TRect& rect, const TPoint& centre, std::int32_t angle);

// Paints a bar pattern, one character per module ("1" bar, anything else
// space), across the full height of rect: modules of equal width in
// thousandths of a device unit, as wide as fit, from the left edge. Only the
// bars are painted, in the dark colour, turned by the component's angle
// about centre; boFlipHorizontal mirrors the pattern.
void PaintBars(TCanvas& canvas, const TRect& rect, const TPoint& centre,
               const TBarcodeComponent& component, const std::string& pattern);

}  // namespace liveqr
