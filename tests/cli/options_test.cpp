#include "cli/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace liveqr {
namespace cli {
namespace {

TOptions Parse(std::vector<const char*> args) {
  return ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(ParseOptions, DefaultsAreThePlugInsSettings) {
  const TOptions o = Parse({"hello"});
  EXPECT_EQ(o.Type, TOutputType::Text);
  EXPECT_EQ(o.Level, QrEccLevelM);
  EXPECT_EQ(o.Version, 0);
  EXPECT_EQ(o.Mask, 0);
  EXPECT_FALSE(o.MicroQR);
  EXPECT_EQ(o.Mode, QrAutomatic);
  EXPECT_EQ(o.ECI, -1);
  EXPECT_EQ(o.FNC1, fnc1None);
  EXPECT_EQ(o.AppendCount, 1);
  EXPECT_TRUE(o.HasText);
  EXPECT_EQ(o.Text, "hello");
  EXPECT_TRUE(o.InputFile.empty());
}

TEST(ParseOptions, EveryOptionInItsForms) {
  const TOptions o = Parse({"-t",
                            "utf8",
                            "-lQ",
                            "--version=7",
                            "-m",
                            "-1",
                            "--mode",
                            "alphanumeric",
                            "--eci",
                            "26",
                            "--fnc1",
                            "gs1",
                            "--gs1-input=tilde",
                            "--append",
                            "2/3",
                            "--parity",
                            "200",
                            "-i",
                            "--",
                            "-text-"});
  EXPECT_EQ(o.Type, TOutputType::Utf8);
  EXPECT_EQ(o.Level, QrEccLevelQ);
  EXPECT_EQ(o.Version, 7);
  EXPECT_EQ(o.Mask, -1);
  EXPECT_EQ(o.Mode, QrAlphanumeric);
  EXPECT_EQ(o.ECI, 26);
  EXPECT_EQ(o.FNC1, fnc1GS1);
  EXPECT_EQ(o.GS1Input, gs1Tilde);
  EXPECT_EQ(o.AppendIndex, 2);
  EXPECT_EQ(o.AppendCount, 3);
  EXPECT_EQ(o.Parity, 200);
  EXPECT_TRUE(o.Info);
  EXPECT_EQ(o.Text, "-text-");

  const TOptions micro =
      Parse({"-M", "-v", "4", "--type", "txt", "--level", "L", "--input", "in.bin"});
  EXPECT_TRUE(micro.MicroQR);
  EXPECT_EQ(micro.Version, 4);
  EXPECT_EQ(micro.InputFile, "in.bin");
  EXPECT_FALSE(micro.HasText);
}

TEST(ParseOptions, WithoutTextReadsStandardInput) {
  EXPECT_EQ(Parse({}).InputFile, "-");
  EXPECT_EQ(Parse({"--input", "-"}).InputFile, "-");
}

// "--version" with a number is the symbol's version; alone, the program's.
TEST(ParseOptions, VersionAloneAsksForTheProgramsVersion) {
  EXPECT_TRUE(Parse({"--version"}).ShowVersion);
  EXPECT_TRUE(Parse({"--version", "TEXT"}).ShowVersion);
  const TOptions symbol = Parse({"--version", "3", "TEXT"});
  EXPECT_FALSE(symbol.ShowVersion);
  EXPECT_EQ(symbol.Version, 3);
  EXPECT_TRUE(Parse({"-h"}).Help);
  EXPECT_TRUE(Parse({"--help", "TEXT"}).Help);
}

TEST(ParseOptions, RefusesWhatCannotRun) {
  struct Row {
    std::vector<const char*> args;
    const char* message;
  } rows[] = {
      {{"--foo"}, "unknown option '--foo'"},
      {{"-x", "a"}, "unknown option '-x'"},
      {{"-l"}, "option '-l' needs a value"},
      {{"-l", "X", "a"}, "invalid --level 'X' (expected L|M|Q|H)"},
      {{"-t", "gif", "a"}, "invalid --type 'gif' (expected txt|utf8|bmp|jpeg|emf|wmf|png|svg)"},
      {{"-t", "png", "a"}, "an image type for -t needs -o FILE"},
      {{"-v", "41", "a"}, "invalid --version '41' (expected 0 to 40, or 0 to 4 with --micro)"},
      {{"-M", "-v", "5", "a"}, "invalid --version '5' (expected 0 to 4 with --micro)"},
      {{"-m", "8", "a"}, "invalid --mask '8' (expected -1 to 7)"},
      {{"-m", "two", "a"}, "invalid --mask 'two' (expected -1 to 7)"},
      {{"--mode", "binary", "a"},
       "invalid --mode 'binary' (expected auto|numeric|alphanumeric|byte|kanji)"},
      {{"--eci", "1000000", "a"}, "invalid --eci '1000000' (expected 0 to 999999)"},
      {{"--append", "3/2", "a"},
       "invalid --append '3/2' (expected I/N with 1 <= I <= N, 2 <= N <= 16)"},
      {{"--append", "1/17", "a"},
       "invalid --append '1/17' (expected I/N with 1 <= I <= N, 2 <= N <= 16)"},
      {{"--parity", "256", "a"}, "invalid --parity '256' (expected 0 to 255)"},
      {{"-M=1", "a"}, "unknown option '-M=1'"},
      {{"--micro=yes", "a"}, "option '--micro' takes no value"},
      {{"a", "b"}, "more than one TEXT given: 'b'"},
      {{"--input", "f", "a"}, "give either TEXT or --input FILE, not both"},
  };
  for (const Row& r : rows) {
    try {
      Parse(r.args);
      ADD_FAILURE() << "accepted: " << r.message;
    } catch (const TUsageError& error) {
      EXPECT_STREQ(error.what(), r.message);
    }
  }
}

}  // namespace
}  // namespace cli
}  // namespace liveqr
