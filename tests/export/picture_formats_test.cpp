/*
 * Tests the table of picture formats, the lookup of a type by name or file name, and ExportPicture
 * itself. Table rows with a painter-based writer drive the export tests, so such a row is covered
 * there without being listed again. Each export test sets up a barcode component, wraps it with
 * SymbolPainter, lets ExportPicture call that painter, and checks the file or the refusal. Symbols
 * are judged by decoding: bitmaps straight from the written file, vector pictures from
 * LibreOffice's PNG. That last step comes at the end of a test, so the other checks run even where
 * LibreOffice is absent.
 */
#include "export/picture_formats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "barcode/component.h"
#include "support/component_setup.h"
#include "support/files.h"
#include "support/grey_image.h"
#include "support/office_render.h"
#include "support/oracles.h"
#include "support/raised.h"
#include "support/temp_dir.h"
#include "support/zbar_reader.h"

namespace liveqr {
namespace {

using namespace test;

// The painter keeps a reference, not a copy, so the component must outlive it. The tests pass it
// straight to ExportPicture while their component is still in scope.
TPicturePainter SymbolPainter(TBarcodeComponent& component) {
  return [&component](TCanvas& canvas, const TRect& picture) {
    DrawBarcode(canvas, picture, &component);
  };
}

TEST(PictureFormats, OneRowPerTypeInTypeOrder) {
  struct Row {
    const char* name;
    std::vector<std::string> extensions;
    TPictureKind kind;
    bool painted;  // written from a painter too, not from modules only
  };
  // Rows are compared by index, so a format added or moved in the table needs the same change
  // here. An empty extension list, as for png32, means the table row must have none.
  const Row expected[] = {
      {"bmp", {"bmp"}, TPictureKind::Raster, true},
      {"jpeg", {"jpg", "jpeg"}, TPictureKind::Raster, true},
      {"emf", {"emf"}, TPictureKind::Vector, true},
      {"wmf", {"wmf"}, TPictureKind::Vector, true},
      {"png", {"png"}, TPictureKind::Raster, true},
      {"svg", {"svg"}, TPictureKind::Vector, true},
      {"png32", {}, TPictureKind::Raster, false},
      {"eps", {"eps"}, TPictureKind::Vector, false},
      {"pdf", {"pdf"}, TPictureKind::Vector, false},
      {"xpm", {"xpm"}, TPictureKind::Raster, false},
  };
  // An assertion rather than an expectation: with sizes that differ, the loop below would index
  // past the end of the table.
  ASSERT_EQ(PictureFormats().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const TPictureFormat& format = PictureFormats()[i];
    SCOPED_TRACE(format.Name);
    // Comparing addresses shows that the lookup by type ends at this very row, so two rows sharing
    // a type, or a row filed under the wrong one, would fail.
    EXPECT_EQ(&PictureFormat(format.Type), &format);
    EXPECT_STREQ(format.Name, expected[i].name);
    std::vector<std::string> extensions;
    // Unused extension slots hold null and are dropped, so bmp compares as one extension and jpeg
    // as two.
    for (const char* extension : format.Extensions) {
      if (extension != nullptr) extensions.push_back(extension);
    }
    EXPECT_EQ(extensions, expected[i].extensions);
    EXPECT_EQ(format.Kind, expected[i].kind);
    EXPECT_EQ(format.Writer != nullptr, expected[i].painted);
    EXPECT_NE(format.ModuleWriter, nullptr);
  }
  // The pdf row has no painter writer, so the refusal must come with its own message even though
  // the painter given is empty.
  EXPECT_EQ(RaisedMessage([] { ExportPicture(TPictureType::pdf, "x.pdf", 10, 10, {}); }),
            "A painted picture cannot be written as pdf");
}

TEST(PictureFormats, TypesByNameAndByFileName) {
  struct Case {
    const char* text;
    std::optional<TPictureType> byName;
    std::optional<TPictureType> byFile;
  };
  const std::optional<TPictureType> none;
  // Only the last extension of the last path part counts, with both slashes as separators and
  // letter case ignored: "folder.svg\name" has none, while ".emf" is all extension. A bare "png"
  // is no file name with an extension, and "a.png" is no type name.
  const Case cases[] = {
      {"bmp", TPictureType::bmp, none},
      {"jpeg", TPictureType::jpeg, none},
      {"jpg", TPictureType::jpeg, none},
      {"svg", TPictureType::svg, none},
      {"PNG", none, none},  // a name is given exactly
      {"gif", none, none},
      {"", none, none},
      {"a.png", none, TPictureType::png},
      {"a.JPG", none, TPictureType::jpeg},
      {"a.Jpeg", none, TPictureType::jpeg},
      {"b.EmF", none, TPictureType::emf},
      {"archive.tar.wmf", none, TPictureType::wmf},
      {".emf", none, TPictureType::emf},
      {"folder.png/name", none, none},
      {"folder\\name.svg", none, TPictureType::svg},
      {"folder.svg\\name", none, none},
      {"name.", none, none},
      {"name.gif", none, none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PictureTypeFromName(c.text), c.byName) << c.text;
    EXPECT_EQ(PictureTypeOfFile(c.text), c.byFile) << c.text;
  }
}

TEST(ExportPicture, RefusedSizesWriteNothing) {
  TTempDir dir("export-sizes");
  // One path without an extension serves every format: the type comes from the argument, and the
  // single check after the loop catches a file left by any of them.
  const std::string path = dir.File("none");
  TBarcodeComponent component;
  ApplyPluginSettings(component, "size");
  for (const TPictureFormat& format : PictureFormats()) {
    if (format.Writer == nullptr) continue;  // written from modules only
    EXPECT_EQ(test::RaisedMessage(
                  [&] { ExportPicture(format.Type, path, 0, 10, SymbolPainter(component)); }),
              "Invalid image size 0 x 10");
    // Both sides are positive here, but together they make 1,073,676,289 pixels. Vector formats
    // must refuse this size as well.
    EXPECT_EQ(test::RaisedMessage([&] {
                ExportPicture(format.Type, path, 32767, 32767, SymbolPainter(component));
              }),
              "Invalid image size 32767 x 32767");
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Each type written by its row's writer and read back: the bitmaps directly,
// the vector pictures after LibreOffice has rendered them.
TEST(ExportPicture, EveryTypeDecodes) {
  TTempDir dir("export-every-type");
  const std::string text = "https://liveqr.example/every-type";
  TBarcodeComponent component;
  ApplyPluginSettings(component, text);
  std::vector<std::string> raster;
  std::vector<std::string> vector;
  for (const TPictureFormat& format : PictureFormats()) {
    // The skip also protects the path below: png32 has no extensions, so its first slot is null
    // and must not be added to a string.
    if (format.Writer == nullptr) continue;  // written from modules only
    // Stems of their own: LibreOffice renders each to <stem>.png.
    const std::string path = dir.File(std::string(format.Name) + "." + format.Extensions[0]);
    ExportPicture(format.Type, path, 231, 231, SymbolPainter(component));
    (format.Kind == TPictureKind::Raster ? raster : vector).push_back(path);
  }
  for (const std::string& path : raster) {
    SCOPED_TRACE(path);
    // The exact size is checked for bitmaps only; the size of LibreOffice's renderings is left
    // open.
    const TGreyImage image = ReadImage(path);
    EXPECT_EQ(image.Width, 231);
    EXPECT_EQ(image.Height, 231);
    EXPECT_EQ(DecodeQR(image, 40), std::vector<std::string>{text});
  }
  // Searching backwards from position 0 can match only at the very start, so this tests a prefix.
  // It stands before the skip because it needs no LibreOffice.
  EXPECT_EQ(ReadFileText(dir.File("svg.svg")).rfind("<?xml", 0), 0u);
  LIVEQR_SKIP_WITHOUT(TOracle::Office);
  // All vector files go through one LibreOffice start. The results land in a subfolder, so they
  // don't overwrite the exported png.png.
  for (const std::string& png : RenderWithOffice(dir, vector)) {
    SCOPED_TRACE(png);
    EXPECT_EQ(DecodeQR(ReadImage(png), 40), std::vector<std::string>{text});
  }
}

TEST(ExportPicture, SvgEscapesCaptionsAndDecodesAfterRendering) {
  TTempDir dir("export-svg");
  TBarcodeComponent component;
  ApplyPluginSettings(component, "vector");
  // The caption holds the three characters that would break the markup if written raw.
  component.GetCaptionBottom().SetText({"R&D <test>"});
  const std::string path = dir.File("symbol.svg");
  ExportPicture(TPictureType::svg, path, 128, 160, SymbolPainter(component));
  const std::string svg = ReadFileText(path);
  EXPECT_NE(svg.find("width=\"128\" height=\"160\""), std::string::npos);
  // The closing tag in the searched text shows that the caption ends its element and was not cut
  // after an entity.
  EXPECT_NE(svg.find(">R&amp;D &lt;test&gt;</text>"), std::string::npos);
  LIVEQR_SKIP_WITHOUT(TOracle::Office);
  const std::vector<std::string> png = RenderWithOffice(dir, {path});
  // The decoded text must be the symbol's alone, without the caption drawn under it.
  EXPECT_EQ(DecodeQR(ReadImage(png.at(0)), 20), std::vector<std::string>{"vector"});
}

}  // namespace
}  // namespace liveqr
