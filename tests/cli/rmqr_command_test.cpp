// liveqr --rmqr: the command's rectangular symbols, run as a user runs it,
// module for module against the encoder's symbol of the same request, its
// version names and its automatic choices under a height or a width.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "cli/output.h"
#include "qr/capacity.h"
#include "qr/qr_input.h"
#include "qr/symbol.h"
#include "qr/version.h"
#include "support/command.h"
#include "support/files.h"
#include "support/random_text.h"
#include "support/temp_dir.h"

namespace liveqr {
namespace {

std::string Liveqr() {
  const char* bin = std::getenv("LIVEQR_BIN");
  return std::string(bin ? bin : ".") + "/liveqr";
}

std::string Name(std::int32_t version) {
  const TRMQRSize& size = kRMQRSizes[static_cast<std::size_t>(version - 1)];
  return "R" + std::to_string(size.Height) + "x" + std::to_string(size.Width);
}

// The encoder's symbol of the request the command makes of its options:
// optimal segments of UTF-8 text (other bytes as they are), automatic ECI.
std::string EncoderRows(const std::string& text, const TQRSettings& asked,
                        TQRUsedSettings* used = nullptr) {
  TQRSettings settings = asked;
  settings.RMQR = true;
  settings.Segments = kOptimalUtf8;
  TMatrix matrix;
  const TQRUsedSettings made = EncodeSymbol(MakeQRInput(text, settings), matrix);
  if (used != nullptr) *used = made;
  return cli::TextRows(matrix);
}

class RMQRCommand : public test::TTempDirTest {
 protected:
  // The command with the arguments and the text's bytes from a file.
  test::TCommandResult Run(const std::string& arguments, const std::string& text) {
    const std::string file = Path("text.bin");
    test::WriteFileText(file, text);
    return test::RunCommand("exec " + Liveqr() + " " + arguments + " -r " +
                            test::ShellQuoted(file));
  }
};

// A random text of a random mode that the version holds at the level, about
// half full or more.
std::string TextFor(std::int32_t version, TQrEccLevel level, std::mt19937& rng) {
  const std::int32_t room = std::max(1, RMQRDataCodewords(version, level) - 3);
  static const TQrMode kModes[] = {QrNumeric, QrAlphanumeric, QrBytes, QrKanji};
  const TQrMode mode = kModes[rng() % 4];
  const std::int32_t most = mode == QrNumeric ? 2 * room : mode == QrKanji ? room / 2 : room;
  const std::int32_t length = std::max<std::int32_t>(1, most / 2 + rng() % (most / 2 + 1));
  return test::RandomText(mode, length, rng);
}

TEST_F(RMQRCommand, EveryVersionAndLevelIsTheEncodersModuleForModule) {
  std::mt19937 rng(35);
  std::int32_t compared = 0;
  for (std::int32_t version = 1; version <= kMaxRMQRVersion; ++version) {
    for (const TQrEccLevel level : {QrEccLevelM, QrEccLevelH}) {
      const std::string name = Name(version) + (level == QrEccLevelM ? "-M" : "-H");
      SCOPED_TRACE(name);
      const std::string text = TextFor(version, level, rng);
      TQRSettings settings;
      settings.Version = version;
      settings.EccLevel = level;
      TQRUsedSettings used;
      const std::string rows = EncoderRows(text, settings, &used);
      const test::TCommandResult command =
          Run("-i -v " + Name(version) + " -l " + (level == QrEccLevelM ? "M" : "H"), text);
      ASSERT_EQ(command.Status, 0) << command.Err;
      EXPECT_EQ(command.Out, rows);
      // -i names the version by its size and leaves out the one mask.
      EXPECT_EQ(command.Err.rfind("version " + name.substr(0, name.size() - 2) + ", level " +
                                      (level == QrEccLevelM ? "M" : "H") + ", mode ",
                                  0),
                0u)
          << command.Err;
      EXPECT_EQ(command.Err.find("mask"), std::string::npos) << command.Err;
      EXPECT_TRUE(used.RMQR);
      ++compared;
    }
  }
  EXPECT_EQ(compared, 64);
}

// The smallest symbol by area, or the smallest of a height or a width.
TEST_F(RMQRCommand, AutomaticChoicesKeepToTheHeightAndWidthAsked) {
  const struct {
    const char* arguments;
    std::int32_t height, width;
    const char* version;  // what -i names
  } cases[] = {
      {"-R", 0, 0, "R11x27"},
      {"--rmqr", 0, 0, "R11x27"},
      {"-R --rmqr-height 7", 7, 0, "R7x43"},
      {"--rmqr-height 17", 17, 0, "R17x43"},
      {"-R --rmqr-width 139", 0, 139, "R7x139"},
      {"--rmqr-height 9 --rmqr-width 99", 9, 99, "R9x99"},
      {"-R -l H --rmqr-height 15", 15, 0, "R15x43"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    TQRSettings settings;
    settings.RMQRHeight = c.height;
    settings.RMQRWidth = c.width;
    settings.EccLevel =
        std::string(c.arguments).find("-l H") != std::string::npos ? QrEccLevelH : QrEccLevelM;
    const test::TCommandResult command = Run(std::string("-i ") + c.arguments, "12345");
    ASSERT_EQ(command.Status, 0) << command.Err;
    EXPECT_EQ(command.Out, EncoderRows("12345", settings));
    EXPECT_NE(command.Err.find(std::string("version ") + c.version + ","), std::string::npos)
        << command.Err;
  }
  // A text too long for every symbol of the height names its largest.
  const test::TCommandResult long7 = Run("-R --rmqr-height 7", std::string(200, 'x'));
  EXPECT_EQ(long7.Status, 1);
  EXPECT_NE(long7.Err.find("version R7x139-M holds"), std::string::npos) << long7.Err;
}

// A batch of rMQR symbols: every line's picture is rectangular.
TEST_F(RMQRCommand, BatchLinesAreRMQRToo) {
  test::WriteFileText(Path("jobs.tsv"), "CABLE 1\tone.txt\nCABLE 2\ttwo.txt\n");
  const test::TCommandResult batch =
      test::RunCommand("cd " + test::ShellQuoted(FDir.Path().string()) + " && exec " + Liveqr() +
                       " -R --rmqr-height 9 --batch jobs.tsv");
  ASSERT_EQ(batch.Status, 0) << batch.Err;
  TQRSettings settings;
  settings.RMQRHeight = 9;
  EXPECT_EQ(test::ReadFileText(Path("one.txt")), EncoderRows("CABLE 1", settings));
  EXPECT_EQ(test::ReadFileText(Path("two.txt")), EncoderRows("CABLE 2", settings));
}

}  // namespace
}  // namespace liveqr
