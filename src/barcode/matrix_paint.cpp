#include "barcode/matrix_paint.h"

#include "barcode/component.h"
#include "barcode/symbol_paint.h"
#include "platform/gdi/canvas.h"
#include "platform/muldiv.h"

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

void PaintMatrix(TMatrix& matrix, TCanvas& canvas, const TRect& rect, const TPoint& centre,
                 const TBarcodeComponent& component) {
  const TSymbolColours colours = SymbolColours(component);
  const TBarcodeOptions options = component.GetOptions();
  const bool flipHorizontal = options.Contains(boFlipHorizontal);
  const bool flipVertical = options.Contains(boFlipVertical);
  const bool transparent = options.Contains(boTransparent);
  const std::int32_t angle = component.GetAngle();

  matrix.FitToRect(rect);
  canvas.GetPen().SetStyle(psClear);
  for (std::int32_t x = 0; x < matrix.Width; ++x) {
    const std::int32_t left = matrix.Bounds.Left + MulDiv(x, matrix.ModuleNum, matrix.ModuleDen);
    const std::int32_t right =
        matrix.Bounds.Left + MulDiv(x + 1, matrix.ModuleNum, matrix.ModuleDen);
    const std::int32_t sourceX = flipHorizontal ? matrix.Width - 1 - x : x;
    for (std::int32_t y = 0; y < matrix.Height; ++y) {
      const char cell = matrix.GetCell(sourceX, flipVertical ? matrix.Height - 1 - y : y);
      const TColor colour = ModuleColour(cell, colours);
      if (colour == colours.Light && transparent) continue;
      const TRect module{left, matrix.Bounds.Top + MulDiv(y, matrix.ModuleNum, matrix.ModuleDen),
                         right,
                         matrix.Bounds.Top + MulDiv(y + 1, matrix.ModuleNum, matrix.ModuleDen)};
      canvas.GetBrush().SetColor(colour);
      FillModule(canvas, module, centre, angle);
      if (cell >= 'A' && cell <= 'Z') {
        canvas.TextRect(module, module.Left, module.Top, std::string(1, cell));
      }
    }
  }
}

}  // namespace liveqr
