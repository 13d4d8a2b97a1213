// --logo: logos of 5 to 30 % of the symbol on versions 2 to 40 at every
// level read back by ZXing and zbar wherever the budget lets them in, and
// refused, naming the size that fits, where it does not; 200 random logo
// symbols; the plate's place against the function patterns.
#include "cli/logo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "barcode/component.h"
#include "cli/image_output.h"
#include "cli/options.h"
#include "cli/verify.h"
#include "export/module_raster.h"
#include "export/read_back/picture_pixels.h"
#include "qr/logo_budget.h"
#include "support/grey_image.h"
#include "support/random_text.h"
#include "support/temp_dir.h"
#include "support/zbar_reader.h"

namespace liveqr {
namespace cli {
namespace {

TOptions Parse(std::vector<std::string> args) {
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

// A wide logo in two colours on a transparent ground: a module picture of a
// little pattern, written as PNG32.
std::string WriteLogo(const std::string& path) {
  TModuleGrid grid;
  grid.Width = 12;
  grid.Height = 7;
  for (std::int32_t y = 0; y < grid.Height; ++y)
    for (std::int32_t x = 0; x < grid.Width; ++x)
      grid.Dark.push_back((x + y) % 3 != 0 || y == 3 ? 1 : 0);
  TModulePictureRequest request;
  request.ModulePixels = 10;
  request.Dark = TRgba{200, 30, 40, 255};
  request.Light = TRgba{255, 255, 255, 0};
  std::ofstream(path, std::ios::binary) << EncodePngPicture(MakeModulePicture(grid, request), true);
  return path;
}

struct TOutcome {
  bool Written = false;
  std::string Refusal;     // the message when refused
  bool ZXing = false;      // read back as encoded (--verify)
  std::string Difference;  // what --verify found otherwise
  bool Zbar = false;       // zbar reads the text
};

// The logo symbol of the command line made, read back by --verify's reader
// and by zbar.
TOutcome Make(const std::vector<std::string>& args, const TLogoImage& logo,
              const std::string& file) {
  TOptions options = Parse(args);
  TOutcome outcome;
  TBarcodeComponent component;
  TLogoPlan plan;
  try {
    plan = PlanLogo(options, options.Text, logo, component);
  } catch (const TDataError& error) {
    outcome.Refusal = error.what();
    return outcome;
  }
  options.Level = component.GetParams().GetQRCode().GetUsedECCLevel();
  TRendered rendered = RenderSymbol(options, component);
  DrawLogo(options, plan, logo, rendered);
  const std::string bytes = rendered.AllBytes();
  outcome.Written = true;
  try {
    VerifyRendered(options, component, rendered, bytes);
    outcome.ZXing = true;
  } catch (const TDataError& error) {
    outcome.Difference = error.what();
  }
  // zbar reads a raster file; an SVG as its logo pixels are painted.
  test::TGreyImage image;
  if (rendered.Painted != nullptr && options.OutputType() == TOutputType::Svg) {
    image.Width = rendered.Painted->Width;
    image.Height = rendered.Painted->Height;
    image.Pixels = rendered.Painted->Pixels;
  } else {
    std::ofstream(file, std::ios::binary) << bytes;
    image = test::ReadImage(file);
  }
  const std::vector<std::string> zbar = test::DecodeQR(image);
  outcome.Zbar = zbar.size() == 1 && zbar[0] == options.Text;
  return outcome;
}

// The size a refusal names: "at most N % fits", or 0 for "no logo fits".
std::int32_t FittingSize(const std::string& refusal) {
  const std::size_t at = refusal.find("at most ");
  return at == std::string::npos ? 0 : std::stoi(refusal.substr(at + 8));
}

class Logos : public ::testing::Test {
 protected:
  Logos() : dir("cli-logo"), logo(ReadLogo(WriteLogo(dir.File("logo.png")))) {}
  test::TTempDir dir;
  TLogoImage logo;
};

TEST_F(Logos, EveryVersionLevelAndSizeFitsOrIsRefusedWithTheSizeThatFits) {
  std::int32_t written = 0, refused = 0;
  for (const std::int32_t version : {2, 5, 7, 10, 14, 17, 22, 25, 28, 33, 36, 40}) {
    for (const char* level : {"L", "M", "Q", "H"}) {
      for (const std::int32_t percent : {5, 10, 15, 20, 25, 30}) {
        const std::string label = "version " + std::to_string(version) + "-" + level + ", " +
                                  std::to_string(percent) + " %";
        SCOPED_TRACE(label);
        const std::vector<std::string> args = {"-o",
                                               "x.png",
                                               "-s",
                                               "3",
                                               "-v",
                                               std::to_string(version),
                                               "-l",
                                               level,
                                               "--logo",
                                               "logo.png",
                                               "--logo-size",
                                               std::to_string(percent),
                                               "HTTPS://EX.ORG/A"};
        const TOutcome outcome = Make(args, logo, dir.File("matrix.png"));
        if (!outcome.Written) {
          ++refused;
          EXPECT_NE(outcome.Refusal.find("does not fit version " + std::to_string(version) +
                                         " at level "),
                    std::string::npos)
              << outcome.Refusal;
          // The size named fits.
          const std::int32_t fits = FittingSize(outcome.Refusal);
          if (fits > 0) {
            std::vector<std::string> smaller = args;
            smaller[11] = std::to_string(fits);
            EXPECT_TRUE(Make(smaller, logo, dir.File("smaller.png")).Written);
          }
          continue;
        }
        ++written;
        EXPECT_TRUE(outcome.ZXing) << outcome.Difference;
        EXPECT_TRUE(outcome.Zbar);
      }
    }
  }
  // Both ways are taken: the budget lets most logos in and keeps some out.
  EXPECT_GT(written, 100);
  EXPECT_GT(refused, 20);
  RecordProperty("written", written);
  RecordProperty("refused", refused);
}

TEST_F(Logos, TwoHundredRandomLogoSymbolsReadBack) {
  std::mt19937 rng(34);
  const char* const levels[] = {"L", "M", "Q", "H"};
  const char* const inks[] = {"000000", "1a237e", "3e2723", "004d40"};
  const char* const papers[] = {"ffffff", "fff8e1", "e3f2fd", "f1f8e9"};
  const char* const types[] = {"png", "bmp", "jpg", "svg"};
  std::int32_t made = 0, zxing = 0, zbar = 0, refused = 0;
  while (made < 200) {
    const std::int32_t version = std::uniform_int_distribution<>(2, 40)(rng);
    const std::string text = test::RandomText(
        QrAlphanumeric, std::uniform_int_distribution<>(5, 10 * version)(rng), rng);
    const std::vector<std::string> args = {
        "-o",           std::string("x.") + types[rng() % 4],
        "-s",           std::to_string(std::uniform_int_distribution<>(3, 6)(rng)),
        "-v",           std::to_string(version),
        "-l",           levels[rng() % 4],
        "--foreground", inks[rng() % 4],
        "--background", papers[rng() % 4],
        "--angle",      std::to_string(90 * static_cast<int>(rng() % 4)),
        "--logo",       "logo.png",
        "--logo-size",  std::to_string(std::uniform_int_distribution<>(5, 30)(rng)),
        "--",           text};
    SCOPED_TRACE(testing::PrintToString(args));
    const TOutcome outcome = Make(args, logo, dir.File("random.png"));
    if (!outcome.Written) {
      // A text too long for the version at the level the logo needs, or a
      // logo too large: each says so.
      ++refused;
      EXPECT_TRUE(outcome.Refusal.find("fits") != std::string::npos ||
                  outcome.Refusal.find("holds") != std::string::npos)
          << outcome.Refusal;
      continue;
    }
    ++made;
    zxing += outcome.ZXing;
    zbar += outcome.Zbar;
    EXPECT_TRUE(outcome.ZXing) << outcome.Difference;
  }
  EXPECT_EQ(zxing, 200);
  EXPECT_GE(zbar, 190) << zbar << " of 200 read by zbar";
  RecordProperty("refused", refused);
  RecordProperty("zbar", zbar);
}

// The plate is never over finder, timing or format modules, whatever its
// size; the alignment patterns under it are listed, to be drawn over it.
TEST(LogoBudget, PlatesStayOffTheFixedPatterns) {
  // Version 7 (45 modules) has an alignment pattern at its centre (22, 22):
  // a 9 x 9 plate covers all 25 of its modules and no other function module.
  const TLogoCoverage v7 = CoverageOfPlate(7, QrEccLevelH, 9, 9);
  EXPECT_EQ(v7.CoveredAlignment, 25);
  EXPECT_EQ(v7.CoveredFinderTimingInfo, 0);
  // A plate reaching column 6 of version 2 (25 modules) covers the timing
  // pattern and is refused.
  const TLogoCoverage wide = CoverageOfPlate(2, QrEccLevelH, 15, 3);
  EXPECT_GT(wide.CoveredFinderTimingInfo, 0);
  EXPECT_FALSE(wide.Fits());
  // Version 2-L, one block of 44 codewords, 10 of error correction
  // (correcting 4): a 3 x 3 plate in the middle, nine modules of two-module
  // wide columns, touches two to five of its codewords.
  const TLogoCoverage v2 = CoverageOfPlate(2, QrEccLevelL, 3, 3);
  ASSERT_EQ(v2.Damaged.size(), 1u);
  EXPECT_EQ(v2.Correctable[0], 4);
  EXPECT_GE(v2.Damaged[0], 2);
  EXPECT_LE(v2.Damaged[0], 5);
}

}  // namespace
}  // namespace cli
}  // namespace liveqr
