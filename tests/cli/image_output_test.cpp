// The command's pictures read back: module-true rasters, seamless vector
// files rendered by independent readers, physical sizes, colours.
#include "cli/image_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "barcode/component.h"
#include "barcode/qr_control_design.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/symbol.h"
#include "export/module_picture.h"
#include "support/files.h"
#include "support/grey_image.h"
#include "support/office_render.h"
#include "support/oracles.h"
#include "support/temp_dir.h"
#include "support/zbar_reader.h"

namespace liveqr {
namespace cli {
namespace {

using test::DecodeQR;
using test::ReadImage;
using test::TGreyImage;

// The strings alone are handed over, with no program name in front, so argv[0] is already the
// first argument. The pointers in argv point into args, which is taken by value and stays
// unchanged until ParseOptions returns.
TOptions Parse(std::vector<std::string> args) {
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

// The symbol of the command line (text included) as the command makes it,
// written to its -o file; gives back the matrix rows.
std::string Make(const std::vector<std::string>& args, TBarcodeComponent& component) {
  const TOptions options = Parse(args);
  ApplyQRControlDesign(component);
  EncodeWithOptions(options, options.Text, component);
  const TRendered rendered = RenderSymbol(options, component);
  std::ofstream(options.OutputFile, std::ios::binary) << rendered.AllBytes();
  return TextRows(component.GetMatrix());
}

std::string ReadText(const std::string& path) {
  return test::ReadFileText(path);
}

// What ZXing reads in an image file, byte for byte; empty when nothing.
std::string ZXingRead(const std::string& path) {
  const std::string out = path + ".zxing";
  const std::string command = test::OracleProgram(test::TOracle::ZXing) + " -bytes '" + path +
                              "' >'" + out + "' 2>/dev/null";
  // A reader that fails gives the empty string, which differs from the expected texts, so the
  // caller's comparison fails.
  if (std::system(command.c_str()) != 0) return std::string();
  return test::FileExists(out) ? ReadText(out) : std::string();
}

class Pictures : public ::testing::Test {
 protected:
  Pictures() : dir("cli-image") {}
  test::TTempDir dir;
};

// Every module exactly ModulePixels wide, none lost, at whole sizes and in
// an odd --size, read back pixel by pixel against the TXT rows.
TEST_F(Pictures, EveryModuleIsThereAndExactlySized) {
  // Each row's args end with the text, which is read back below as args.back(). The sides follow
  // 17 + 4 x version for QR Code (version 10: 57) and 9 + 2 x version for Micro QR (M3: 15).
  struct Symbol {
    const char* label;
    std::vector<std::string> args;
    std::int32_t modules;
  } symbols[] = {
      {"1", {"-v", "1", "https://a.ex"}, 21},
      {"2", {"-v", "2", "https://liveqr.example"}, 25},
      {"10", {"-v", "10", "LiveQR, version 10"}, 57},
      {"40", {"-v", "40", "-l", "L", "LiveQR, version 40"}, 177},
      {"M1", {"-v", "M1", "12345"}, 11},
      {"M2", {"-v", "M2", "-l", "L", "ABC12"}, 13},
      {"M3", {"-v", "M3", "micro 3"}, 15},
      {"M4", {"-v", "M4", "-l", "Q", "Micro M4"}, 17},
  };
  const std::vector<std::vector<std::string>> sizes = {
      {"-s", "1"}, {"-s", "3"}, {"--size", "255x301"}};
  for (const Symbol& symbol : symbols) {
    for (const auto& size : sizes) {
      for (const char* type : {"png", "bmp"}) {
        const std::string label = std::string(symbol.label) + " " + size[1] + " " + type;
        SCOPED_TRACE(label);
        const bool micro = symbol.label[0] == 'M';
        const std::string file = dir.File(std::string(symbol.label) + "_" + size[1] + "." + type);
        std::vector<std::string> args = {"-o", file};
        args.insert(args.end(), size.begin(), size.end());
        args.insert(args.end(), symbol.args.begin(), symbol.args.end());
        TBarcodeComponent component;
        const std::string rows = Make(args, component);
        ASSERT_EQ(component.GetMatrix().Width, symbol.modules);
        const std::int32_t margin = micro ? 2 : 4;
        const std::int32_t n = symbol.modules + 2 * margin;
        const TGreyImage image = ReadImage(file);
        std::int32_t s = std::stoi(size[1]);
        std::int32_t left = 0, top = 0;
        if (size[0] == "--size") {
          ASSERT_EQ(image.Width, 255);
          ASSERT_EQ(image.Height, 301);
          // The largest whole module that fits the narrower side, with the rest shared out around
          // it. For version 1, 255 / 29 gives 8 pixels, the symbol and margin take 232, and they
          // start at left 11 and top 34; version 40 with its 185 modules gets 1 pixel.
          s = 255 / n;
          left = (255 - n * s) / 2;
          top = (301 - n * s) / 2;
        } else {
          ASSERT_EQ(image.Width, n * s);
          ASSERT_EQ(image.Height, n * s);
        }
        std::int32_t wrong = 0;
        for (std::int32_t y = 0; y < image.Height; ++y)
          for (std::int32_t x = 0; x < image.Width; ++x) {
            // Pixel to module, counted from the symbol's own corner, so the margin has negative
            // numbers. Division rounds towards zero, but a pixel before left or top still gives at
            // most 0 - margin, which is negative too.
            const std::int32_t mx = (x - left) / s - margin, my = (y - top) / s - margin;
            const bool inside = x >= left && y >= top && mx < symbol.modules + margin &&
                                my < symbol.modules + margin && mx >= 0 && my >= 0 &&
                                mx < symbol.modules && my < symbol.modules;
            // A row of the text takes modules + 1 characters because of its newline. The index is
            // formed only when inside holds, which keeps margin pixels from reading outside the
            // string.
            const bool dark =
                inside && rows[static_cast<std::size_t>(my) * (symbol.modules + 1) + mx] == '1';
            if ((image.At(x, y) < 128) != dark) ++wrong;
          }
        EXPECT_EQ(wrong, 0);
        if (size[1] == "3" && std::string(type) == "png") {
          const std::string text = symbol.args.back();
          if (micro) {
            if (!test::OracleProgram(test::TOracle::ZXing).empty()) {
              EXPECT_EQ(ZXingRead(file), text);
            }
          } else {
            EXPECT_EQ(DecodeQR(image, 0), std::vector<std::string>{text});
          }
        }
      }
    }
  }
}

// Dark pixels between two dark modules of a rendered symbol: on every
// boundary between dark neighbours, the two pixels across it at the middle
// of the modules, which a seam turns grey. The symbol's own extent (its
// finder patterns reach every edge) gives the scale. Per-module squares
// rendered anti-aliased leave grey pixels there; a merged outline none.
std::int32_t SeamPixels(const TGreyImage& image, const std::string& rows, std::int32_t modules) {
  std::int32_t left = image.Width, right = -1, top = image.Height, bottom = -1;
  for (std::int32_t y = 0; y < image.Height; ++y)
    for (std::int32_t x = 0; x < image.Width; ++x)
      if (image.At(x, y) < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // A blank picture gives -1 rather than 0, so that it can't pass for one without seams.
  if (right < 0) return -1;
  // Pixels per module as a fraction, since a renderer's width need not be a multiple of the module
  // count: a 733 pixel picture of 33 modules has about 22.2.
  const double sx = (right + 1 - left) / static_cast<double>(modules);
  const double sy = (bottom + 1 - top) / static_cast<double>(modules);
  const auto dark = [&](std::int32_t x, std::int32_t y) {
    return rows[static_cast<std::size_t>(y) * (modules + 1) + x] == '1';
  };
  // A stricter limit than the 128 that finds the symbol: a pixel of value 60 counts as dark there,
  // but as a seam here.
  constexpr std::uint8_t kGrey = 24;
  std::int32_t seams = 0;
  // The symbol is square, so one pass serves both directions by exchanging x and y. Stopping at x
  // + 1 < modules keeps the neighbour inside the row.
  for (std::int32_t y = 0; y < modules; ++y)
    for (std::int32_t x = 0; x + 1 < modules; ++x) {
      // Across the vertical boundary right of (x, y), and below (y, x).
      if (dark(x, y) && dark(x + 1, y)) {
        // The boundary rounded to the nearest pixel edge, with bx - 1 before it and bx after it.
        // With left 10 and 4 pixels a module, the boundary right of module 0 is at 14, and pixels
        // 13 and 14 are looked at.
        const auto bx = static_cast<std::int32_t>(left + (x + 1) * sx + 0.5);
        const auto my = static_cast<std::int32_t>(top + (y + 0.5) * sy);
        seams += (image.At(bx - 1, my) > kGrey) + (image.At(bx, my) > kGrey);
      }
      if (dark(y, x) && dark(y, x + 1)) {
        const auto by = static_cast<std::int32_t>(top + (x + 1) * sy + 0.5);
        const auto mx = static_cast<std::int32_t>(left + (y + 0.5) * sx);
        seams += (image.At(mx, by - 1) > kGrey) + (image.At(mx, by) > kGrey);
      }
    }
  return seams;
}

TEST_F(Pictures, VectorFilesRenderWithoutSeamsAndDecode) {
  LIVEQR_SKIP_WITHOUT(test::TOracle::Office);
  LIVEQR_SKIP_WITHOUT(test::TOracle::Rsvg);
  LIVEQR_SKIP_WITHOUT(test::TOracle::Poppler);
  const std::string text = "https://liveqr.ex/v";
  struct Render {
    std::string file, png, rows;
    std::int32_t modules;
  };
  std::vector<Render> renders;
  std::vector<std::string> officeFiles;
  for (const char* version : {"2", "10"}) {
    for (const char* type : {"svg", "eps", "pdf", "emf", "wmf"}) {
      const std::string file = dir.File(std::string("v") + version + "_" + type + "." + type);
      TBarcodeComponent component;
      const std::string rows = Make({"-o", file, "-v", version, "-s", "4", text}, component);
      const std::int32_t modules = component.GetMatrix().Width;
      officeFiles.push_back(file);
      renders.push_back({file, "", rows, modules});
      // Independent renderers of SVG and PDF, anti-aliased.
      if (std::string(type) == "svg") {
        const std::string png = file + ".rsvg.png";
        ASSERT_EQ(std::system((test::OracleProgram(test::TOracle::Rsvg) + " -w 733 -b white -o '" +
                               png + "' '" + file + "'")
                                  .c_str()),
                  0);
        renders.push_back({file, png, rows, modules});
      }
      if (std::string(type) == "pdf") {
        const std::string stem = file + ".poppler";
        ASSERT_EQ(std::system((test::OracleProgram(test::TOracle::Poppler) +
                               " -r 211 -png -singlefile '" + file + "' '" + stem + "'")
                                  .c_str()),
                  0);
        renders.push_back({file, stem + ".png", rows, modules});
      }
    }
  }
  const std::vector<std::string> office =
      test::RenderWithOffice(dir, officeFiles, test::TOfficeEdges::AntiAliased);
  std::size_t next = 0;
  for (Render& render : renders)
    if (render.png.empty()) render.png = office.at(next++);
  for (const Render& render : renders) {
    SCOPED_TRACE(render.png);
    const TGreyImage image = ReadImage(render.png);
    EXPECT_EQ(SeamPixels(image, render.rows, render.modules), 0);
    EXPECT_EQ(DecodeQR(image, 20), std::vector<std::string>{text});
  }
}

// Bytes go through unsigned char first, since a plain char above 0x7f may be negative and would
// spread its sign over the higher bits.
std::uint32_t Big32(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]) << 24 |
                                    static_cast<unsigned char>(bytes[at + 1]) << 16 |
                                    static_cast<unsigned char>(bytes[at + 2]) << 8 |
                                    static_cast<unsigned char>(bytes[at + 3]));
}
std::uint32_t Little(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
  return v;
}

// -d 300 -s 9: a 33-module picture is 297 pixels, 25.146 mm.
TEST_F(Pictures, DotsPerInchGiveTheTrueSize) {
  std::map<std::string, std::string> files;
  for (const char* type : {"png", "jpg", "bmp", "svg", "pdf", "eps", "emf", "wmf"}) {
    const std::string file = dir.File(std::string("dpi.") + type);
    TBarcodeComponent component;
    Make({"-o", file, "-d", "300", "-s", "9", "https://liveqr.example"}, component);
    files[type] = ReadText(file);
  }
  const std::string& png = files["png"];
  // The chunk's data follows its four-letter name: pixels per unit across at +4, down at +8 and
  // the unit at +12. 300 dots per inch are 300 / 0.0254 = 11811 per metre.
  const std::size_t phys = png.find("pHYs");
  ASSERT_NE(phys, std::string::npos);
  EXPECT_EQ(Big32(png, phys + 4), 11811u);  // pixels per metre
  EXPECT_EQ(png[phys + 12], 1);             // the metre as unit
  const std::string& jpeg = files["jpg"];
  EXPECT_EQ(jpeg.substr(6, 4), "JFIF");
  EXPECT_EQ(jpeg[13], 1);  // dots per inch
  // JFIF stores the density with the high byte first, so the two bytes are read singly and joined:
  // 1 << 8 | 44 is 300.
  EXPECT_EQ(Little(jpeg, 14, 1) << 8 | Little(jpeg, 15, 1), 300u);
  EXPECT_EQ(Little(files["bmp"], 38, 4), 11811u);
  EXPECT_NE(files["svg"].find("width=\"25.146mm\" height=\"25.146mm\" viewBox=\"0 0 33 33\""),
            std::string::npos);
  // In points the side is 297 / 300 x 72 = 71.28, and the plain EPS bounding box, which takes
  // whole numbers, is rounded up to 72.
  EXPECT_NE(files["pdf"].find("/MediaBox [0 0 71.28 71.28]"), std::string::npos);
  EXPECT_NE(files["eps"].find("%%BoundingBox: 0 0 72 72\n%%HiResBoundingBox: 0 0 71.28 71.28"),
            std::string::npos);
  const std::string& emf = files["emf"];
  // 25.146 mm are 2514.6 hundredths, and the fraction is dropped.
  EXPECT_EQ(Little(emf, 32, 4), 2514u);          // frame right, hundredths of a millimetre
  EXPECT_EQ(Little(files["wmf"], 14, 2), 300u);  // units per inch
  EXPECT_EQ(Little(files["wmf"], 10, 2), 297u);  // bounding box right
}

TEST_F(Pictures, ColoursAndTransparency) {
  TBarcodeComponent component;
  const std::string file = dir.File("colours.png");
  Make({"-o", file, "--foreground", "00008080", "--background", "ffffff00", "x"}, component);
  const std::string png = ReadText(file);
  // Byte 25 is the colour type in the PNG header, after the 8-byte signature, 8 bytes of chunk
  // length and name, two 4-byte sizes and the bit depth.
  EXPECT_EQ(png[25], 3);  // palette colour
  EXPECT_NE(png.find("tRNS"), std::string::npos);
  const std::string file32 = dir.File("colours32.png");
  Make({"-o", file32, "-t", "PNG32", "x"}, component);
  EXPECT_EQ(ReadText(file32)[25], 6);  // RGBA
  const std::string svg = dir.File("clear.svg");
  Make({"-o", svg, "--background", "ffffff00", "--foreground", "102030", "x"}, component);
  const std::string document = ReadText(svg);
  // A fully transparent background draws no rectangle. The path starts at the outer edge of the
  // top left finder pattern, 4 modules in for the margin and 7 wide.
  EXPECT_EQ(document.find("<rect"), std::string::npos);
  EXPECT_NE(document.find("<path fill=\"#102030\" d=\"M4 4h7v7H4z"), std::string::npos);
  const std::string inlined = dir.File("inline.svg");
  Make({"-o", inlined, "--inline", "x"}, component);
  EXPECT_EQ(ReadText(inlined).substr(0, 5), "<svg ");
}

// Pictures made from the module grid a row or an outline at a time have no
// pixel count limit: 18500 x 18500 px (342 million pixels) are written in
// every vector type and as a PNG.
TEST_F(Pictures, LargePicturesKeepOnlyTheirFormatsLimits) {
  for (const char* type : {"svg", "eps", "pdf", "emf", "wmf", "png"}) {
    const std::string file = dir.File(std::string("big.") + type);
    TBarcodeComponent component;
    Make({"-o", file, "-s", "100", "-v", "40", "Hello"}, component);
    const std::string bytes = ReadText(file);
    SCOPED_TRACE(type);
    if (std::string(type) == "png") {
      EXPECT_EQ(Big32(bytes, 16), 18500u);
      EXPECT_EQ(Big32(bytes, 20), 18500u);
    } else if (std::string(type) == "svg") {
      EXPECT_NE(bytes.find("viewBox=\"0 0 185 185\""), std::string::npos);
    } else if (std::string(type) == "emf") {
      EXPECT_EQ(Little(bytes, 16, 4), 18500u);  // bounds right
    } else if (std::string(type) == "wmf") {
      EXPECT_EQ(Little(bytes, 10, 2), 18500u);  // bounding box right
    } else {
      EXPECT_NE(bytes.find("18500"), std::string::npos);  // the page, in points at 72 dpi
    }
  }
}

// --png-level changes zlib's work, never the pixels; without it the file is
// libpng's default level 6.
TEST_F(Pictures, PngLevelChangesTheCompressionOnly) {
  std::map<std::string, std::string> files;
  for (const std::vector<std::string>& extra : {std::vector<std::string>{},
                                                {"--png-level", "0"},
                                                {"--png-level", "6"},
                                                {"--png-level", "9"},
                                                {"--png-level", "0", "--caption-bottom", "caption"},
                                                {"--caption-bottom", "caption"}}) {
    std::string name;
    for (const std::string& e : extra) name += e;
    const std::string file = dir.File("level" + name + ".png");
    std::vector<std::string> all = {"-o", file, "-v", "10"};
    all.insert(all.end(), extra.begin(), extra.end());
    all.push_back("https://liveqr.example/level");
    TBarcodeComponent component;
    Make(all, component);
    files[name] = file;
  }
  EXPECT_EQ(ReadText(files[""]), ReadText(files["--png-level6"]));
  EXPECT_GT(ReadText(files["--png-level0"]).size(), 2 * ReadText(files["--png-level9"]).size());
  EXPECT_LE(ReadText(files["--png-level9"]).size(), ReadText(files[""]).size());
  EXPECT_EQ(ReadImage(files["--png-level0"]).Pixels, ReadImage(files[""]).Pixels);
  EXPECT_EQ(ReadImage(files["--png-level9"]).Pixels, ReadImage(files[""]).Pixels);
  const std::string captioned = files["--caption-bottomcaption"];
  const std::string stored = files["--png-level0--caption-bottomcaption"];
  EXPECT_GT(ReadText(stored).size(), ReadText(captioned).size());
  EXPECT_EQ(ReadImage(stored).Pixels, ReadImage(captioned).Pixels);
}

TEST_F(Pictures, QuietZoneMarksStandOutsideTheMargin) {
  LIVEQR_SKIP_WITHOUT(test::TOracle::ZXing);
  // The text comes last in each list. The third asks for a margin of 1, yet the width below still
  // reckons with 4 light modules: the marks keep the full quiet zone.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"https://liveqr.example/quiet"},
        {"-M", "12345"},
        {"-m", "1", "--angle", "90", "turned"}}) {
    const std::string file = dir.File("quiet.png");
    std::vector<std::string> all = {"-o", file, "-s", "3", "--quiet-zone"};
    all.insert(all.end(), args.begin(), args.end());
    TBarcodeComponent component;
    Make(all, component);
    const TGreyImage image = ReadImage(file);
    const bool micro = args[0] == "-M";
    const std::int32_t margin = micro ? 2 : 4;
    // One module of marks stands outside the margin on both sides: for 21 modules this is (21 + 2
    // x 5) x 3 = 93 pixels.
    EXPECT_EQ(image.Width, (component.GetMatrix().Width + 2 * (margin + 1)) * 3) << args[0];
    EXPECT_LT(image.At(0, 0), 128);  // a corner mark
    EXPECT_EQ(ZXingRead(file), args.back()) << args[0];
  }
}

TEST_F(Pictures, CaptionsWithQuietZoneMarksDecode) {
  LIVEQR_SKIP_WITHOUT(test::TOracle::ZXing);
  const std::string file = dir.File("captioned-quiet.png");
  TBarcodeComponent component;
  Make({"-o", file, "--quiet-zone", "-m", "0", "--caption-bottom", "scan me", "marked"}, component);
  const TGreyImage image = ReadImage(file);
  // 21 modules, 4 of margin and 1 of marks each side, 3 px each, and the
  // pixel or two the captions' layout may ask for.
  EXPECT_GE(image.Width, 31 * 3);
  EXPECT_LE(image.Width, 31 * 3 + 3);
  EXPECT_LT(image.At(0, 0), 128);
  EXPECT_EQ(ZXingRead(file), "marked");
}

TEST_F(Pictures, CaptionsStillDecodeWithWholePixelModules) {
  const std::string file = dir.File("dressed.png");
  TBarcodeComponent component;
  Make({"-o", file, "--caption-upper", "LiveQR", "--caption-bottom", "scan me", "--angle", "270",
        "--background", "ffffc8", "--foreground", "000078", "dressed up"},
       component);
  const TGreyImage image = ReadImage(file);
  // A quarter turn puts the captions at the symbol's sides; the layout may
  // ask for a pixel or two more.
  EXPECT_GE(image.Height, 29 * 3);
  EXPECT_LE(image.Height, 29 * 3 + 3);
  EXPECT_EQ(DecodeQR(image, 0), std::vector<std::string>{"dressed up"});
  // The symbol painted module-true over the place the component gave it, at
  // every angle: one symbol in the picture, in whole modules of -s pixels.
  for (const char* angle : {"0", "90", "180", "270"}) {
    SCOPED_TRACE(angle);
    const std::string turned = dir.File(std::string("turned-") + angle + ".png");
    TBarcodeComponent fresh;
    Make({"-o", turned, "--caption-upper", "LiveQR", "--caption-bottom", "scan me", "--angle",
          angle, "-s", "4", "turned"},
         fresh);
    const TGreyImage picture = ReadImage(turned);
    // The first digit is enough to tell 90 and 270 from 0 and 180. At a quarter turn the captions
    // add to the width, so the height is the side that shows (21 + 8) x 4 = 116 pixels.
    const bool quarter = angle[0] == '9' || angle[0] == '2';
    EXPECT_GE(quarter ? picture.Height : picture.Width, 29 * 4);
    EXPECT_LE(quarter ? picture.Height : picture.Width, 29 * 4 + 3);
    EXPECT_EQ(DecodeQR(picture, 0), std::vector<std::string>{"turned"});
  }
  const std::string svg = dir.File("dressed.svg");
  Make({"-o", svg, "--caption-bottom", "R&D <test>", "-s", "8", "vector"}, component);
  EXPECT_NE(ReadText(svg).find(">R&amp;D &lt;test&gt;</text>"), std::string::npos);
  // A plain return and not a skip, so the checks already made above still count as a pass when
  // Office is absent.
  if (test::OracleProgram(test::TOracle::Office).empty()) return;
  const std::vector<std::string> png = test::RenderWithOffice(dir, {svg});
  EXPECT_EQ(DecodeQR(ReadImage(png.at(0)), 0), std::vector<std::string>{"vector"});
}

// The component encodes at every paint. A picture without captions is made
// from one encoding; one with captions also paints a trial or two while the
// picture grows to whole modules, the last trial being the picture.
TEST_F(Pictures, EncodingsPerFile) {
  const struct {
    std::vector<std::string> Args;
    // An upper limit, compared with EXPECT_LE, so a layout that settles in fewer trials passes
    // too.
    std::uint64_t MostEncodings;
  } cases[] = {
      {{"-o", dir.File("once.bmp"), "once"}, 1},
      {{"-t", "utf8", "-o", dir.File("once.txt"), "once"}, 1},
      {{"-o", dir.File("once.svg"), "-s", "5", "once"}, 1},
      {{"-o", dir.File("c.png"), "--caption-upper", "LiveQR", "--caption-bottom", "scan me",
        "once"},
       3},
      {{"-o", dir.File("c.svg"), "--caption-bottom", "below", "-s", "7", "--angle", "90", "once"},
       4},
      {{"-o", dir.File("c.emf"), "--caption-upper", "above", "--size", "300x340", "once"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args[1]);
    TBarcodeComponent component;
    Make(c.Args, component);
    EXPECT_LE(component.GetEncodeCount(), c.MostEncodings);
  }
}

}  // namespace
}  // namespace cli
}  // namespace liveqr
