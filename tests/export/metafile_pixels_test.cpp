// A symbol recorded into an enhanced metafile, where the canvas joins each
// column's modules of one colour into one rectangle, fills exactly the pixels
// that painting it module by module into a bitmap fills: the records are
// played back here through the bitmap canvas, whose polygon rule is the
// graphics interface's.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "barcode/component.h"
#include "barcode/qr_control_design.h"
#include "platform/gdi/bitmap.h"
#include "platform/little_endian.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/metafile_canvas.h"
#include "platform/metafile/records.h"

namespace liveqr {
namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::int32_t I16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int16_t>(b[at] | b[at + 1] << 8);
}

// Plays the brushes and polygons of an enhanced metafile (what a symbol's
// recording holds) onto canvas; counts the polygons.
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
    EXPECT_NE(type, EMR_POLYGON) << "a symbol this size has 16-bit points";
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

}  // namespace
}  // namespace liveqr
