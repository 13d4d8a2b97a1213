/*
 * Exports symbols to a temporary directory and checks what lands on disk: sizes, header bytes,
 * pixels, decoded text, or the absence of a file. The first group calls the free export functions
 * with a component and a size; the later tests go through the exporter component, which keeps its
 * barcode, file name and size between saves. Failure cases compare the raised message and also
 * look at the target path, since a refused export must leave an existing file as it was.
 */
#include "export/exporter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/component_setup.h"
#include "support/files.h"
#include "support/grey_image.h"
#include "support/raised.h"
#include "support/temp_dir.h"
#include "support/zbar_reader.h"

namespace liveqr {
namespace {

using namespace test;

// Joins four bytes, lowest first, so D7 CD C6 9A gives 0x9AC6CDD7. The top byte is widened to
// unsigned before the shift because 0x80 or more shifted by 24 would not fit a signed int. A read
// past the end throws through at().
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | std::uint32_t{b.at(at + 3)} << 24;
}

// GoogleTest builds a new fixture for every test, so colours, text or symbology changed in one
// test do not reach the next.
class Exporter : public ::testing::Test {
 protected:
  Exporter() : dir("exporter") { ApplyPluginSettings(component, "LiveQR"); }

  TTempDir dir;
  TBarcodeComponent component;
};

// Width and height are both input and output: a zero side is filled in where the symbology gives a
// value, and the variables carry over from call to call. That is why width goes back to 0 before
// the EAN-13 case.
TEST_F(Exporter, PrepareExport) {
  std::int32_t width = 0;
  std::int32_t height = 0;
  EXPECT_FALSE(PrepareExport(nullptr, "x.bmp", width, height));
  EXPECT_TRUE(PrepareExport(&component, "x.bmp", width, height));
  EXPECT_EQ(width, 0);  // QR Code's natural width
  EXPECT_EQ(height, 0);
  // Height is still 0 from the call before, so the square shape of the QR symbol supplies it: 300
  // x 0 becomes 300 x 300.
  width = 300;
  EXPECT_TRUE(PrepareExport(&component, "x.bmp", width, height));
  EXPECT_EQ(height, 300);
  component.SetBarcodeSymbology(bcEan13);
  width = 0;
  height = 40;
  EXPECT_TRUE(PrepareExport(&component, "x.bmp", width, height));
  EXPECT_EQ(width, 95);
  EXPECT_EQ(height, 40);
}

TEST_F(Exporter, RefusedSizesWriteNothing) {
  const std::string path = dir.File("kept.bmp");
  { std::ofstream(path) << "kept"; }
  struct Case {
    std::int32_t width, height;
    const char* message;
  };
  // The 0 x 0 row stays invalid because a QR symbol has a natural width of 0, so nothing replaces
  // the zeros. The last row has sides far below 32768 but comes to 64,008,000 pixels.
  const Case cases[] = {
      {0, 0, "Invalid image size 0 x 0"},           {-5, 10, "Invalid image size -5 x 10"},
      {10, -1, "Invalid image size 10 x -1"},       {32768, 10, "Invalid image size 32768 x 10"},
      {10, 40000, "Invalid image size 10 x 40000"}, {8001, 8000, "Invalid image size 8001 x 8000"},
  };
  using TExport = void (*)(TBarcodeComponent*, const std::string&, std::int32_t, std::int32_t);
  for (TExport exporter : {&ExportBitmap, &ExportJPEG, &ExportMetafile}) {
    for (const Case& c : cases) {
      EXPECT_EQ(test::RaisedMessage([&] { exporter(&component, path, c.width, c.height); }),
                c.message);
    }
  }
  EXPECT_EQ(ReadFileBytes(path), (std::vector<std::uint8_t>{'k', 'e', 'p', 't'}));
  // A null component writes nothing and raises nothing.
  ExportBitmap(nullptr, dir.File("none.bmp"), 10, 10);
  EXPECT_FALSE(std::filesystem::exists(dir.File("none.bmp")));
}

// The directory "missing" is never created, so opening the file fails, and the message must carry
// the full path and the system's reason.
TEST_F(Exporter, FileThatCannotBeCreated) {
  const std::string path = dir.File("missing/x.bmp");
  EXPECT_EQ(test::RaisedMessage([&] { ExportBitmap(&component, path, 64, 64); }),
            "Cannot create file \"" + path + "\". No such file or directory");
}

TEST_F(Exporter, BitmapFillsTheWholePicture) {
  const std::string path = dir.File("a.png");  // the kind does not follow the name
  ExportBitmap(&component, path, 128, 0);
  const TGreyImage image = ReadImage(path);
  EXPECT_EQ(image.Width, 128);
  EXPECT_EQ(image.Height, 128);
  // Row 127 is the last one, so a dark pixel here rules out a white border at the left and bottom
  // edges.
  EXPECT_EQ(image.At(0, 127), 0);  // the bottom-left finder reaches the corner
  EXPECT_EQ(DecodeQR(image, 16), std::vector<std::string>{"LiveQR"});
}

TEST_F(Exporter, JpegKeepsTheLastColumnAndRowWhite) {
  component.SetBackgroundColor(RGB(0, 0, 160));
  component.SetLinesColor(RGB(255, 255, 0));
  const std::string path = dir.File("a.jpg");
  ExportJPEG(&component, path, 300, 200);
  const TGreyImage image = ReadJPEG(path);
  EXPECT_EQ(image.Width, 300);
  EXPECT_EQ(image.Height, 200);
  // JPEG is lossy, so the greys are held to thresholds and not to exact values.
  for (std::int32_t y = 0; y < 200; ++y) EXPECT_GT(image.At(299, y), 240) << y;
  for (std::int32_t x = 0; x < 300; ++x) EXPECT_GT(image.At(x, 199), 240) << x;
  // With the usual luma weights this blue comes to about 18 and the yellow lines to about 226, so
  // 60 separates them clearly.
  EXPECT_LT(image.At(250, 100), 60);  // the dark-blue background
}

TEST_F(Exporter, MetafileKindFollowsTheExtension) {
  struct Case {
    const char* name;
    bool enhanced;
  };
  // Case is ignored in the extension, and every name here that does not end in .emf gives the
  // placeable kind. The bare name "emf" has no dot, so it has no extension to match.
  const Case cases[] = {
      {"a.emf", true}, {"b.EmF", true}, {"c.wmf", false}, {"d.png", false}, {"emf", false}};
  for (const Case& c : cases) {
    const std::string path = dir.File(c.name);
    ExportMetafile(&component, path, 200, 100);
    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    // An assertion, not an expectation, because the reads of bytes 10 to 15 below are not
    // bounds-checked.
    ASSERT_GE(bytes.size(), 64u) << c.name;
    if (c.enhanced) {
      EXPECT_EQ(Le32(bytes, 0), 1u) << c.name;            // EMR_HEADER
      EXPECT_EQ(Le32(bytes, 40), 0x464D4520u) << c.name;  // " EMF"
    } else {
      EXPECT_EQ(Le32(bytes, 0), 0x9AC6CDD7u) << c.name;  // placeable key
      // Bounding box: 200 x 100 pixels at 96 units per inch.
      EXPECT_EQ(bytes[10] | bytes[11] << 8, 200) << c.name;
      EXPECT_EQ(bytes[12] | bytes[13] << 8, 100) << c.name;
      EXPECT_EQ(bytes[14] | bytes[15] << 8, 96) << c.name;
    }
  }
}

TEST_F(Exporter, HideOnErrorExportsTheBackgroundOnly) {
  component.SetBackgroundColor(RGB(200, 200, 200));
  // A QR symbol holds at most 7089 digits, so 8000 cannot be encoded at any version.
  component.SetBarCode(std::string(8000, '7'));
  ExportBitmap(&component, dir.File("error.bmp"), 64, 48);
  const TGreyImage error = ReadBMP(dir.File("error.bmp"));
  for (std::uint8_t pixel : error.Pixels) ASSERT_EQ(pixel, 200);

  // The grey background is still set, yet an empty code must give a white picture, which tells
  // this case apart from the encoding error above.
  component.SetBarCode("");
  ExportBitmap(&component, dir.File("empty.bmp"), 64, 48);
  const TGreyImage empty = ReadBMP(dir.File("empty.bmp"));
  for (std::uint8_t pixel : empty.Pixels) ASSERT_EQ(pixel, 255);
}

// The exporter component saves pictures of the symbol: one that cannot be
// encoded gives no file, whatever the error display would paint, and the
// encoder's message.
TEST_F(Exporter, TheExporterComponentRefusesASymbolThatCannotBeEncoded) {
  TExportImport exporter;
  exporter.SetBarcode(&component);
  exporter.SetWidth(64);
  const std::string kept = dir.File("kept.bmp");
  exporter.SetFileName(kept);
  // Saved while the text is still "LiveQR", so the file holds a real picture whose bytes later
  // failures can be compared with.
  exporter.SaveToBMP();
  const std::vector<std::uint8_t> keptBytes = ReadFileBytes(kept);
  struct Case {
    const char* text;
    TBarcodeErrorMode mode;
    const char* message;
  };
  // A null text stands for the 8000 digits that exceed the capacity. Each text runs under two
  // error modes to show that the mode changes neither the message nor the refusal.
  const Case cases[] = {
      {"", emHideOnError, "Empty code."},
      {"", emDrawErrorString, "Empty code."},
      {nullptr, emHideOnError, "Max. QR code capacity exceded."},
      {nullptr, emPaintRedCross, "Max. QR code capacity exceded."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    component.SetBarCode(c.text ? c.text : std::string(8000, '7'));
    component.GetErrorInfo().SetMode(c.mode);
    for (void (TExportImport::*save)() : {&TExportImport::SaveToBMP, &TExportImport::SaveToJPEG,
                                          &TExportImport::SaveToEMF, &TExportImport::SaveToWMF}) {
      // Both targets matter: a new path must stay absent, and an existing file must not be
      // truncated before the encoder fails.
      for (const std::string& file : {dir.File("new.pic"), kept}) {
        exporter.SetFileName(file);
        try {
          (exporter.*save)();
          ADD_FAILURE() << "no error for " << file;
        } catch (const BarcodeException& e) {
          EXPECT_STREQ(e.what(), c.message);
        }
      }
      EXPECT_FALSE(std::filesystem::exists(dir.File("new.pic")));
      EXPECT_EQ(ReadFileBytes(kept), keptBytes);
    }
  }
}

TEST(ExportImport, SavesThroughItsComponentAndForgetsIt) {
  TTempDir dir("export-import");
  TExportImport exporter;
  EXPECT_EQ(exporter.GetWidth(), 0);
  exporter.SetSaveFilter({ftBMP, ftEMF, ftJPEG, ftPNG});
  EXPECT_EQ(exporter.GetFileTypes(), (TFileTypes{ftBMP, ftEMF, ftJPEG, ftPNG}));
  // Held by pointer so that the component can be destroyed while the exporter that refers to it
  // lives on.
  auto component = std::make_unique<TBarcodeComponent>();
  ApplyPluginSettings(*component, "saved");
  exporter.SetBarcode(component.get());
  exporter.SetFileName(dir.File("saved.bmp"));
  exporter.SetWidth(90);
  exporter.SaveToBMP();
  EXPECT_EQ(DecodeQR(ReadBMP(dir.File("saved.bmp")), 12), std::vector<std::string>{"saved"});
  // Destroying the component must clear the exporter's reference, otherwise the save below would
  // use a dangling pointer.
  component.reset();
  EXPECT_EQ(exporter.GetBarcode(), nullptr);
  exporter.SetFileName(dir.File("after.bmp"));
  exporter.SaveToBMP();  // no component: nothing written
  EXPECT_FALSE(std::filesystem::exists(dir.File("after.bmp")));
}

}  // namespace
}  // namespace liveqr
