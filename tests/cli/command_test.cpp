// The liveqr program run as a user runs it: output, errors and exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "barcode/component.h"
#include "cli/batch.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/symbol.h"
#include "qr/capacity.h"
#include "qr/symbol.h"
#include "support/command.h"
#include "support/files.h"
#include "support/oracles.h"
#include "support/temp_dir.h"

namespace liveqr {
namespace cli {
namespace {

using Result = test::TCommandResult;

// What a program wrote into a file, "" when it wrote none.
std::string ReadFile(const std::string& path) {
  // A missing file and an empty one look alike here, so tests that must tell them apart ask
  // std::filesystem::exists as well.
  return test::FileExists(path) ? test::ReadFileText(path) : std::string();
}

// This gives a name only. The tests count on nothing being there beforehand: mkfifo fails on a
// name in use, and no_such_file has to stay missing.
std::string TempPath(const std::string& name) {
  return test::ProgramTempDir().File(name);
}

// Returning the path lets a test write a file in the middle of building a command line, as the "-S
// -v 40" row of the error table does. The path is not quoted for the shell.
std::string WriteTemp(const std::string& name, const std::string& bytes) {
  const std::string path = TempPath(name);
  test::WriteFileText(path, bytes);
  return path;
}

// LIVEQR_BIN names the folder that holds the program, not the program itself; without it the
// current directory is taken.
std::string Liveqr() {
  const char* bin = std::getenv("LIVEQR_BIN");
  return std::string(bin ? bin : ".") + "/liveqr";
}

// Runs liveqr with arguments already quoted for the shell, standard input
// from stdinFile ("&-" closes it) and standard output gathered unless
// stdoutRedirect redirects it otherwise (">&-", ">/dev/full").
Result RunLiveqr(const std::string& args, const std::string& stdinFile = "/dev/null",
                 const std::string& stdoutRedirect = "") {
  // With exec the program takes the shell's place, so a death by signal is not first turned into
  // the shell's own exit status. The "<" written here joins with a stdinFile of "&-" to make
  // "<&-", which closes standard input.
  return test::RunCommand("exec " + Liveqr() + " " + args + " <" + stdinFile + " " +
                          stdoutRedirect);
}

// What the program should print for these options and this text.
std::string Expected(const std::vector<const char*>& args, const std::string& text) {
  // The arguments hold no program name, and the "x" that callers put last only fills the place of
  // the text: what is encoded is the text parameter, which may hold NUL bytes that an argument
  // could not. The encoder runs in this process, so a comparison checks the way from command line
  // to printed rows, not the encoding itself.
  const TOptions options = ParseOptions(static_cast<int>(args.size()), args.data());
  TBarcodeComponent component;
  EncodeWithOptions(options, text, component);
  return TextRows(component.GetMatrix());
}

// The plain text type prints one line for each row of the matrix and no margin, so the newlines
// count the modules of a side. The mask is fixed on both sides of the comparison.
TEST(Command, WritesTheMatrixOfTheText) {
  const Result r = RunLiveqr("-l Q --mask 3 'HELLO WORLD'");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, Expected({"-l", "Q", "--mask", "3", "x"}, "HELLO WORLD"));
  EXPECT_EQ(std::count(r.Out.begin(), r.Out.end(), '\n'), 21) << "version 1, 21 rows";
  EXPECT_EQ(r.Err, "");
}

// --ignorecase writes each lower-case ASCII letter as its capital and leaves
// every other byte: the symbol is the one of the text in capitals.
TEST(Command, IgnoreCaseIsTheTextInCapitals) {
  // "1A2" fits alphanumeric mode while "1a2" needs byte mode, so a letter that was left small
  // would change the matrix and fail the comparison. Going through the alphabet covers both of its
  // ends.
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    SCOPED_TRACE(letter);
    const char capital = static_cast<char>(letter - 'a' + 'A');
    EXPECT_EQ(Expected({"--ignorecase", "x"}, std::string("1") + letter + "2"),
              Expected({"x"}, std::string("1") + capital + "2"));
  }
  const struct {
    std::vector<const char*> args;
    const char* text;
    const char* capitals;
  } cases[] = {
      {{"--ignorecase", "x"}, "the quick brown fox, 42", "THE QUICK BROWN FOX, 42"},
      // UTF-8: the letters among Kanji and accented letters; no byte of a
      // multi-byte character is an ASCII letter.
      {{"--ignorecase", "x"},
       "\xE6\x9D\xB1\xE4\xBA\xAC abc caf\xC3\xA9",
       "\xE6\x9D\xB1\xE4\xBA\xAC ABC CAF\xC3\xA9"},
      {{"--ignorecase", "--fnc1", "gs1", "--gs1-input", "classic", "x"},
       "(01)09501101530003(10)abc12",
       "(01)09501101530003(10)ABC12"},
      // Kanji mode holds no ASCII letter: a Shift JIS trail byte that looks
      // like one ("\x82\x61" is a full-width B) stays as it is.
      {{"--ignorecase", "-k", "x"}, "\x82\x61\x88\x9F", "\x82\x61\x88\x9F"},
  };
  // The option is taken out of the list and the others are kept, so both sides encode with the
  // same settings: {"--ignorecase", "-k", "x"} is compared with {"-k", "x"}.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<const char*> plain;
    for (const char* arg : c.args)
      if (std::string(arg) != "--ignorecase") plain.push_back(arg);
    EXPECT_EQ(Expected(c.args, c.text), Expected(plain, c.capitals));
  }
}

// Row counts are 17 + 4 x version. The first text is 34 bytes: as one byte segment it passes the
// 26 bytes of version 2-M and takes version 3, 29 rows. Split, "abc" costs 4 + 8 + 24 = 36 bits
// and the 31 digits 4 + 10 + 104 = 118, together 154 of the 224 bits of version 2-M, so 25 rows.
TEST(Command, SegmentsSingleIsTheComponentsWayOptimalIsSmaller) {
  const struct {
    const char* text;
    int single, optimal;  // rows of the symbol at level M
  } cases[] = {
      {"abc0123456789012345678901234567890", 29, 25},
      {"Order 1234567890 shipped", 25, 25},
      // 東京都千代田区丸の内: ten Kanji characters instead of 30 UTF-8 bytes
      {"\xE6\x9D\xB1\xE4\xBA\xAC\xE9\x83\xBD\xE5\x8D\x83\xE4\xBB\xA3\xE7\x94\xB0\xE5\x8C\xBA"
       "\xE4\xB8\xB8\xE3\x81\xAE\xE5\x86\x85",
       29, 25},
      {"HELLO WORLD", 21, 21},
  };
  for (const auto& c : cases) {
    // The plug-in's component, as it is: one mode, no ECI of its own.
    TBarcodeComponent component;
    component.SetBarcodeSymbology(bcQRCode);
    // The command lines below give no --mask, and both sides have to arrive at the same mask:
    // otherwise the rows would differ even where the segments agree.
    component.GetParams().GetQRCode().SetMask(-1);
    component.SetBarCode(c.text);
    component.Encode(c.text);
    const std::string quoted = "'" + std::string(c.text) + "'";
    const Result single = RunLiveqr("--segments single " + quoted);
    EXPECT_EQ(single.Out, TextRows(component.GetMatrix())) << c.text;
    EXPECT_EQ(std::count(single.Out.begin(), single.Out.end(), '\n'), c.single) << c.text;
    const Result optimal = RunLiveqr(quoted);
    // This pins optimal as the default: leaving the option out has to print the same symbol as
    // naming it.
    EXPECT_EQ(optimal.Out, RunLiveqr("--segments optimal " + quoted).Out) << c.text;
    EXPECT_EQ(std::count(optimal.Out.begin(), optimal.Out.end(), '\n'), c.optimal) << c.text;
  }
}

TEST(Command, ReadsRawBytesFromAFileOrStandardInput) {
  // The length is given because a string built from the literal alone would end at the NUL. The
  // other bytes catch a reader that converts line ends (CR LF) or expects valid UTF-8 (0xff,
  // 0x80).
  const std::string bytes("a\0b\xff\r\n\x80z", 8);
  const std::string file = WriteTemp("input.bin", bytes);
  const std::string expected = Expected({"x"}, bytes);
  const Result fromFile = RunLiveqr("--input " + file);
  EXPECT_EQ(fromFile.Status, 0);
  EXPECT_EQ(fromFile.Out, expected);
  EXPECT_EQ(RunLiveqr("-r " + file).Out, expected);
  EXPECT_EQ(RunLiveqr("-r -", file).Out, expected);
  // With no text and no -r the program reads standard input. That is why RunLiveqr gives it
  // /dev/null by default: a test that forgets its text gets an empty input instead of waiting.
  EXPECT_EQ(RunLiveqr("", file).Out, expected);
}

TEST(Command, InfoGoesToStandardError) {
  EXPECT_EQ(RunLiveqr("-i --mask 0 HELLO").Err,
            "version 1, level M, mode alphanumeric, mask 0, no ECI, segments alphanumeric 5\n");
  // No mask is given here, so the comparison stops after the word "mask": the 38 characters are
  // the length of the expected text.
  EXPECT_EQ(RunLiveqr("--verbose -l H 0123456789").Err.substr(0, 38),
            "version 1, level H, mode numeric, mask");
  // Micro QR masks are numbered 0 to 3.
  EXPECT_EQ(RunLiveqr("-i -M -l L --mask 2 12345").Err,
            "version M1, level L, mode numeric, mask 2, no ECI, segments numeric 5\n");
  // What was written: the ECI, the bytes' character set, the segments.
  EXPECT_EQ(RunLiveqr("-i --mask 0 'Gr\u00fc\u00dfe 0123456789012'").Err,
            "version 2, level M, mode mixed, mask 0, ECI 26, bytes in UTF-8, segments byte 8 + "
            "numeric 13\n");
  // One byte segment of the bytes as given, which readers take for ISO-8859-1.
  EXPECT_EQ(
      RunLiveqr("-i --mask 0 --segments single 'Gr\u00fc\u00dfe'").Err,
      "version 1, level M, mode byte, mask 0, no ECI, bytes in ISO-8859-1, segments byte 7\n");
  // ASCII bytes mean the same in UTF-8 and ISO-8859-1, so even the default segments need no ECI
  // for them.
  EXPECT_EQ(
      RunLiveqr("-i --mask 0 abc").Err,
      "version 1, level M, mode byte, mask 0, no ECI, bytes in ISO-8859-1, segments byte 3\n");
}

TEST(Command, TextTypesGoToStandardOutputOrAFile) {
  const Result r = RunLiveqr("-t utf8 1");
  EXPECT_EQ(r.Status, 0);
  std::string quiet;
  // The top line lies wholly in the quiet zone, so its modules are light: this type draws light as
  // a full block and leaves dark empty.
  for (int i = 0; i < 29; ++i) quiet += "\u2588";
  EXPECT_EQ(r.Out.substr(0, r.Out.find('\n')), quiet);  // 21 modules and 4 + 4 of margin
  const std::string file = TempPath("utf8.txt");
  // The type is in capitals here and in small letters above; both spellings have to give the same
  // bytes.
  EXPECT_EQ(RunLiveqr("-t UTF8 -o " + file + " 1").Status, 0);
  EXPECT_EQ(ReadFile(file), r.Out);
  // The same file is written again without -t, so the plain text form has to replace the UTF-8
  // picture left by the run before.
  EXPECT_EQ(RunLiveqr("-o " + file + " 1").Status, 0);
  EXPECT_EQ(ReadFile(file), RunLiveqr("1").Out);
  std::remove(file.c_str());
}

TEST(Command, StructuredAppendSplitsTheText) {
  const std::string text(100, 'x');
  // The symbols come out one after the other with one more line end between neighbours: 5 x 25
  // rows and 4 separators make 129 newlines. The information has one line for each symbol. In the
  // short case below, the 36 characters cut off are everything up to the mask number, so that
  // number is taken from a run without -S instead of being written here.
  const Result r = RunLiveqr("-S -v 2 -i " + text);
  EXPECT_EQ(r.Status, 0);
  // Version 2-M holds 26 bytes, 23 with the header: five symbols of 25 rows.
  EXPECT_EQ(std::count(r.Out.begin(), r.Out.end(), '\n'), 5 * 25 + 4);
  EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 5) << r.Err;
  // Short enough for one symbol: no header, one file as named.
  EXPECT_EQ(RunLiveqr("-S -v 1 -i abc").Err,
            "version 1, level M, mode byte, mask " + RunLiveqr("-v 1 -i abc").Err.substr(36));
}

// What ZXing reads in a picture of a structured-append sequence: the text
// and the symbol's place, as its report shows them.
struct TSequenceRead {
  std::string Text;
  // The defaults stand for a symbol that was not read, and none of them can match by chance:
  // places count from 1, and a parity is a byte, so it is not negative.
  int Index = 0, Count = 0, Parity = -1;
};

TSequenceRead ReadSequenceSymbol(const std::string& path) {
  const std::string out = path + ".zxing";
  const std::string command =
      test::OracleProgram(test::TOracle::ZXing) + " '" + path + "' >'" + out + "' 2>/dev/null";
  TSequenceRead read;
  // When the reader fails, the defaults go back and the caller's expectations fail with the name
  // of the file, so the remaining symbols are still checked.
  if (std::system(command.c_str()) != 0) return read;
  const std::string report = ReadFile(out);
  std::remove(out.c_str());
  const std::size_t text = report.find("Text:");
  const std::size_t open = report.find('"', text);
  // The text ends at a quote followed by a line end, so a quote inside it does not cut it short. A
  // search that starts from npos finds nothing, so a missing "Text:" or opening quote also leaves
  // close at npos and the test below catches it.
  const std::size_t close = report.find("\"\n", open);
  if (text == std::string::npos || close == std::string::npos) return read;
  read.Text = report.substr(open + 1, close - open - 1);
  // A picture without a place in a sequence keeps its text, with the defaults for the place.
  const std::size_t place = report.find("Structured Append: symbol ");
  if (place != std::string::npos)
    std::sscanf(report.c_str() + place, "Structured Append: symbol %d of %d (parity/id: '%d'",
                &read.Index, &read.Count, &read.Parity);
  return read;
}

// Each symbol of a split text decodes to its piece with its place and the
// whole text's parity; the pieces make up the text, and there are as few as
// the library's split takes, with one-mode pieces under --segments single.
TEST(Command, StructuredAppendSequenceReadsBack) {
  LIVEQR_SKIP_WITHOUT(test::TOracle::ZXing);
  std::string mixed;
  // Each round mixes a run of digits, ASCII words and two-byte letters, so the pieces hold several
  // kinds of segments and a cut could fall inside a character.
  for (int i = 0; i < 4; ++i) mixed += "Order 12345678901234 shipped to \u00c9lodie Dupr\u00e9; ";
  struct Row {
    std::string text;
    std::int32_t version;
    TQrEccLevel level;
    bool single;
  } rows[] = {
      {mixed, 2, QrEccLevelM, false},
      {mixed, 3, QrEccLevelH, true},
      {std::string(700, '7') + "ABC", 2, QrEccLevelL, false},
  };
  // The level is used as an index, so the letters have to stand in the order of the enumerators'
  // values.
  static const char kLevels[] = "LMQH";
  for (const Row& row : rows) {
    const std::string where = "version " + std::to_string(row.version) + "-" + kLevels[row.level] +
                              (row.single ? " single" : "");
    const std::string options = "-v " + std::to_string(row.version) + " -l " + kLevels[row.level] +
                                (row.single ? " --segments single" : "");
    const std::string name = TempPath("sequence.png");
    // The program puts the number between the stem and the extension, so the four characters of
    // ".png" come off here and go back on with each part's name.
    const std::string stem = name.substr(0, name.size() - 4);
    const std::string input = WriteTemp("sequence.txt", row.text);
    ASSERT_EQ(RunLiveqr("-S " + options + " -o " + name + " -r " + input).Status, 0) << where;

    // The library gets the request that the command line describes, so the expected count follows
    // from its split and is not a figure to keep up by hand. Segments keeps its default for
    // --segments single, as the command line's own default is the optimal form.
    TQRInput request;
    request.Text = row.text;
    request.Version = row.version;
    request.EccLevel = row.level;
    if (!row.single) request.Segments = kOptimalUtf8;
    const std::size_t count = SplitTextForSymbols(request).size();
    // With one symbol there would be no header and no numbered file, and pieces[1] below would not
    // exist.
    ASSERT_GE(count, 2u) << where;
    // The parity of a sequence is the XOR of the bytes of the whole text, so the same value is
    // expected in every symbol and not one for each piece.
    std::uint8_t parity = 0;
    for (char c : row.text) parity ^= static_cast<std::uint8_t>(c);

    std::string joined;
    std::vector<std::string> pieces;
    // The loop goes one past the count to see that no further file was written.
    for (std::size_t i = 1; i <= count + 1; ++i) {
      // Numbers have at least two digits. The third row reaches "-10": version 2-L has 272 bits,
      // of which the sequence header takes 20 and mode and count 14, leaving 238 for 71 digits, so
      // 700 digits need ten symbols.
      const std::string part = stem + (i < 10 ? "-0" : "-") + std::to_string(i) + ".png";
      const std::string at = where + ", " + part;
      EXPECT_EQ(std::filesystem::exists(part), i <= count) << at;
      if (i > count) continue;
      const TSequenceRead read = ReadSequenceSymbol(part);
      EXPECT_EQ(read.Index, static_cast<int>(i)) << at;
      EXPECT_EQ(read.Count, static_cast<int>(count)) << at;
      EXPECT_EQ(read.Parity, parity) << at;
      pieces.push_back(read.Text);
      joined += read.Text;
      // The rows share one stem, so a part left behind would look like one symbol too many in a
      // later row with fewer of them.
      std::remove(part.c_str());
    }
    EXPECT_EQ(joined, row.text) << where;
    // As few as it takes: the first two pieces together fill no symbol.
    const std::string two = WriteTemp("two.txt", pieces[0] + pieces[1]);
    // --append 1/2 makes the joined pieces pay for the same sequence header as the parts did.
    // Without it they might fit one symbol although the split was right.
    EXPECT_EQ(RunLiveqr("--append 1/2 " + options + " -r " + two).Status, 1) << where;
  }
}

// Each failure prints one message naming the cause and nothing on standard
// output.
TEST(Command, ErrorsNameTheCauseAndTheExitStatusItsKind) {
  const std::string missing = TempPath("no_such_file");
  const std::string dir = ::testing::TempDir();
  // Status 2 is for a command line that makes no sense, and its message ends with the hint to
  // --help; status 1 is for a text, file or picture that cannot be handled. The figures can be
  // worked out: -s 1000 -m 1000 gives (21 + 2000) x 1000 = 2021000 px. Version 1-M has 128 bits,
  // less 20 for the sequence header and 12 for mode and count, so 12 bytes a symbol and 34 symbols
  // for 400. The 16 x 2953 bytes would fill sixteen symbols of 40-L without headers, so the
  // headers force a seventeenth.
  struct Row {
    std::string args;
    int status;
    std::string err;
  } rows[] = {
      {"-v 1 -l L 'aaaaaaaaaaaaaaaaaaaa'", 1,
       "liveqr: the text needs 20 bytes; version 1-L holds 17; try -v 2 or -S (2 symbols)\n"},
      {"-l H " + std::string(3100, 'a'), 1,
       "liveqr: the text needs 3100 bytes; version 40-H holds 1273; try -S -v 40 (3 symbols)\n"},
      {"-M -v M2 -l L 12345678901", 1,
       "liveqr: the text needs 11 digits; version M2-L holds 10; try -v M3 or leaving out -M\n"},
      {"--mode numeric 12A4", 1,
       "liveqr: numeric mode cannot hold character 3 ('A') of the text; try --mode auto\n"},
      {"-k AB", 1,
       "liveqr: Kanji mode needs Shift JIS: character 1 (bytes 0x41 0x42) is not a Shift JIS "
       "Kanji character; leave out -k for this text\n"},
      {"-M --mask 5 1", 2,
       "liveqr: invalid --mask 5 for Micro QR (expected 0 to 3 or auto)\n"
       "Try 'liveqr --help' for more information.\n"},
      {"''", 1, "liveqr: the text is empty; a symbol holds at least one character\n"},
      {"-r " + missing, 1, "liveqr: cannot read '" + missing + "': No such file or directory\n"},
      {"-r " + dir, 1, "liveqr: cannot read '" + dir + "': Is a directory\n"},
      {"-o x.png --size 20x20 1", 1,
       "liveqr: a 20 x 20 picture cannot hold 29 x 29 modules (the symbol and its margin) at 1 px "
       "each; give at least 29x29, or a smaller margin with -m\n"},
      {"-o " + missing + ".png -s 1000 -m 1000 1", 1,
       "liveqr: a picture of 2021000 x 2021000 px is more than a PNG file holds: at most 1000000 "
       "px a side (libpng's limit); give a smaller -s or --size\n"},
      {"-o " + missing + ".wmf -s 200 -v 40 1", 1,
       "liveqr: a picture of 37000 x 37000 px is more than a Windows metafile holds: at most "
       "32767 px a side (its coordinates are 16-bit); give a smaller -s or --size\n"},
      {"-o " + missing + ".png --size 9000x9000 --caption-bottom a 1", 1,
       "liveqr: a picture of 9000 x 9000 px with captions is painted whole in memory, 3 bytes a "
       "pixel: it may have at most 32767 px a side and 64 million pixels (192 MB); give a "
       "smaller -s or --size\n"},
      {"-o " + missing + ".png -s 1 --strict 1", 1,
       "liveqr: modules are 1 px wide; most readers need 2 or more (--strict)\n"},
      {"-S -v 1 " + std::string(400, 'x'), 1,
       "liveqr: the text needs 34 symbols of version 1-M; a sequence has at most 16; try -v 3 (10 "
       "symbols)\n"},
      {"-S -v 40 -l L -r " + WriteTemp("long.txt", std::string(16 * 2953, 'x')), 1,
       "liveqr: the text needs 17 symbols of version 40-L; a sequence has at most 16\n"},
      {"-S abc", 2,
       "liveqr: -S splits the text over symbols of one version: give -v N (1 to 40)\nTry 'liveqr "
       "--help' for more information.\n"},
      {"--foo 1", 2, "liveqr: unknown option '--foo'\nTry 'liveqr --help' for more information.\n"},
      {"-v 99 1", 2,
       "liveqr: invalid -v '99' (expected 0 to 40, M1 to M4, or R7x43 to R17x139)\nTry 'liveqr "
       "--help' for more "
       "information.\n"},
  };
  for (const Row& row : rows) {
    const Result r = RunLiveqr(row.args);
    EXPECT_EQ(r.Status, row.status) << row.args;
    EXPECT_EQ(r.Err, row.err) << row.args;
    EXPECT_EQ(r.Out, "") << row.args;
  }
  // The refused pictures must not leave an empty or partial file under the name they were given.
  EXPECT_FALSE(std::filesystem::exists(missing + ".png"));
}

// A mixed text's capacity error names the bits of its shortest stream:
// among the versions whose counts have the same widths (1 to 9), every
// version and level whose data capacity reaches that many bits holds the
// text and every other one refuses it, each with the same number.
TEST(Command, CapacityErrorsNameTheShortestStream) {
  static const char kLevels[] = "LMQH";
  for (const char* text : {"Order 1234567890 shipped", "abc012345678901234567890123456789XYZ",
                           "https://example.org/track?id=00012345678901234567&lang=fr",
                           "TEL:+33612345678;NOTE:Livraison pr\u00e9vue 2026-12-21"}) {
    struct Try {
      std::int32_t version;
      TQrEccLevel level;
      bool fits;
    };
    std::vector<Try> tries;
    // It stays -1 until the first refusal names a number; every later refusal has to repeat that
    // one.
    long needed = -1;
    for (std::int32_t version = 1; version <= 9; ++version) {
      for (TQrEccLevel level : {QrEccLevelL, QrEccLevelM, QrEccLevelQ, QrEccLevelH}) {
        const std::string args = "-v " + std::to_string(version) + " -l " + kLevels[level];
        // The single quotes keep the "&" and ";" in these texts from the shell.
        const Result r = RunLiveqr(args + " '" + text + "'");
        tries.push_back({version, level, r.Status == 0});
        if (r.Status == 0) continue;
        long bits = -1, holds = -1;
        // The version and level are literal text in the format, so the second number is read only
        // when the message names the symbol that was asked for.
        const std::string format = "liveqr: the text needs %ld bits; version " +
                                   std::to_string(version) + "-" + kLevels[level] + " holds %ld";
        ASSERT_EQ(std::sscanf(r.Err.c_str(), format.c_str(), &bits, &holds), 2) << r.Err;
        EXPECT_EQ(holds, DataCodewords(version, false, level) * 8) << r.Err;
        if (needed < 0) needed = bits;
        EXPECT_EQ(bits, needed) << text << ", " << args;
      }
    }
    // Without one refusal there would be no number to hold the versions against.
    ASSERT_GT(needed, 0) << text;
    // This needs a second pass because a version that fits prints no number. "Order 1234567890
    // shipped" takes 60 + 48 + 76 = 184 bits as byte, numeric and byte segments: 2-M with 224 bits
    // has to hold it, and 2-Q with 176 has to refuse it.
    for (const Try& t : tries) {
      EXPECT_EQ(t.fits, DataCodewords(t.version, false, t.level) * 8 >= needed)
          << text << ", version " << t.version << "-" << kLevels[t.level];
    }
  }
}

// The warning leaves the status at 0 and the picture written; with --strict the same width is an
// error, as the table above shows.
TEST(Command, WarnsAboutOnePixelModules) {
  const std::string file = TempPath("thin.png");
  const Result r = RunLiveqr("-o " + file + " -s 1 1");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Err, "liveqr: warning: modules are 1 px wide; most readers need 2 or more\n");
  EXPECT_TRUE(std::filesystem::exists(file));
  std::remove(file.c_str());
}

TEST(Command, StreamsThatAreNotFiles) {
  const std::string dir = ::testing::TempDir();
  const std::string fifo = TempPath("fifo");
  // Nothing opens this pipe for reading. A plain blocking open for writing would wait for a
  // reader, so the row that uses it also checks that the program reports the case and does not
  // hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Row {
    std::string args, stdinFile, stdoutRedirect;
    int status;
    std::string err;
  } rows[] = {
      {"", "&-", "", 1, "liveqr: cannot read standard input: Bad file descriptor\n"},
      {"", dir, "", 1, "liveqr: cannot read standard input: Is a directory\n"},
      {"1", "/dev/null", ">&-", 1, "liveqr: cannot write standard output: Bad file descriptor\n"},
      {"1", "/dev/null", ">/dev/full", 1,
       "liveqr: cannot write standard output: No space left on device\n"},
      {"-o /dev/full 1", "/dev/null", "", 1,
       "liveqr: cannot write '/dev/full': No space left on device\n"},
      {"-o " + fifo + " 1", "/dev/null", "", 1,
       "liveqr: cannot write '" + fifo + "': No process is reading from it\n"},
  };
  for (const Row& row : rows) {
    const Result r = RunLiveqr(row.args, row.stdinFile, row.stdoutRedirect);
    EXPECT_EQ(r.Status, row.status) << row.args << " <" << row.stdinFile;
    EXPECT_EQ(r.Err, row.err) << row.args << " <" << row.stdinFile;
  }
  std::remove(fifo.c_str());
  // Into a pipe through /dev/stdout, and as PNG bytes with -o -.
  const std::string piped = TempPath("piped");
  // A pipeline's status is that of cat, its last command, so a failure of liveqr itself shows only
  // when the bytes are compared below.
  const std::string pipe = Liveqr() + " -o /dev/stdout 1 | cat >" + piped;
  ASSERT_EQ(std::system(pipe.c_str()), 0);
  const Result png = RunLiveqr("-o - 1");
  EXPECT_EQ(png.Status, 0);
  // A PNG file starts with the byte 0x89 and then these three letters. Giving -o, even as "-",
  // selects PNG where plain standard output gets text.
  EXPECT_EQ(png.Out.substr(1, 3), "PNG");
  EXPECT_EQ(ReadFile(piped), png.Out);
  // zbar reads the bytes straight from the pipe.
  if (!test::OracleProgram(test::TOracle::Zbarimg).empty()) {
    const std::string read = TempPath("read");
    const std::string zbar = Liveqr() + " -o - piped | " +
                             test::OracleProgram(test::TOracle::Zbarimg) + " -q --raw - >" + read;
    ASSERT_EQ(std::system(zbar.c_str()), 0);
    // The line end comes from zbarimg, which writes one after each symbol; it is not part of the
    // encoded text.
    EXPECT_EQ(ReadFile(read), "piped\n");
  }
  // Appended through /dev/stdout, after what the file held.
  test::WriteFileText(piped, "before\n");
  // Opening /dev/stdout as an ordinary output file could truncate what it points to and lose
  // "before". The type is given because -o would otherwise write PNG here.
  ASSERT_EQ(std::system((Liveqr() + " -t txt -o /dev/stdout 1 >>" + piped).c_str()), 0);
  EXPECT_EQ(ReadFile(piped), "before\n" + RunLiveqr("1").Out);
  std::remove(piped.c_str());
}

TEST(Command, BatchWritesEveryGoodLine) {
  const std::string dir = TempPath("batch");
  std::filesystem::create_directories(dir);
  std::string jobs;
  for (int i = 0; i < 40; ++i)
    jobs += "text " + std::to_string(i) + "\\twith a tab\t" + dir + "/" + std::to_string(i) +
            (i % 2 ? ".png" : ".txt") + "\n";
  jobs += "no tab on this line\n\n";
  jobs += std::string(3000, 'x') + "\t" + dir + "/big.png\r\n";
  // A good job after the two bad ones shows that a failure does not stop the batch. There are 40 +
  // 1 + 1 + 1 = 43 jobs on 44 lines, and 41 of them are written.
  jobs += "fine\t" + dir + "/last.svg\n";
  const std::string file = WriteTemp("jobs.tsv", jobs);
  const Result r = RunLiveqr("--batch " + file + " -l L");
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "liveqr: " + file +
                       ":41: no tab between the text and the output file (for one text a "
                       "line, give -o 'NAME~~~~.png')\n" +
                       "liveqr: " + file +
                       ":43: the text needs 3000 bytes; version 40-L holds 2953\n" +
                       "liveqr: 41 of 43 lines written; 2 failed\n");
  // The jobs hold a backslash and a "t" inside the text, which this form turns into a tab; the
  // real tab ends the text.
  EXPECT_EQ(ReadFile(dir + "/0.txt"), Expected({"-l", "L", "x"}, "text 0\twith a tab"));
  for (int i = 0; i < 40; ++i)
    EXPECT_TRUE(std::filesystem::exists(dir + "/" + std::to_string(i) + (i % 2 ? ".png" : ".txt")));
  EXPECT_TRUE(std::filesystem::exists(dir + "/last.svg"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/big.png"));
  // The same jobs through standard input have to end with the same status.
  EXPECT_EQ(RunLiveqr("--batch -", file).Status, 1);
  std::filesystem::remove_all(dir);
}

// zint's batch form: each line a text, its file named by its line number.
TEST(Command, BatchNumbersFilesAsZint) {
  // Each "~" is a digit place filled with zeros, and "#" is one that shows a space where a zero
  // would lead: 4 in three places is 004, and 1 in "#~" is a space and 1. A number with more
  // digits than places keeps them all, so two lines do not end up with one name.
  EXPECT_EQ(NumberedOutput("t~~~.png", 4), "t004.png");
  EXPECT_EQ(NumberedOutput("n#~.png", 1), "n 1.png");
  EXPECT_EQ(NumberedOutput("x~.png", 12), "x12.png");  // wider, not wrapped to x2.png
  EXPECT_EQ(NumberedOutput("~~~~~", 123), "00123");
  // With a pattern the whole line is the text, so its tab stays in it. The empty second line makes
  // no job but uses up its number, so the third line goes to t03.
  const std::vector<TBatchJob> jobs = ParseBatch("one\ttab\r\n\nthree\\n", "t~~.svg");
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].Text, "one\ttab");
  EXPECT_EQ(jobs[0].Output, "t01.svg");
  EXPECT_EQ(jobs[1].Text, "three\\n");  // as it is: no escapes in zint's form
  EXPECT_EQ(jobs[1].Output, "t03.svg");

  const std::string dir = TempPath("zint-batch");
  std::filesystem::create_directories(dir);
  // The last line has no line end and still has to count as a job.
  const std::string lines = WriteTemp("zint-lines.txt", "first\nsecond");
  // With no file after --batch the lines come from standard input.
  const Result r = RunLiveqr("--batch -o " + test::ShellQuoted(dir + "/t~~.txt"), lines);
  EXPECT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(ReadFile(dir + "/t01.txt"), RunLiveqr("first").Out);
  EXPECT_EQ(ReadFile(dir + "/t02.txt"), RunLiveqr("second").Out);
}

TEST(Command, HelpAndVersion) {
  const Result help = RunLiveqr("--help");
  EXPECT_EQ(help.Status, 0);
  // Help that was asked for is a success and goes to standard output, unlike the hint that follows
  // a bad command line.
  EXPECT_EQ(help.Out, UsageText());
  const Result version = RunLiveqr("-V");
  EXPECT_EQ(version.Status, 0);
  // Only the name is compared, so a new version number does not break the test.
  EXPECT_EQ(version.Out.substr(0, 7), "liveqr ");
}

}  // namespace
}  // namespace cli
}  // namespace liveqr
