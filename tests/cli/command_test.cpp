// The liveqr program run as a user runs it: output, errors and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "barcode/component.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/symbol.h"

namespace liveqr {
namespace cli {
namespace {

struct Result {
  int status = -1;
  std::string out, err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string WriteTemp(const std::string& name, const std::string& bytes) {
  const std::string path = ::testing::TempDir() + std::to_string(getpid()) + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// Runs liveqr with arguments already quoted for the shell, standard input
// from stdinFile.
Result RunLiveqr(const std::string& args, const std::string& stdinFile = "/dev/null") {
  const char* bin = std::getenv("LIVEQR_BIN");
  // CTest runs the tests side by side: each run writes files of its own.
  static int runs = 0;
  const std::string stem =
      ::testing::TempDir() + "liveqr_" + std::to_string(getpid()) + "_" + std::to_string(++runs);
  const std::string command = std::string(bin ? bin : ".") + "/liveqr " + args + " <" + stdinFile +
                              " >" + stem + ".out 2>" + stem + ".err";
  Result r;
  const int raw = std::system(command.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadFile(stem + ".out");
  r.err = ReadFile(stem + ".err");
  std::remove((stem + ".out").c_str());
  std::remove((stem + ".err").c_str());
  return r;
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
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, Expected({"-l", "Q", "-m", "3", "x"}, "HELLO WORLD"));
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 21) << "version 1, 21 rows";
  EXPECT_EQ(r.err, "");
}

TEST(Command, ReadsRawBytesFromAFileOrStandardInput) {
  const std::string bytes("a\0b\xff\r\n\x80z", 8);
  const std::string file = WriteTemp("liveqr_input.bin", bytes);
  const std::string expected = Expected({"x"}, bytes);
  const Result fromFile = RunLiveqr("--input " + file);
  EXPECT_EQ(fromFile.status, 0);
  EXPECT_EQ(fromFile.out, expected);
  EXPECT_EQ(RunLiveqr("--input -", file).out, expected);
  EXPECT_EQ(RunLiveqr("", file).out, expected);
}

TEST(Command, InfoGoesToStandardError) {
  EXPECT_EQ(RunLiveqr("-i HELLO").err, "version 1, level M, mode alphanumeric, mask 0\n");
  EXPECT_EQ(RunLiveqr("-i -m -1 -l H 0123456789").err.substr(0, 38),
            "version 1, level H, mode numeric, mask");
  // Micro QR with the plug-in's mask 0 chooses a Micro QR mask.
  const std::string micro = RunLiveqr("-i -M -l L 12345").err;
  EXPECT_EQ(micro.substr(0, 40), "version M1, level L, mode numeric, mask ");
  EXPECT_NE(std::string("1467").find(micro.at(40)), std::string::npos) << micro;
}

TEST(Command, Utf8DrawsTheQuietZone) {
  const Result r = RunLiveqr("-t utf8 1");
  EXPECT_EQ(r.status, 0);
  std::istringstream lines(r.out);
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
    EXPECT_EQ(r.status, row.status) << row.args;
    EXPECT_EQ(r.err, row.err) << row.args;
    EXPECT_EQ(r.out, "") << row.args;
  }
}

TEST(Command, HelpAndVersion) {
  const Result help = RunLiveqr("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, UsageText());
  const Result version = RunLiveqr("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.substr(0, 7), "liveqr ");
}

}  // namespace
}  // namespace cli
}  // namespace liveqr
