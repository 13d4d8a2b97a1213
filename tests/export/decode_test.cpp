// Round trips through a real reader: every exported file of a decodable text,
// in every orientation, decodes to the text. The metafiles are rendered by
// LibreOffice first, all in one run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "export/exporter.h"
#include "support/component_setup.h"
#include "support/grey_image.h"
#include "support/office_render.h"
#include "support/oracles.h"
#include "support/temp_dir.h"
#include "support/zbar_reader.h"

namespace liveqr {
namespace {

using namespace test;

const std::string kText = "LiveQR 2011: https://www.liveqr.example/?q=42";

struct TOrientation {
  std::int32_t Angle;
  TBarcodeOption Flip;  // boTransparent stands for no flip
  std::string Label() const {
    const char* flip = Flip == boFlipHorizontal ? "h" : Flip == boFlipVertical ? "v" : "n";
    return std::to_string(Angle) + "-" + flip;
  }
};

std::vector<TOrientation> Orientations() {
  std::vector<TOrientation> all;
  for (std::int32_t angle : {0, 90, 180, 270}) {
    for (TBarcodeOption flip : {boTransparent, boFlipHorizontal, boFlipVertical}) {
      all.push_back({angle, flip});
    }
  }
  return all;
}

using TExport = void (*)(TBarcodeComponent*, const std::string&, std::int32_t, std::int32_t);

// Exports the text in every orientation as <extension>-<orientation>.<extension>
// and gives back the paths.
std::vector<std::string> ExportAll(const TTempDir& dir, const std::string& extension,
                                   TExport exporter) {
  std::vector<std::string> paths;
  for (const TOrientation& orientation : Orientations()) {
    TBarcodeComponent component;
    ApplyPluginSettings(component, kText);
    component.SetAngle(orientation.Angle);
    if (orientation.Flip != boTransparent) {
      component.SetOptions(component.GetOptions().With(orientation.Flip));
    }
    paths.push_back(dir.File(extension + "-" + orientation.Label() + "." + extension));
    exporter(&component, paths.back(), 231, 231);
  }
  return paths;
}

void ExpectEachDecodes(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(DecodeQR(ReadImage(path), 40), std::vector<std::string>{kText});
  }
}

TEST(Decode, Bitmap) {
  TTempDir dir("decode-bmp");
  ExpectEachDecodes(ExportAll(dir, "bmp", &ExportBitmap));
}

TEST(Decode, Jpeg) {
  TTempDir dir("decode-jpg");
  ExpectEachDecodes(ExportAll(dir, "jpg", &ExportJPEG));
}

TEST(Decode, Ean13Bars) {
  TTempDir dir("decode-ean13");
  TBarcodeComponent component;  // EAN-13 with its sample text, as constructed
  component.SetOptions(component.GetOptions().Without(boTransparent));
  ExportBitmap(&component, dir.File("ean13.bmp"), 3 * 95, 80);
  EXPECT_EQ(DecodeEan13(ReadBMP(dir.File("ean13.bmp")), 40),
            std::vector<std::string>{"9771210107001"});
}

TEST(Decode, Metafiles) {
  LIVEQR_SKIP_WITHOUT(TOracle::Office);
  TTempDir dir("decode-metafiles");
  std::vector<std::string> metafiles = ExportAll(dir, "emf", &ExportMetafile);
  const std::vector<std::string> windows = ExportAll(dir, "wmf", &ExportMetafile);
  metafiles.insert(metafiles.end(), windows.begin(), windows.end());
  ExpectEachDecodes(RenderWithOffice(dir, metafiles));
}

}  // namespace
}  // namespace liveqr
