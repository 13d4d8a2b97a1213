// A symbol recorded into an enhanced metafile, where the canvas joins runs
// of modules into rectangles and the runs of an upright symbol into outline
// polygons, fills exactly the pixels that painting it into a bitmap fills:
// the records are played back here under the bitmap canvas's polygon rule,
// which is the graphics interface's.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "barcode/component.h"
#include "barcode/qr_control_design.h"
#include "platform/base/little_endian.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/metafile/metafile.h"
#include "platform/graphics/metafile/metafile_canvas.h"
#include "platform/graphics/metafile/records.h"
#include "platform/graphics/raster.h"

namespace liveqr {
namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::int32_t I16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int16_t>(b[at] | b[at + 1] << 8);
}

// Plays the brushes, polygons and polygon sets of an enhanced metafile (what
// a symbol's recording holds) onto canvas; counts the polygons and sets.
std::size_t Play(const std::vector<std::uint8_t>& emf, TCanvas& canvas) {
  std::map<std::uint32_t, TColor> brushes;
  std::size_t polygons = 0;
  canvas.GetPen().SetStyle(psClear);
  for (std::size_t at = 0; at + 8 <= emf.size();) {
    const std::uint32_t type = U32(emf, at), size = U32(emf, at + 4);
    if (type == EMR_CREATEBRUSHINDIRECT) brushes[U32(emf, at + 8)] = U32(emf, at + 16);
    if (type == EMR_SELECTOBJECT && brushes.count(U32(emf, at + 8)) != 0)
      canvas.GetBrush().SetColor(brushes[U32(emf, at + 8)]);
    if (type == EMR_POLYGON16) {
      std::vector<TPoint> points;
      for (std::uint32_t i = 0; i < U32(emf, at + 24); ++i)
        points.push_back(TPoint{I16(emf, at + 28 + 4 * i), I16(emf, at + 30 + 4 * i)});
      canvas.Polygon(points);
      ++polygons;
    }
    if (type == EMR_POLYPOLYGON16) {
      std::vector<std::vector<TPoint>> set(U32(emf, at + 24));
      std::size_t point = at + 32 + 4 * set.size();
      for (std::size_t p = 0; p < set.size(); ++p)
        for (std::uint32_t i = 0; i < U32(emf, at + 32 + 4 * p); ++i, point += 4)
          set[p].push_back(TPoint{I16(emf, point), I16(emf, point + 2)});
      ScanPolygons(set, TRect{0, 0, 100000, 100000},
                   [&](std::int32_t y, std::int32_t left, std::int32_t right) {
                     canvas.FillRect(TRect{left, y, right, y + 1});
                   });
      ++polygons;
    }
    EXPECT_NE(type, EMR_POLYGON) << "a symbol this size has 16-bit points";
    EXPECT_NE(type, EMR_POLYPOLYGON) << "a symbol this size has 16-bit points";
    at += size;
  }
  return polygons;
}

TEST(MetafilePixels, JoinedModulesFillWhatModulesFill) {
  TBarcodeComponent component;
  ApplyQRControlDesign(component);
  component.SetBarCode("https://liveqr.example/metafile?modules=joined&pixels=same");
  for (const std::int32_t side : {57, 100, 331, 1000}) {
    for (const std::int32_t angle : {0, 90, 180, 270, 30}) {
      SCOPED_TRACE(::testing::Message() << side << " px at " << angle << " degrees");
      component.SetAngle(angle);
      const TRect picture{0, 0, side, side};
      TBitmap painted(side, side);
      DrawBarcode(painted.GetCanvas(), picture, &component);

      TMetafile metafile;
      metafile.SetWidth(side);
      metafile.SetHeight(side);
      {
        TMetafileCanvas canvas(metafile);
        DrawBarcode(canvas, picture, &component);
      }
      TBitmap played(side, side);
      const std::size_t polygons = Play(metafile.GetEnhancedBits(), played.GetCanvas());
      EXPECT_TRUE(painted.GetPixels().Bytes == played.GetPixels().Bytes);
      // Joined columns at quarter turns: far fewer polygons than modules.
      const std::int32_t modules = component.GetMatrix().Width * component.GetMatrix().Height;
      if (angle % 90 == 0) {
        EXPECT_LT(polygons, static_cast<std::size_t>(modules) * 3 / 4);
      }
    }
  }
}

// Bands held back and recorded as a background and outlines fill what the
// same bands fill on a bitmap, however they follow one another: stacked,
// apart, overlapping, in other backgrounds, with a fill between them, and
// with runs that leave the band (recorded as plain fills).
TEST(MetafilePixels, BandsFillWhatTheyFillOnABitmap) {
  using TBands = std::vector<std::pair<TRect, std::vector<TColourRun>>>;
  const TColor red = RGB(200, 0, 0), dark = RGB(10, 10, 60), light = RGB(250, 250, 220);
  const struct {
    const char* Label;
    TBands Bands;
    bool FillBetween;
  } cases[] = {
      {"stacked",
       {{{2, 2, 40, 6}, {{3, 9, dark}, {12, 13, red}}}, {{2, 6, 40, 9}, {{5, 12, dark}}}},
       false},
      {"apart", {{{2, 2, 40, 6}, {{3, 9, dark}}}, {{2, 10, 40, 14}, {{3, 9, dark}}}}, false},
      {"overlapping", {{{2, 2, 40, 8}, {{3, 9, dark}}}, {{2, 5, 40, 12}, {{6, 20, dark}}}}, false},
      {"narrower", {{{2, 2, 40, 6}, {{3, 9, dark}}}, {{5, 6, 30, 9}, {{6, 9, dark}}}}, false},
      {"run outside", {{{2, 2, 40, 6}, {{0, 9, dark}}}, {{2, 6, 40, 9}, {{30, 45, dark}}}}, false},
      {"runs out of order", {{{2, 2, 40, 6}, {{20, 30, dark}, {3, 9, red}}}}, false},
      {"runs over each other",
       {{{2, 2, 40, 6}, {{3, 20, dark}, {8, 12, red}, {10, 30, dark}}}},
       false},
      {"a fill between", {{{2, 2, 40, 6}, {{3, 9, dark}}}, {{2, 6, 40, 9}, {{3, 9, dark}}}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    auto draw = [&](TCanvas& canvas) {
      canvas.GetPen().SetStyle(psClear);
      for (const auto& [band, runs] : c.Bands) {
        canvas.FillBand(band, light, runs);
        if (!c.FillBetween) continue;
        canvas.GetBrush().SetColor(red);
        canvas.FillRect(TRect{1, 4, 45, 7});
      }
    };
    TBitmap painted(48, 16);
    draw(painted.GetCanvas());
    TMetafile metafile;
    metafile.SetWidth(48);
    metafile.SetHeight(16);
    {
      TMetafileCanvas canvas(metafile);
      draw(canvas);
    }
    TBitmap played(48, 16);
    Play(metafile.GetEnhancedBits(), played.GetCanvas());
    EXPECT_TRUE(painted.GetPixels().Bytes == played.GetPixels().Bytes);
  }
}

}  // namespace
}  // namespace liveqr
