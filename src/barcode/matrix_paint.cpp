// The matrix painter: every module one fill (one four-point polygon when the
// symbol is turned), edges from the thousandths-based scale by MulDiv, so
// neighbouring modules share their edges exactly in bitmaps and metafiles.

#include "barcode/component.h"
#include "barcode/symbol_paint.h"
#include "platform/gdi/canvas.h"
#include "platform/muldiv.h"
#include "qr/matrix.h"

namespace liveqr {

namespace {

// Characters below "0" at an odd distance have no colour of the symbol and
// show in pure red.
TColor ModuleColour(char cell, const TSymbolColours& colours) {
  switch ((static_cast<int>(cell) - '0') % 2) {
    case 0:
      return colours.Light;
    case 1:
      return colours.Dark;
    default:
      return clRed;
  }
}

}  // namespace

void TMatrix::Paint(TCanvas& canvas, const TRect& rect, const TPoint& centre,
                    const TBarcodeComponent& component) {
  const TSymbolColours colours = SymbolColours(component);
  const TBarcodeOptions options = component.GetOptions();
  const bool flipHorizontal = options.Contains(boFlipHorizontal);
  const bool flipVertical = options.Contains(boFlipVertical);
  const bool transparent = options.Contains(boTransparent);
  const std::int32_t angle = component.GetAngle();

  FitToRect(rect);
  canvas.GetPen().SetStyle(psClear);
  for (std::int32_t x = 0; x < Width; ++x) {
    const std::int32_t left = Bounds.Left + MulDiv(x, ModuleNum, ModuleDen);
    const std::int32_t right = Bounds.Left + MulDiv(x + 1, ModuleNum, ModuleDen);
    const std::int32_t sourceX = flipHorizontal ? Width - 1 - x : x;
    for (std::int32_t y = 0; y < Height; ++y) {
      const char cell = GetCell(sourceX, flipVertical ? Height - 1 - y : y);
      const TColor colour = ModuleColour(cell, colours);
      if (colour == colours.Light && transparent) continue;
      const TRect module{left, Bounds.Top + MulDiv(y, ModuleNum, ModuleDen), right,
                         Bounds.Top + MulDiv(y + 1, ModuleNum, ModuleDen)};
      canvas.GetBrush().SetColor(colour);
      FillModule(canvas, module, centre, angle);
      if (cell >= 'A' && cell <= 'Z') {
        canvas.TextRect(module, module.Left, module.Top, std::string(1, cell));
      }
    }
  }
}

}  // namespace liveqr
