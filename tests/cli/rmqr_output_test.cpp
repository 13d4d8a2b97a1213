// The command's pictures and texts of rMQR symbols: rectangular, module-true,
// inside the quiet zone of 2 modules rMQR needs (or -m's), turned, marked
// and captioned as the square kinds are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/component.h"
#include "barcode/qr_control_design.h"
#include "cli/image_output.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/symbol.h"
#include "support/files.h"
#include "support/grey_image.h"
#include "support/oracles.h"
#include "support/temp_dir.h"

namespace liveqr {
namespace cli {
namespace {

TOptions Parse(std::vector<std::string> args) {
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

// A symbol's modules as the TXT rows have them.
struct TModules {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::string Rows;  // "1" dark, "0" light, a "\n" after each row

  bool IsDark(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && x < Width && y < Height &&
           Rows[static_cast<std::size_t>(y) * (Width + 1) + x] == '1';
  }
};

// The output of the command line (text last) and the symbol's modules.
struct TMade {
  std::string Bytes;
  TModules Matrix;
};

TMade Make(const std::vector<std::string>& args) {
  const TOptions options = Parse(args);
  TBarcodeComponent component;
  ApplyQRControlDesign(component);
  EncodeWithOptions(options, options.Text, component);
  const TMatrix& matrix = component.GetMatrix();
  return {RenderSymbol(options, component).AllBytes(),
          {matrix.Width, matrix.Height, TextRows(matrix)}};
}

// Whether the image shows the matrix at scale pixels a module inside margin
// light modules, sampled at each module's centre (JPEG blurs the edges).
std::int32_t WrongModules(const test::TGreyImage& image, const TModules& matrix, std::int32_t scale,
                          std::int32_t margin) {
  std::int32_t wrong = 0;
  for (std::int32_t y = -margin; y < matrix.Height + margin; ++y)
    for (std::int32_t x = -margin; x < matrix.Width + margin; ++x) {
      const bool dark = matrix.IsDark(x, y);  // false outside the symbol
      const std::int32_t px = (x + margin) * scale + scale / 2;
      const std::int32_t py = (y + margin) * scale + scale / 2;
      if ((image.At(px, py) < 128) != dark) ++wrong;
    }
  return wrong;
}

class RMQRPictures : public test::TTempDirTest {};

TEST_F(RMQRPictures, RasterPicturesAreRectangularAndModuleTrue) {
  for (const char* version : {"R7x43", "R7x139", "R11x27", "R17x43", "R13x77"}) {
    for (const char* type : {"png", "bmp", "jpg"}) {
      for (const char* margin : {"", "5"}) {
        SCOPED_TRACE(std::string(version) + " " + type + " -m " + margin);
        const std::string file = Path(std::string(version) + margin + "." + type);
        std::vector<std::string> args = {"-o", file, "-s", "4", "-v", version};
        if (*margin != 0) args.insert(args.end(), {"-m", margin});
        args.push_back("RMQR 27");
        const TMade made = Make(args);
        test::WriteFileText(file, made.Bytes);
        const test::TGreyImage image = test::ReadImage(file);
        const std::int32_t quiet = *margin != 0 ? 5 : 2;
        EXPECT_EQ(image.Width, (made.Matrix.Width + 2 * quiet) * 4);
        EXPECT_EQ(image.Height, (made.Matrix.Height + 2 * quiet) * 4);
        EXPECT_LT(made.Matrix.Height, made.Matrix.Width);
        EXPECT_EQ(WrongModules(image, made.Matrix, 4, quiet), 0);
      }
    }
  }
  // PNG32 keeps its alpha and the same modules.
  const std::string file = Path("alpha.png");
  const TMade made = Make({"-o", file, "-t", "PNG32", "-s", "3", "-v", "R9x59", "alpha"});
  test::WriteFileText(file, made.Bytes);
  EXPECT_EQ(made.Bytes[25], 6);  // RGBA
  const test::TGreyImage image = test::ReadImage(file);
  EXPECT_EQ(image.Width, (59 + 4) * 3);
  EXPECT_EQ(image.Height, (9 + 4) * 3);
  EXPECT_EQ(WrongModules(image, made.Matrix, 3, 2), 0);
}

// The vector files state a rectangle of the symbol and its 2-module quiet
// zone, in their own units; SVG and PDF rendered by independent readers show
// the modules.
TEST_F(RMQRPictures, VectorPicturesAreRectangular) {
  // R9x59 at 4 px a module and 72 dpi: 63 x 13 modules, 252 x 52 points.
  const auto made = [&](const char* type) {
    return Make({"-o", Path(std::string("v.") + type), "-s", "4", "-v", "R9x59", "vector"});
  };
  EXPECT_NE(made("svg").Bytes.find("viewBox=\"0 0 63 13\""), std::string::npos);
  EXPECT_NE(made("pdf").Bytes.find("/MediaBox [0 0 252 52]"), std::string::npos);
  EXPECT_NE(made("eps").Bytes.find("%%BoundingBox: 0 0 252 52"), std::string::npos);
  // EMF's frame in hundredths of a millimetre, WMF's box in pixels.
  const std::string emf = made("emf").Bytes;
  const auto little = [](const std::string& bytes, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  EXPECT_EQ(little(emf, 32, 4), 8890u - 1);  // 252 px at 72 dpi: 88.90 mm
  EXPECT_EQ(little(emf, 36, 4), 1834u - 1);  // 52 px: 18.34 mm
  const std::string wmf = made("wmf").Bytes;
  EXPECT_EQ(little(wmf, 10, 2), 252u);
  EXPECT_EQ(little(wmf, 12, 2), 52u);

  // Each file rendered at 10 pixels a module: rsvg-convert 630 wide,
  // pdftoppm at 180 dpi (2.5 pixels a point).
  const struct {
    test::TOracle reader;
    const char* type;
    const char* arguments;  // before the input and output names
    const char* rendered;   // the output's suffix to the input's name
  } readers[] = {{test::TOracle::Rsvg, "svg", " -w 630 -b white -o '{out}' '{in}'", ".png"},
                 {test::TOracle::Poppler, "pdf", " -r 180 -png -singlefile '{in}' '{out}'", ""}};
  for (const auto& r : readers) {
    if (test::OracleProgram(r.reader).empty()) continue;
    SCOPED_TRACE(r.type);
    const TMade file = made(r.type);
    const std::string in = Path(std::string("v.") + r.type);
    test::WriteFileText(in, file.Bytes);
    std::string command = test::OracleProgram(r.reader) + r.arguments;
    command.replace(command.find("{in}"), 4, in);
    command.replace(command.find("{out}"), 5, in + r.rendered);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const test::TGreyImage image = test::ReadImage(in + ".png");
    EXPECT_EQ(image.Width, 630);
    EXPECT_EQ(image.Height, 130);
    EXPECT_EQ(WrongModules(image, file.Matrix, 10, 2), 0);
  }
}

TEST_F(RMQRPictures, TextTypesAreRectangularWithTheQuietZone) {
  const TMade rows = Make({"-v", "R7x59", "text"});
  EXPECT_EQ(rows.Bytes, rows.Matrix.Rows);
  const auto lines = [](const std::string& text) {
    std::vector<std::string> found;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
      found.push_back(text.substr(at, end - at));
    return found;
  };
  EXPECT_EQ(lines(rows.Bytes).size(), 7u);
  EXPECT_EQ(lines(rows.Bytes)[0].size(), 59u);
  // ASCII: two characters a module, a line a module row, 2 modules around.
  const std::vector<std::string> ascii = lines(Make({"-t", "ASCII", "-v", "R7x59", "text"}).Bytes);
  ASSERT_EQ(ascii.size(), 7u + 4);
  EXPECT_EQ(ascii[0], std::string(2 * (59 + 4), ' '));
  EXPECT_EQ(ascii[2].substr(0, 6), "    ##");  // the margin, then the finder pattern
  // UTF8: two module rows a line, 11 rows in 6 lines.
  EXPECT_EQ(lines(Make({"-t", "UTF8", "-v", "R7x59", "text"}).Bytes).size(), 6u);
  EXPECT_EQ(lines(Make({"-t", "UTF8i", "-m", "0", "-v", "R7x59", "text"}).Bytes).size(), 4u);
}

// A quarter turn stands the symbol on its end; the corner marks of
// --quiet-zone stand outside the 2 modules; captions keep the modules whole.
TEST_F(RMQRPictures, TurnedMarkedAndCaptioned) {
  const auto image = [&](const std::string& name, std::vector<std::string> args) {
    const std::string file = Path(name);
    args.insert(args.begin(), {"-o", file, "-s", "3", "-v", "R11x43"});
    args.push_back("turned");
    const TMade made = Make(args);
    test::WriteFileText(file, made.Bytes);
    return test::ReadImage(file);
  };
  const test::TGreyImage turned = image("turned.png", {"--angle", "90"});
  EXPECT_EQ(turned.Width, (11 + 4) * 3);
  EXPECT_EQ(turned.Height, (43 + 4) * 3);
  const test::TGreyImage marked = image("marked.png", {"--quiet-zone"});
  EXPECT_EQ(marked.Width, (43 + 6) * 3);
  EXPECT_EQ(marked.Height, (11 + 6) * 3);
  EXPECT_LT(marked.At(0, 0), 128);  // a corner mark
  EXPECT_GT(marked.At(3, 3), 128);  // inside it, the light margin
  const test::TGreyImage captioned = image("captioned.png", {"--caption-bottom", "cable 7"});
  // As wide as the symbol and its margin (the layout may ask a pixel or
  // two more), higher by the caption's line.
  EXPECT_GE(captioned.Width, (43 + 4) * 3);
  EXPECT_LE(captioned.Width, (43 + 4) * 3 + 3);
  EXPECT_GT(captioned.Height, (11 + 4) * 3);
  EXPECT_LT(captioned.Height, captioned.Width);
}

}  // namespace
}  // namespace cli
}  // namespace liveqr
