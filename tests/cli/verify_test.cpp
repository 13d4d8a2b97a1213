// --verify: every picture type read back as encoded, and a picture with a
// planted fault (modules flipped through the test hook) refused, wherever
// the fault lies: error correction would hide most of them from a reader.
#include "cli/verify.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "barcode/component.h"
#include "cli/image_output.h"
#include "cli/options.h"
#include "cli/symbol.h"
#include "support/command.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace liveqr {
namespace cli {
namespace {

// liveqr with its words, standard input from the text.
test::TCommandResult RunLiveqr(const std::vector<std::string>& words,
                               const std::string& input = "") {
  const char* bin = std::getenv("LIVEQR_BIN");
  std::string command = "printf '%s' " + test::ShellQuoted(input) + " | exec " +
                        std::string(bin ? bin : ".") + "/liveqr";
  for (const std::string& word : words) command += " " + test::ShellQuoted(word);
  return test::RunCommand(command);
}

TOptions Parse(std::vector<std::string> args) {
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

// The difference --verify finds in the picture of the command line's symbol,
// with modules flipped; empty when it reads back as encoded.
std::string Difference(const std::vector<std::string>& args,
                       std::vector<std::pair<std::int32_t, std::int32_t>> flipped = {}) {
  TOptions options = Parse(args);
  options.Picture.FlippedModules = std::move(flipped);
  TBarcodeComponent component;
  EncodeWithOptions(options, options.Text, component);
  const TRendered rendered = RenderSymbol(options, component);
  try {
    VerifyRendered(options, component, rendered, rendered.AllBytes());
  } catch (const TDataError& error) {
    return error.what();
  }
  return std::string();
}

// Every picture type of the table, and the looks that move the modules: a
// turn, corner marks, an exact size, colours, Micro QR, ECI, GS1, captions.
TEST(Verify, EveryPictureTypeReadsBackAsEncoded) {
  ASSERT_TRUE(CanVerify()) << ReaderName();
  for (const char* type : {"PNG", "PNG32", "SVG", "EPS", "PDF", "BMP", "JPEG", "EMF", "WMF"}) {
    const std::vector<std::vector<std::string>> looks = {
        {"Hello"},
        {"-v", "12", "-l", "H", "-s", "2", "--angle", "90", "Grüße aus Köln"},
        {"--quiet-zone", "--size", "301x257", "https://example.org/menu"},
        {"--foreground", "1a237e", "--background", "fff8e1", "-m", "2", "12345678901234"},
        {"-M", "-v", "M3", "MICRO 3"},
        {"--eci", "26", "Grüße"},
        {"--fnc1", "gs1", "--gs1-input", "classic", "(01)09501101530003(17)250101"},
        {"--caption-upper", "Tickets", "-s", "4", "No. 42"},
    };
    for (std::vector<std::string> args : looks) {
      // Captions are painted in the types with a painted writer only.
      if (args[0] == "--caption-upper" &&
          (std::string(type) == "EPS" || std::string(type) == "PDF" ||
           std::string(type) == "PNG32"))
        continue;
      args.insert(args.begin(), {"-t", type, "-o", "unused"});
      SCOPED_TRACE(std::string(type) + " " + args.back());
      EXPECT_EQ(Difference(args), "");
    }
  }
}

// One module flipped in a finder pattern, the timing row, the format
// information, the version information and the data, each alone, and a few
// at once: every one is refused, named by its module.
TEST(Verify, PlantedFaultsAreFound) {
  struct Fault {
    const char* where;
    std::vector<std::pair<std::int32_t, std::int32_t>> modules;
  } faults[] = {
      {"finder", {{0, 0}}},   {"timing", {{10, 6}}}, {"format", {{8, 2}}},
      {"version", {{0, 34}}}, {"data", {{40, 40}}},  {"several", {{20, 30}, {31, 5}, {44, 44}}},
  };
  for (const char* type : {"PNG", "PNG32", "SVG", "EPS", "PDF", "BMP", "JPEG", "EMF", "WMF"}) {
    for (const Fault& fault : faults) {
      SCOPED_TRACE(std::string(type) + ", " + fault.where);
      const std::string difference =
          Difference({"-t", type, "-o", "unused", "-v", "7", "-s", "3", "Hello"}, fault.modules);
      EXPECT_NE(difference.find("does not read back as encoded"), std::string::npos) << difference;
      const auto [x, y] = fault.modules.front();
      if (fault.modules.size() == 1) {
        EXPECT_NE(difference.find("module (" + std::to_string(x) + ", " + std::to_string(y) + ")"),
                  std::string::npos)
            << difference;
      }
    }
  }
}

// The command: exit 0 with the reading in -i, exit 1 with nothing written
// for a picture that does not read, and a batch's summary.
TEST(Verify, TheCommandSaysWhatItReadBack) {
  test::TTempDir dir("cli-verify");
  const test::TCommandResult good =
      RunLiveqr({"--verify", "-i", "-o", dir.File("good.png"), "Hello"});
  EXPECT_EQ(good.Status, 0) << good.Err;
  EXPECT_NE(good.Err.find("read back by zxing-cpp"), std::string::npos) << good.Err;
  // Light modules on dark: no reader takes them the wrong way round.
  const test::TCommandResult reversed =
      RunLiveqr({"--verify", "--foreground", "ffffff", "--background", "000000", "-o",
                 dir.File("rev.png"), "Hello"});
  EXPECT_EQ(reversed.Status, 1);
  EXPECT_NE(reversed.Err.find("does not read back as encoded"), std::string::npos);
  EXPECT_FALSE(test::FileExists(dir.File("rev.png")));
  const test::TCommandResult text = RunLiveqr({"--verify", "-t", "UTF8", "Hello"});
  EXPECT_EQ(text.Status, 2);
  const std::string jobs = "one\t" + dir.File("1.png") + "\ntwo\t" + dir.File("2.svg") + "\n";
  const test::TCommandResult batch = RunLiveqr({"--verify", "--batch", "-"}, jobs);
  EXPECT_EQ(batch.Status, 0) << batch.Err;
  EXPECT_NE(batch.Err.find("2 of 2 lines written and read back as encoded"), std::string::npos)
      << batch.Err;
}

}  // namespace
}  // namespace cli
}  // namespace liveqr
