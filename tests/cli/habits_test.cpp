// The command lines of qrencode, zint and segno users, run against the
// programs themselves: where a peer writes the same matrix, liveqr writes the
// same terminal text byte for byte, or the same picture pixel for pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/command.h"
#include "support/files.h"
#include "support/grey_image.h"
#include "support/oracles.h"
#include "support/temp_dir.h"

namespace liveqr {
namespace {

const std::string kQrencode = LIVEQR_ORACLE_QRENCODE;
const std::string kZint = LIVEQR_ORACLE_ZINT;

std::string Liveqr() {
  const char* bin = std::getenv("LIVEQR_BIN");
  return std::string(bin ? bin : ".") + "/liveqr";
}

// A command line's standard output, its words quoted by the caller; the
// test fails on a non-zero exit status.
std::string Output(const std::string& command) {
  const test::TCommandResult r = test::RunCommand(command + " </dev/null");
  EXPECT_EQ(r.Status, 0) << command << "\n" << r.Err;
  return r.Out;
}

// segno's command line, through the Python that has segno.
std::string Segno() {
  return test::ShellQuoted(test::OracleProgram(test::TOracle::Segno)) +
         " -c 'import sys, segno.cli as c; sys.exit(c.main(sys.argv[1:]))'";
}

// The mask qrencode chose for a text at level L: the one whose liveqr symbol
// is qrencode's, module for module; -1 for none.
int QrencodeMask(const std::string& text, const std::string& micro = "") {
  const std::string theirs =
      Output(kQrencode + micro + " -t ASCII -m 0 -o - " + test::ShellQuoted(text));
  for (int mask = 0; mask < (micro.empty() ? 8 : 4); ++mask) {
    if (Output(Liveqr() + micro + " -l L --mask " + std::to_string(mask) + " -t ASCII -m 0 " +
               test::ShellQuoted(text)) == theirs)
      return mask;
  }
  return -1;
}

TEST(Habits, TerminalTypesAreQrencodesBytes) {
  if (kQrencode.empty()) GTEST_SKIP() << "qrencode is not installed";
  const char* const types[] = {"ASCII", "ASCIIi",   "ANSI",      "ANSI256",    "UTF8",
                               "UTF8i", "ANSIUTF8", "ANSIUTF8i", "ANSI256UTF8"};
  for (const std::string text : {"Hello", "https://example.org/x", "12345"}) {
    const int mask = QrencodeMask(text);
    ASSERT_GE(mask, 0) << text;
    for (const char* type : types) {
      // Odd margins too: the UTF-8 types pair the rows from the symbol's top.
      for (int margin : {0, 1, 2, 3, 4}) {
        const std::string m = " -m " + std::to_string(margin) + " -t " + type + " ";
        EXPECT_EQ(
            Output(Liveqr() + " -l L --mask " + std::to_string(mask) + m + test::ShellQuoted(text)),
            Output(kQrencode + m + "-o - " + test::ShellQuoted(text)))
            << text << m;
      }
    }
  }
}

// qrencode ends every row of its bottom margin with "};" (and, without a
// margin, none): its pixmap with one end, as an XPM reader takes it.
std::string OneEnd(std::string xpm) {
  for (std::size_t at; (at = xpm.find("\"};\n")) != std::string::npos;) xpm.replace(at, 4, "\",\n");
  if (xpm.size() >= 3 && xpm.compare(xpm.size() - 3, 3, "\",\n") == 0)
    xpm.replace(xpm.size() - 3, 3, "\"};\n");
  return xpm;
}

TEST(Habits, XpmIsQrencodesPixmap) {
  if (kQrencode.empty()) GTEST_SKIP() << "qrencode is not installed";
  const int mask = QrencodeMask("Hello");
  ASSERT_GE(mask, 0);
  for (const std::string options :
       {" -s 1 -m 1", " -s 3", " -s 2 -m 0 --foreground ff0000 --background 00ff00"}) {
    const std::string ours =
        Output(Liveqr() + " -l L --mask " + std::to_string(mask) + options + " -t XPM -o - Hello");
    EXPECT_EQ(ours, OneEnd(Output(kQrencode + options + " -t XPM -o - Hello"))) << options;
    EXPECT_EQ(ours.substr(ours.size() - 4), "\"};\n");
  }
}

// Both pictures, as grey pixels, and the two programs' exit statuses.
void ExpectSamePicture(const std::string& theirs, const std::string& theirFile,
                       const std::string& ours, const std::string& ourFile) {
  Output(theirs);
  Output(ours);
  const test::TGreyImage a = test::ReadPNG(theirFile), b = test::ReadPNG(ourFile);
  EXPECT_EQ(a.Width, b.Width) << ours;
  EXPECT_EQ(a.Height, b.Height) << ours;
  EXPECT_TRUE(a.Pixels == b.Pixels) << theirs << "\n" << ours;
}

struct TPeerRow {
  std::string peer;  // its options, after the program
  std::string ours;  // liveqr's for the same picture
};

TEST(Habits, QrencodeCommandLines) {
  if (kQrencode.empty()) GTEST_SKIP() << "qrencode is not installed";
  const test::TTempDir dir("habits-qrencode");
  const std::string mask = std::to_string(QrencodeMask("12345", " -M -v 3"));
  const std::string hello = std::to_string(QrencodeMask("Hello"));
  const TPeerRow rows[] = {
      {"-Mv3 12345", "-Mv3 -l L --mask " + mask + " 12345"},
      {"-8c -s6 Hello", "-8c -l L --mask " + hello + " -s6 Hello"},
      {"-s 4 -m 2 -d 300 Hello", "-l L --mask " + hello + " -s 4 -m 2 -d 300 Hello"},
  };
  for (const TPeerRow& row : rows) {
    ExpectSamePicture(kQrencode + " -o " + dir.File("q.png") + " " + row.peer, dir.File("q.png"),
                      Liveqr() + " -o " + dir.File("l.png") + " " + row.ours, dir.File("l.png"));
  }
  // -S numbers its files even when one symbol holds the text.
  Output(Liveqr() + " -S -v 3 -o " + dir.File("xs.png") + " Hello");
  EXPECT_TRUE(test::FileExists(dir.File("xs-01.png")));
  EXPECT_FALSE(test::FileExists(dir.File("xs.png")));
}

TEST(Habits, ZintCommandLines) {
  if (kZint.empty()) GTEST_SKIP() << "zint is not installed";
  const test::TTempDir dir("habits-zint");
  // zint draws QR Code without a quiet zone and its --scale 1 as 2 pixels a
  // module; the masks are given, as zint and liveqr may weigh them apart.
  const TPeerRow rows[] = {
      {"-b 58 --secure=2 --mask=3 --scale=2 -d Hello",
       "-b 58 --secure 2 --mask 3 -s 4 -m 0 --data Hello"},
      {"--barcode=QRCODE --secure=3 --vers=4 --mask=2 -d 12345",
       "--barcode QRCODE --secure 3 --vers 4 --mask 2 -s 2 -m 0 --data 12345"},
      {"-b 97 --vers=3 --mask=1 -d 12345", "-b 97 --vers 3 --mask 1 -s 2 -m 0 --data 12345"},
      {"-b 58 --secure=1 --mask=0 --fg=ff0000 --bg=00ff00 -d Hi",
       "-b 58 --secure 1 --mask 0 -s 2 -m 0 --fg ff0000 --bg 00ff00 --data Hi"},
      {"-b 58 --secure=1 --mask=0 --rotate=90 -d Hi",
       "-b 58 --secure 1 --mask 0 -s 2 -m 0 --rotate 90 --data Hi"},
  };
  for (const TPeerRow& row : rows) {
    ExpectSamePicture(kZint + " -o " + dir.File("z.png") + " " + row.peer, dir.File("z.png"),
                      Liveqr() + " -o " + dir.File("l.png") + " " + row.ours, dir.File("l.png"));
  }
  // The batch form: one text a line, files numbered by their lines.
  const std::string lines = test::ShellQuoted(dir.File("lines.txt"));
  test::WriteFileText(dir.File("lines.txt"), "one\ntwo\n\nfour\n");
  test::RunCommand("cd " + test::ShellQuoted(dir.Path().string()) + " && " + kZint +
                   " -b 58 --secure=2 --mask=1 --scale=1 --batch -i " + lines +
                   " -o 'z~~~.png' 2>/dev/null");
  Output("cd " + test::ShellQuoted(dir.Path().string()) + " && " + Liveqr() +
         " -l M --mask 1 -s 2 -m 0 --batch --input " + lines + " -o 'l~~~.png'");
  for (const char* number : {"001", "002", "004"}) {
    const test::TGreyImage a = test::ReadPNG(dir.File(std::string("z") + number + ".png"));
    const test::TGreyImage b = test::ReadPNG(dir.File(std::string("l") + number + ".png"));
    EXPECT_TRUE(a.Width == b.Width && a.Pixels == b.Pixels) << number;
  }
  EXPECT_FALSE(test::FileExists(dir.File("l003.png")));
}

TEST(Habits, SegnoCommandLines) {
  LIVEQR_SKIP_WITHOUT(test::TOracle::Segno);
  const test::TTempDir dir("habits-segno");
  // Texts in numeric and alphanumeric mode: segno pads a byte-mode message
  // apart from qrencode, zint and liveqr, so that its codewords differ there.
  const TPeerRow rows[] = {
      {"--version 2 --error q --no-error-boost --pattern 5 --scale 3 --border 2 HELLO",
       "--version 2 --error q --pattern 5 --scale 3 --border 2 HELLO"},
      {"-v 3 -e h --no-error-boost -p 1 -s 2 12345", "-v 3 -e h -p 1 -s 2 12345"},
      {"--micro -v M2 -e l --no-error-boost -p 2 -s 4 12345", "--micro -v M2 -e l -p 2 -s 4 12345"},
      {"-e m --no-error-boost -p 4 -s 2 --dark red --light '#ff0' HELLO",
       "-e m -p 4 -s 2 --dark red --light '#ff0' HELLO"},
      {"-e m --no-error-boost -p 4 -s 2 --dark darkslateblue --light transparent HELLO",
       "-e m -p 4 -s 2 --dark darkslateblue --light transparent HELLO"},
  };
  for (const TPeerRow& row : rows) {
    ExpectSamePicture(Segno() + " -o " + dir.File("s.png") + " " + row.peer, dir.File("s.png"),
                      Liveqr() + " -o " + dir.File("l.png") + " " + row.ours, dir.File("l.png"));
  }
}

}  // namespace
}  // namespace liveqr
