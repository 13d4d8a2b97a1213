// The matrix painter fills runs of modules and whole bands of rows at once;
// whatever the angle, flips, colours, transparency and size, its pixels are
// those of filling every module on its own.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "barcode/component.h"
#include "barcode/matrix_paint.h"
#include "barcode/symbol_paint.h"
#include "platform/base/muldiv.h"
#include "platform/graphics/bitmap.h"

namespace liveqr {
namespace {

// The plain way: every module one fill, column by column, the light ones
// skipped when transparent, a label over each lettered module.
void PaintModuleByModule(TMatrix& matrix, TCanvas& canvas, const TRect& rect, const TPoint& centre,
                         const TBarcodeComponent& component) {
  const TSymbolColours colours = SymbolColours(component);
  const TBarcodeOptions options = component.GetOptions();
  matrix.FitToRect(rect);
  canvas.GetPen().SetStyle(psClear);
  auto edge = [&](std::int32_t origin, std::int32_t i) {
    return origin + MulDiv(i, matrix.ModuleNum, matrix.ModuleDen);
  };
  for (std::int32_t x = 0; x < matrix.Width; ++x)
    for (std::int32_t y = 0; y < matrix.Height; ++y) {
      const char cell =
          matrix.GetCell(options.Contains(boFlipHorizontal) ? matrix.Width - 1 - x : x,
                         options.Contains(boFlipVertical) ? matrix.Height - 1 - y : y);
      const int tone = (cell - '0') % 2;
      if (tone == 0 && options.Contains(boTransparent)) continue;
      canvas.GetBrush().SetColor(tone == 0 ? colours.Light : tone == 1 ? colours.Dark : clRed);
      const TRect module{edge(matrix.Bounds.Left, x), edge(matrix.Bounds.Top, y),
                         edge(matrix.Bounds.Left, x + 1), edge(matrix.Bounds.Top, y + 1)};
      FillModule(canvas, module, centre, component.GetAngle());
      if (cell >= 'A' && cell <= 'Z')
        canvas.TextRect(module, module.Left, module.Top, std::string(1, cell));
    }
}

// A matrix wider than high of the given kinds of cell.
void FillCells(TMatrix& matrix, const std::string& kinds) {
  matrix.SetSize(23, 19);
  std::mt19937 random(16);
  for (char& cell : matrix.Cells) cell = kinds[random() % kinds.size()];
}

// Light and dark of each kind, red ones and blanks.
const char kPlainKinds[] = "0123456789000111/ ";

// A canvas that is neither light nor dark anywhere: green under a hatch.
void Underlay(TBitmap& bitmap) {
  TCanvas& canvas = bitmap.GetCanvas();
  canvas.GetBrush().SetColor(RGB(0, 192, 0));
  canvas.FillRect(TRect{0, 0, bitmap.GetWidth(), bitmap.GetHeight()});
  canvas.GetBrush().SetColor(RGB(0, 0, 255));
  canvas.GetBrush().SetStyle(bsDiagCross);
  canvas.FillRect(TRect{0, 0, bitmap.GetWidth(), bitmap.GetHeight()});
  canvas.GetBrush().SetStyle(bsSolid);
}

TEST(MatrixPaint, RunsAndBandsPaintWhatModulesPaint) {
  const TRect rects[] = {{0, 0, 120, 100}, {3, 5, 61, 47}, {-10, -7, 130, 95}, {2, 2, 17, 15}};
  const std::int32_t angles[] = {0, 90, 180, 270, -90, -180, 450, 30};
  const TBarcodeOptions optionSets[] = {
      {},
      {boFlipHorizontal},
      {boFlipVertical},
      {boFlipHorizontal, boFlipVertical},
      {boTransparent},
      {boReflectanceReversal, boFlipVertical},
  };
  TBarcodeComponent component;
  component.SetBackgroundColor(RGB(255, 250, 200));
  component.SetLinesColor(RGB(20, 30, 90));
  TMatrix matrix;
  FillCells(matrix, kPlainKinds);
  for (const TRect& rect : rects)
    for (const std::int32_t angle : angles)
      for (const TBarcodeOptions& options : optionSets) {
        SCOPED_TRACE(::testing::Message()
                     << rect.Left << "," << rect.Top << " " << rect.Right << "x" << rect.Bottom
                     << " at " << angle << " degrees, " << (&options - optionSets) << ". options");
        component.SetAngle(angle);
        component.SetOptions(options);
        const TPoint centre{55, 45};
        TBitmap expected(110, 90), painted(110, 90);
        Underlay(expected);
        Underlay(painted);
        PaintModuleByModule(matrix, expected.GetCanvas(), rect, centre, component);
        PaintMatrix(matrix, painted.GetCanvas(), rect, centre, component);
        ASSERT_TRUE(painted.GetPixels().Bytes == expected.GetPixels().Bytes);
      }
}

// Letters over modules are drawn where the modules lie before turning, and
// the modules after them may cover them: the order must stay.
TEST(MatrixPaint, LetteredModulesKeepTheirOrder) {
  TBarcodeComponent component;
  TMatrix matrix;
  FillCells(matrix, std::string(kPlainKinds) + "ABAB");
  for (const std::int32_t angle : {0, 90})
    for (const bool transparent : {false, true}) {
      SCOPED_TRACE(::testing::Message() << angle << " degrees, transparent " << transparent);
      component.SetAngle(angle);
      component.SetOptions(transparent ? TBarcodeOptions{boTransparent} : TBarcodeOptions{});
      const TRect rect{0, 0, 230, 190};
      TBitmap expected(230, 190), painted(230, 190);
      Underlay(expected);
      Underlay(painted);
      PaintModuleByModule(matrix, expected.GetCanvas(), rect, TPoint{115, 95}, component);
      PaintMatrix(matrix, painted.GetCanvas(), rect, TPoint{115, 95}, component);
      ASSERT_TRUE(painted.GetPixels().Bytes == expected.GetPixels().Bytes);
    }
}

}  // namespace
}  // namespace liveqr
