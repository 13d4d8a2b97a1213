// The liveqr program run as a user runs it: output, errors and exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "barcode/component.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/symbol.h"
#include "support/command.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace liveqr {
namespace cli {
namespace {

using Result = test::TCommandResult;

std::string WriteTemp(const std::string& name, const std::string& bytes) {
  const std::string path = test::ProgramTempDir().File(name);
  test::WriteFileText(path, bytes);
  return path;
}

// Runs liveqr with arguments already quoted for the shell, standard input
// from stdinFile.
Result RunLiveqr(const std::string& args, const std::string& stdinFile = "/dev/null") {
  const char* bin = std::getenv("LIVEQR_BIN");
  return test::RunCommand(std::string(bin ? bin : ".") + "/liveqr " + args + " <" +
                          test::ShellQuoted(stdinFile));
}

// What the program should print for these options and this text.
std::string Expected(const std::vector<const char*>& args, const std::string& text) {
  const TOptions options = ParseOptions(static_cast<int>(args.size()), args.data());
  TBarcodeComponent component;
  EncodeSymbol(options, text, component);
  std::ostringstream out;
  WriteText(component.GetMatrix(), out);
  return out.str();
}

TEST(Command, WritesTheMatrixOfTheText) {
  const Result r = RunLiveqr("-l Q -m 3 'HELLO WORLD'");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, Expected({"-l", "Q", "-m", "3", "x"}, "HELLO WORLD"));
  EXPECT_EQ(std::count(r.Out.begin(), r.Out.end(), '\n'), 21) << "version 1, 21 rows";
  EXPECT_EQ(r.Err, "");
}

TEST(Command, ReadsRawBytesFromAFileOrStandardInput) {
  const std::string bytes("a\0b\xff\r\n\x80z", 8);
  const std::string file = WriteTemp("liveqr_input.bin", bytes);
  const std::string expected = Expected({"x"}, bytes);
  const Result fromFile = RunLiveqr("--input " + file);
  EXPECT_EQ(fromFile.Status, 0);
  EXPECT_EQ(fromFile.Out, expected);
  EXPECT_EQ(RunLiveqr("--input -", file).Out, expected);
  EXPECT_EQ(RunLiveqr("", file).Out, expected);
}

TEST(Command, InfoGoesToStandardError) {
  EXPECT_EQ(RunLiveqr("-i HELLO").Err, "version 1, level M, mode alphanumeric, mask 0\n");
  EXPECT_EQ(RunLiveqr("-i -m -1 -l H 0123456789").Err.substr(0, 38),
            "version 1, level H, mode numeric, mask");
  // Micro QR with the plug-in's mask 0 chooses a Micro QR mask.
  const std::string micro = RunLiveqr("-i -M -l L 12345").Err;
  EXPECT_EQ(micro.substr(0, 40), "version M1, level L, mode numeric, mask ");
  EXPECT_NE(std::string("1467").find(micro.at(40)), std::string::npos) << micro;
}

TEST(Command, Utf8DrawsTheQuietZone) {
  const Result r = RunLiveqr("-t utf8 1");
  EXPECT_EQ(r.Status, 0);
  std::istringstream lines(r.Out);
  std::string first;
  std::getline(lines, first);
  std::string quiet;
  for (int i = 0; i < 29; ++i) quiet += "\u2588";
  EXPECT_EQ(first, quiet);  // 21 modules and 4 + 4 of quiet zone, all light
}

// Each failure prints the system's message alone and nothing on standard output.
TEST(Command, ErrorsPrintTheMessageAndExitNonZero) {
  const std::string missing = ::testing::TempDir() + "no_such_file";
  struct Row {
    std::string args;
    int status;
    std::string err;
  } rows[] = {
      {"-v 1 -l L 'aaaaaaaaaaaaaaaaaaaa'", 1, "Max.codeword capacity ( 19 codewords) overcome.\n"},
      {"-M -l H 1", 1, "Max. QR code capacity exceded.\n"},
      {"--mode numeric 12A4", 1, "Unvailable char for this barcode symbology (3.char - A)\n"},
      {"-M -m 2 1", 1, "QR code bad mask value\n"},
      {"''", 1, "Empty code.\n"},
      {"--input " + missing, 1, "cannot read '" + missing + "'\n"},
      {"--input " + ::testing::TempDir(), 1, "cannot read '" + ::testing::TempDir() + "'\n"},
      {"--foo 1", 2, "liveqr: unknown option '--foo'\n"},
      {"-v 99 1", 2, "liveqr: invalid --version '99' (expected 0 to 40, or 0 to 4 with --micro)\n"},
  };
  for (const Row& row : rows) {
    const Result r = RunLiveqr(row.args);
    EXPECT_EQ(r.Status, row.status) << row.args;
    EXPECT_EQ(r.Err, row.err) << row.args;
    EXPECT_EQ(r.Out, "") << row.args;
  }
}

TEST(Command, HelpAndVersion) {
  const Result help = RunLiveqr("--help");
  EXPECT_EQ(help.Status, 0);
  EXPECT_EQ(help.Out, UsageText());
  const Result version = RunLiveqr("--version");
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out.substr(0, 7), "liveqr ");
}

}  // namespace
}  // namespace cli
}  // namespace liveqr
