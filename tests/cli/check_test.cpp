// The readability report: its figures against hand-worked examples, and its
// warnings on the four bad pictures people make most (tiny modules printed,
// no quiet zone, low contrast, reversed colours), in every picture type.
#include "cli/check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "barcode/component.h"
#include "cli/image_output.h"
#include "cli/options.h"
#include "cli/symbol.h"

namespace liveqr {
namespace cli {
namespace {

std::vector<TCheckLine> Report(std::vector<std::string> args) {
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  const TOptions options = ParseOptions(static_cast<int>(argv.size()), argv.data());
  TBarcodeComponent component;
  EncodeWithOptions(options, options.Text, component);
  return ReadabilityReport(options, component, RenderSymbol(options, component));
}

// The warnings' texts, one per line.
std::string Warnings(const std::vector<TCheckLine>& lines) {
  std::string text;
  for (const TCheckLine& line : lines)
    if (line.Verdict == TVerdict::Warning) text += line.Text + ": " + line.Why + "\n";
  return text;
}

TEST(Check, ContrastIsTheLuminanceRatio) {
  // By hand: (1 + 0.05) / (0 + 0.05) = 21; #777777 is 0.1845 linear, so
  // 1.05 / 0.2345 = 4.48; a colour against itself is 1.
  EXPECT_NEAR(ContrastRatio(kBlack, kWhite), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(TRgba{0x77, 0x77, 0x77, 255}, kWhite), 4.48, 0.005);
  EXPECT_NEAR(ContrastRatio(TRgba{0x1a, 0x23, 0x7e, 255}, TRgba{0x1a, 0x23, 0x7e, 255}), 1.0, 1e-9);
  EXPECT_NEAR(RelativeLuminance(TRgba{255, 0, 0, 255}), 0.2126, 1e-9);
}

TEST(Check, FiguresOfAGoodPrint) {
  // 9 px at 300 dpi: 9 / 300 x 25.4 = 0.762 mm, above level M's 0.33 mm.
  const std::vector<TCheckLine> lines = Report({"-o", "x.png", "-s", "9", "-d", "300", "Hello"});
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].Text, "module size: 9 px, 0.76 mm at 300 dpi");
  EXPECT_EQ(lines[1].Text, "print: modules of 0.76 mm, level M wants at least 0.33 mm");
  EXPECT_EQ(lines[2].Text, "quiet zone: 4 modules");
  EXPECT_EQ(lines[3].Text, "contrast: 21.00:1, dark 000000 on light ffffff");
  EXPECT_EQ(Warnings(lines), "");
  // On screen (72 dpi) there is no print line; Micro QR wants 2 modules.
  const std::vector<TCheckLine> micro = Report({"-o", "x.png", "-M", "12345"});
  ASSERT_EQ(micro.size(), 3u);
  EXPECT_EQ(micro[1].Text, "quiet zone: 2 modules");
  EXPECT_EQ(Warnings(micro), "");
}

TEST(Check, TheFourBadPicturesWarnInEveryType) {
  struct Bad {
    std::vector<std::string> args;
    const char* warning;
  } bad[] = {
      // 3 px at 600 dpi: 0.127 mm; level H allows 0.25 mm: 0.25 x 600 / 25.4 = 5.9, so -s 6.
      {{"-s", "3", "-d", "600", "-l", "H"},
       "print: modules of 0.13 mm, level H wants at least 0.25 mm: phones may not read it "
       "printed; give -s 6 or more at -d 600\n"},
      {{"-m", "0"}, "quiet zone: 0 modules: readers need 4 light"},
      // #999999: 0.3185 linear; 1.05 / 0.3685 = 2.85.
      {{"--foreground", "999999"}, "contrast: 2.85:1, dark 999999 on light ffffff: too low"},
      {{"--foreground", "ffffff", "--background", "1a237e"}, "reversed"},
  };
  for (const char* type : {"PNG", "PNG32", "SVG", "EPS", "PDF", "BMP", "JPEG", "EMF", "WMF"}) {
    for (const Bad& b : bad) {
      std::vector<std::string> args = b.args;
      args.insert(args.begin(), {"-t", type, "-o", "unused"});
      args.push_back("Hello");
      SCOPED_TRACE(std::string(type) + " " + b.warning);
      const std::string warnings = Warnings(Report(args));
      EXPECT_NE(warnings.find(b.warning), std::string::npos) << warnings;
    }
  }
}

// Reversed colours: a warning with -i, refused with --check, and neither
// with --reversed, which says they are meant.
TEST(Check, ReversedColoursAreRefusedUnlessAsked) {
  const std::vector<std::string> reversed = {"-o",           "x.png",  "--foreground", "ffffff",
                                             "--background", "1a237e", "Hello"};
  std::vector<std::string> args = reversed;
  args.insert(args.begin(), "-i");
  EXPECT_FALSE(Report(args).back().Refused);
  args[0] = "--check";
  EXPECT_TRUE(Report(args).back().Refused);
  args.insert(args.begin(), "--reversed");
  const TCheckLine meant = Report(args).back();
  EXPECT_EQ(meant.Verdict, TVerdict::Ok);
  EXPECT_EQ(meant.Text,
            "contrast: 13.24:1, dark ffffff on light 1a237e, reversed as asked (--reversed)");
}

}  // namespace
}  // namespace cli
}  // namespace liveqr
