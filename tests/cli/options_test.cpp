/*
 * Feeds argument lists to cli::ParseOptions without starting the program and checks the TOptions
 * that comes back, or the full text of the TUsageError it throws. The local Parse stands between
 * the tests and the parser, and the lists start at the first word after the program's name. Plain
 * fields are compared directly, while the type and the margin are asked of OutputType() and
 * MarginModules(), which work them out from several options. Accepted spellings come first, then
 * the refusals, and at the end the help text of UsageText(). The tests share no state, so each can
 * run alone.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace liveqr {
namespace cli {
namespace {

// The list holds no program name, matching the argc - 1 and argv + 1 that a main() passes, so
// Parse({}) means a command line without arguments and gives a count of 0. The vector is taken by
// value and lives until ParseOptions returns.
TOptions Parse(std::vector<const char*> args) {
  return ParseOptions(static_cast<int>(args.size()), args.data());
}

// The values for "not given" lie outside what the options accept or at their neutral end: ECI -1
// is below the range 0 to 999999, AppendCount 1 is below the smallest N of 2 that --append takes,
// and Mask -1 is also what --mask auto yields.
TEST(ParseOptions, Defaults) {
  const TOptions o = Parse({"hello"});
  EXPECT_EQ(o.OutputType(), TOutputType::Txt);
  EXPECT_EQ(o.Level, QrEccLevelM);
  EXPECT_EQ(o.Version, 0);
  EXPECT_EQ(o.Mask, -1);
  EXPECT_FALSE(o.MicroQR);
  EXPECT_EQ(o.Mode, QrAutomatic);
  EXPECT_EQ(o.ECI, -1);
  EXPECT_EQ(o.FNC1, fnc1None);
  EXPECT_EQ(o.AppendCount, 1);
  EXPECT_EQ(o.Picture.ModulePixels, 3);
  EXPECT_EQ(o.Picture.Dpi, 72);
  // The margin depends on the kind of symbol when -m is absent: 4 modules for QR Code, 2 once -M
  // is given. That is why it is asked through a method rather than read from a field.
  EXPECT_EQ(o.MarginModules(), 4);
  EXPECT_EQ(Parse({"-M", "1"}).MarginModules(), 2);
  EXPECT_TRUE(o.HasText);
  EXPECT_EQ(o.Text, "hello");
  EXPECT_TRUE(o.InputFile.empty());
}

TEST(ParseOptions, QrencodeSpellings) {
  // Mixes the ways to give a value: as the next word, attached to a short option (-lq, -v5) and
  // after "=". -S is accepted because -v5 and -o out.svg come with it; without either one it is
  // refused, as RefusesWhatCannotRun shows. --strict-version, --svg-path and --rle have no
  // expectation below, so for them the test shows just that they are accepted.
  const TOptions o = Parse({"-o",           "out.svg", "-s",       "8",
                            "-m",           "2",       "-d",       "300",
                            "-lq",          "-v5",     "-8",       "--foreground=ff000080",
                            "--background", "#00ff00", "-S",       "--strict-version",
                            "--svg-path",   "--rle",   "--inline", "--verbose",
                            "TEXT"});
  EXPECT_EQ(o.OutputFile, "out.svg");
  EXPECT_EQ(o.OutputType(), TOutputType::Svg);
  EXPECT_EQ(o.Picture.ModulePixels, 8);
  EXPECT_EQ(o.MarginModules(), 2);
  EXPECT_EQ(o.Picture.Dpi, 300);
  EXPECT_EQ(o.Level, QrEccLevelQ);
  EXPECT_EQ(o.Version, 5);
  EXPECT_EQ(o.Mode, QrBytes);
  // Eight hexadecimal digits carry the opacity in the last pair: ff000080 is 255, 0, 0 and 0x80 =
  // 128. The six digits of the background leave it out and get 255, fully opaque.
  EXPECT_EQ(o.Picture.Foreground, (TRgba{255, 0, 0, 128}));
  EXPECT_EQ(o.Picture.Background, (TRgba{0, 255, 0, 255}));
  EXPECT_TRUE(o.Structured);
  EXPECT_TRUE(o.Picture.InlineSvg);
  EXPECT_TRUE(o.Info);

  // "M3" sets two fields at once, MicroQR and Version 3, without -M. With -r the text stays unread
  // here: HasText is false and InputFile names where the caller has to read it.
  const TOptions micro = Parse({"-v", "M3", "-t", "utf8i", "-k", "-r", "in.bin"});
  EXPECT_TRUE(micro.MicroQR);
  EXPECT_EQ(micro.Version, 3);
  EXPECT_EQ(micro.OutputType(), TOutputType::Utf8I);
  EXPECT_EQ(micro.Mode, QrKanji);
  EXPECT_EQ(micro.InputFile, "in.bin");
  EXPECT_FALSE(micro.HasText);
  EXPECT_TRUE(Parse({"-V"}).ShowVersion);
  EXPECT_TRUE(Parse({"-h"}).Help);
}

// Short options bundle as getopt bundles them; a value runs to the end of
// the word or is the next argument.
TEST(ParseOptions, BundledShortOptions) {
  // -M takes no value, so the next letter is read as another option; v does take one and gets the
  // rest of the word, "3".
  const TOptions m = Parse({"-Mv3", "x"});
  EXPECT_TRUE(m.MicroQR);
  EXPECT_EQ(m.Version, 3);
  // Here v is the last letter of its word, so nothing is left to be its value and the next
  // argument "1" is taken. The -o is needed because -S is in the bundle.
  const TOptions bytes = Parse({"-8cSv", "1", "-o", "a.png", "x"});
  EXPECT_EQ(bytes.Mode, QrBytes);
  EXPECT_TRUE(bytes.Structured);
  EXPECT_EQ(bytes.Version, 1);
  const TOptions size = Parse({"-Ms6", "x"});
  EXPECT_TRUE(size.MicroQR);
  EXPECT_EQ(size.Picture.ModulePixels, 6);
  // A value takes the rest of the word: "-lqs6" is -l "qs6", refused.
  EXPECT_THROW(Parse({"-lqs6", "x"}), TUsageError);
  // o takes the rest of the word, a lone "-", which names standard output and is not read as a
  // further option.
  EXPECT_EQ(Parse({"-io-", "x"}).OutputFile, "-");
}

// zint's and segno's spellings where they mean ours, and their own options.
TEST(ParseOptions, ZintAndSegnoSpellings) {
  // "--version" is followed by a number here, so it sets the symbol's version and does not ask for
  // the program's. "--no-xmldecl" ends up in the same field as --inline.
  const TOptions segno =
      Parse({"--error",      "q",         "--scale", "5",          "--border", "1",        "--dark",
             "red",          "--light",   "#ff08",   "--pattern",  "6",        "--output", "a.svg",
             "--no-xmldecl", "--version", "7",       "--encoding", "latin-2",  "x"});
  EXPECT_EQ(segno.Level, QrEccLevelQ);
  EXPECT_EQ(segno.Picture.ModulePixels, 5);
  EXPECT_EQ(segno.MarginModules(), 1);
  EXPECT_EQ(segno.Picture.Foreground, (TRgba{255, 0, 0, 255}));
  // In the short form each digit is doubled: #ff08 becomes ff, ff, 00, 88, which is 255, 255, 0
  // and opacity 136.
  EXPECT_EQ(segno.Picture.Background, (TRgba{255, 255, 0, 136}));
  EXPECT_EQ(segno.Mask, 6);
  EXPECT_EQ(segno.OutputType(), TOutputType::Svg);
  EXPECT_TRUE(segno.Picture.InlineSvg);
  EXPECT_EQ(segno.Version, 7);
  EXPECT_EQ(segno.ECI, 4);
  EXPECT_EQ(Parse({"-e", "h", "-p", "2", "x"}).Level, QrEccLevelH);
  // The later of two contradicting options wins.
  EXPECT_FALSE(Parse({"--micro", "--no-micro", "x"}).MicroQR);

  // Symbol kind 97 is Micro QR, so --vers=2 means M2 and must stay within M1 to M4. --secure
  // counts the levels from 1, L being the first. The type has to be given because --direct sends
  // the picture to standard output, where it would otherwise be PNG.
  const TOptions zint = Parse({"-b", "97", "--vers=2", "--secure=1", "--fg=00ff00", "--bg=000000",
                               "--filetype=eps", "--rotate=90", "--direct", "--data=12345"});
  EXPECT_TRUE(zint.MicroQR);
  EXPECT_EQ(zint.Version, 2);
  EXPECT_EQ(zint.Level, QrEccLevelL);
  EXPECT_EQ(zint.Picture.Foreground, (TRgba{0, 255, 0, 255}));
  EXPECT_EQ(zint.Picture.Background, (TRgba{0, 0, 0, 255}));
  EXPECT_EQ(zint.OutputType(), TOutputType::Eps);
  // Angle counts counter-clockwise, so a clockwise quarter turn is stored as 360 - 90 = 270.
  EXPECT_EQ(zint.Picture.Angle, 270);  // zint turns clockwise
  EXPECT_EQ(zint.OutputFile, "-");
  EXPECT_EQ(zint.Text, "12345");
  // -b 58 asks for QR Code and undoes the -M before it; the order of the words decides.
  EXPECT_FALSE(Parse({"--barcode", "QRCODE", "-M", "-b", "58", "x"}).MicroQR);
  EXPECT_EQ(Parse({"--nobackground", "-o", "a.png", "x"}).Picture.Background.A, 0);
  // --batch without FILE reads -r FILE or standard input; -o numbers its files.
  const TOptions batch = Parse({"--batch", "--input", "lines.txt", "-o", "t~~~.png"});
  // The file of --input moves to BatchFile and InputFile is emptied, so a caller that looks at
  // BatchFile first does not also take the file as one text.
  EXPECT_EQ(batch.BatchFile, "lines.txt");
  EXPECT_TRUE(batch.InputFile.empty());
  EXPECT_EQ(Parse({"--batch"}).BatchFile, "-");
  EXPECT_EQ(Parse({"--batch", "-"}).BatchFile, "-");
}

TEST(ParseOptions, ColoursAndCharsets) {
  // Covers each notation: rrggbb with or without opacity, the short form, names in either case,
  // and nine decimal digits read in threes, so that 255000128 is 255, 0, 128. In the short form
  // #f80 becomes ff, 88, 00, hence 255, 136, 0.
  const struct {
    const char* text;
    TRgba colour;
  } colours[] = {
      {"ff000080", {255, 0, 0, 128}},      {"#0000FF", {0, 0, 255, 255}},
      {"#f80", {255, 136, 0, 255}},        {"#f808", {255, 136, 0, 136}},
      {"Red", {255, 0, 0, 255}},           {"rebeccapurple", {102, 51, 153, 255}},
      {"aliceblue", {240, 248, 255, 255}}, {"yellowgreen", {154, 205, 50, 255}},
      {"transparent", {255, 255, 255, 0}}, {"255000128", {255, 0, 128, 255}},
  };
  for (const auto& c : colours)
    EXPECT_EQ(Parse({"--foreground", c.text, "x"}).Picture.Foreground, c.colour) << c.text;
  // Near misses: two digits after "#", the short form without its "#", letters that are not
  // hexadecimal, an unknown name, a decimal group of 256 that exceeds a byte, and no characters.
  for (const char* bad : {"#ff", "f80", "#ff00zz", "blurple", "256000000", ""}) {
    EXPECT_THROW(Parse({"--foreground", bad, "x"}), TUsageError) << bad;
  }
  // For the ISO 8859 parts listed here the number is the part plus 2: part 1 gives 3, part 15
  // gives 17, part 16 gives 18. Latin numbers are not part numbers: Latin-9 is part 15 and so 17,
  // latin5 is part 9 and so 11. Case, hyphens and underscores make no difference in these names.
  const struct {
    const char* name;
    std::int32_t eci;
  } charsets[] = {{"ISO-8859-1", 3}, {"iso8859-15", 17}, {"ISO_8859-16", 18}, {"Latin-9", 17},
                  {"latin5", 11},    {"UTF-8", 26},      {"Shift_JIS", 20}};
  for (const auto& c : charsets) EXPECT_EQ(Parse({"--charset", c.name, "x"}).ECI, c.eci) << c.name;
  // ISO 8859 has no part 12 and ends at part 16, and the Latin names end at 10, so a plain "part
  // plus 2" without a check of the range would wrongly accept the first three.
  for (const char* bad : {"ISO-8859-12", "ISO-8859-17", "latin11", "ascii"}) {
    EXPECT_THROW(Parse({"--charset", bad, "x"}), TUsageError) << bad;
  }
}

TEST(ParseOptions, OurOwnOptions) {
  // Two words need care from the parser: "-90" is the value of --angle although it starts with a
  // hyphen, and "-text-" is TEXT because "--" ended the options before it. --parity is accepted
  // since --append is present.
  const TOptions o = Parse({"--mask",       "auto",   "--mode",
                            "alphanumeric", "--eci",  "26",
                            "--fnc1",       "gs1",    "--gs1-input=tilde",
                            "--append",     "2/3",    "--parity",
                            "200",          "--size", "300x200",
                            "--angle",      "-90",    "--quiet-zone",
                            "--strict",     "-i",     "--",
                            "-text-"});
  EXPECT_EQ(o.Mask, -1);
  EXPECT_EQ(o.Mode, QrAlphanumeric);
  EXPECT_EQ(o.ECI, 26);
  EXPECT_EQ(o.FNC1, fnc1GS1);
  EXPECT_EQ(o.GS1Input, gs1Tilde);
  EXPECT_EQ(o.AppendIndex, 2);
  EXPECT_EQ(o.AppendCount, 3);
  EXPECT_EQ(o.Parity, 200);
  EXPECT_EQ(o.Picture.Width, 300);
  EXPECT_EQ(o.Picture.Height, 200);
  // Negative angles are brought into one turn: -90 + 360 = 270.
  EXPECT_EQ(o.Picture.Angle, 270);
  EXPECT_TRUE(o.Picture.QuietZone);
  EXPECT_TRUE(o.Strict);
  EXPECT_TRUE(o.Info);
  EXPECT_EQ(o.Text, "-text-");
  EXPECT_EQ(Parse({"--mask", "3", "x"}).Mask, 3);
}

// An explicit -t goes before the extension, and names and extensions are matched without regard to
// case. With neither, the destination decides: text when there is no -o, PNG for standard output,
// be it "-" or /dev/stdout.
TEST(ParseOptions, TypeByNameOrExtension) {
  struct Row {
    std::vector<const char*> args;
    TOutputType type;
  } rows[] = {
      {{"x"}, TOutputType::Txt},
      {{"-o", "-", "x"}, TOutputType::Png},
      {{"-o", "a.JPG", "x"}, TOutputType::Jpeg},
      {{"-o", "a.txt", "x"}, TOutputType::Txt},
      {{"-o", "a.txt", "-t", "UTF8", "x"}, TOutputType::Utf8},
      {{"-o", "a.bin", "-t", "png32", "x"}, TOutputType::Png32},
      {{"-t", "ANSI256", "x"}, TOutputType::Ansi256},
      {{"-t", "asciii", "x"}, TOutputType::AsciiI},
      {{"-o", "-", "-t", "eps", "x"}, TOutputType::Eps},
      {{"-o", "/dev/stdout", "x"}, TOutputType::Png},
  };
  for (const Row& row : rows) EXPECT_EQ(Parse(row.args).OutputType(), row.type) << row.args[1];
}

// "--version" with a number is the symbol's version; alone, the program's.
TEST(ParseOptions, VersionAloneAsksForTheProgramsVersion) {
  EXPECT_TRUE(Parse({"--version"}).ShowVersion);
  EXPECT_TRUE(Parse({"--version", "TEXT"}).ShowVersion);
  // The word after --version is used up as its value when it is a number, leaving TEXT as the
  // text. In the case before, TEXT is no number, so the option stands alone.
  const TOptions symbol = Parse({"--version", "3", "TEXT"});
  EXPECT_FALSE(symbol.ShowVersion);
  EXPECT_EQ(symbol.Version, 3);
  EXPECT_EQ(Parse({"--version=7", "TEXT"}).Version, 7);
}

TEST(ParseOptions, WithoutTextReadsStandardInput) {
  EXPECT_EQ(Parse({}).InputFile, "-");
  EXPECT_EQ(Parse({"-r", "-"}).InputFile, "-");
  // A batch brings its own texts, so the default "-" must not be filled in here.
  EXPECT_TRUE(Parse({"--batch", "jobs.tsv"}).InputFile.empty());
}

TEST(ParseOptions, RefusesWhatCannotRun) {
  // The message names the option as it was typed, -s or --size, so rows with the same cause can
  // differ in text. Rows towards the end combine options that are valid alone and are refused for
  // being together or for lacking a partner.
  struct Row {
    std::vector<const char*> args;
    const char* message;
  } rows[] = {
      {{"--foo"}, "unknown option '--foo'"},
      {{"-x", "a"}, "unknown option '-x'"},
      {{"-l"}, "option '-l' needs a value"},
      {{"-l", "X", "a"}, "invalid -l 'X' (expected l|m|q|h)"},
      {{"-t", "gif", "a"},
       "invalid -t 'gif' (expected "
       "TXT|ASCII|ASCIIi|ANSI|ANSI256|UTF8|UTF8i|ANSIUTF8|ANSIUTF8i|ANSI256UTF8|PNG|PNG32|SVG|EPS|"
       "PDF|"
       "BMP|JPEG|EMF|WMF|XPM)"},
      {{"-t", "png", "a"}, "-t PNG writes a picture: give -o FILE, or -o - for standard output"},
      {{"-o", "a.gif", "a"}, "cannot tell the type of 'a.gif' from its name: give -t TYPE"},
      {{"-v", "41", "a"}, "invalid -v '41' (expected 0 to 40, M1 to M4, or R7x43 to R17x139)"},
      {{"-v", "M5", "a"}, "invalid -v 'M5' (expected 0 to 40, M1 to M4, or R7x43 to R17x139)"},
      {{"-M", "-v", "5", "a"}, "invalid version 5 with -M (expected M1 to M4)"},
      {{"--mask", "8", "a"}, "invalid --mask '8' (expected 0 to 7 or auto)"},
      {{"-s", "0", "a"},
       "invalid -s '0' (expected N pixels per module, 1 to 1000, or WxH pixels, each 1 to 32767)"},
      {{"--size", "10x", "a"},
       "invalid --size '10x' (expected N pixels per module, 1 to 1000, or WxH pixels, each 1 to "
       "32767)"},
      {{"-m", "-1", "a"}, "invalid -m '-1' (expected 0 to 1000)"},
      {{"-d", "0", "a"}, "invalid -d '0' (expected 1 to 100000)"},
      {{"--png-level", "10", "a"}, "invalid --png-level '10' (expected 0 to 9)"},
      {{"--foreground", "reddish", "a"},
       "invalid --foreground 'reddish' (expected RRGGBB[AA] in hexadecimal, #rgb, #rrggbb[aa], a "
       "CSS colour name or RRRGGGBBB)"},
      {{"--angle", "45", "a"}, "invalid --angle '45' (expected 0, 90, 180 or 270)"},
      {{"--mode", "binary", "a"},
       "invalid --mode 'binary' (expected auto|numeric|alphanumeric|byte|kanji)"},
      {{"--eci", "1000000", "a"}, "invalid --eci '1000000' (expected 0 to 999999)"},
      {{"--append", "3/2", "a"},
       "invalid --append '3/2' (expected I/N with 1 <= I <= N, 2 <= N <= 16)"},
      {{"--parity", "256", "a"}, "invalid --parity '256' (expected 0 to 255)"},
      {{"-M=1", "a"}, "unknown option '-=' in '-M=1'"},
      {{"-Mx", "a"}, "unknown option '-x' in '-Mx'"},
      {{"-s6m2", "a"},
       "invalid -s '6m2' (expected N pixels per module, 1 to 1000, or WxH pixels, each 1 to "
       "32767); in '-s6m2' the value of -s is the rest of the word: give each option on its own"},
      {{"-Mv"}, "option '-v' needs a value"},
      {{"--size", "x", "a"},
       "invalid --size 'x' (expected N pixels per module, 1 to 1000, or WxH pixels, each 1 to "
       "32767)"},
      {{"-s", "0x0", "a"},
       "invalid -s '0x0' (expected N pixels per module, 1 to 1000, or WxH pixels, each 1 to "
       "32767)"},
      {{"-b", "20", "a"},
       "invalid -b '20' (expected zint's 58 (QR Code) or 97 (Micro QR); for segno's border give "
       "--border N)"},
      {{"--secure", "5", "a"}, "invalid --secure '5' (expected 1 to 4)"},
      {{"-b", "58", "-d", "Hello"},
       "invalid -d 'Hello' (expected 1 to 100000; zint's -d DATA is --data)"},
      {{"--data", "a", "b"}, "more than one TEXT given: 'b'"},
      {{"-M", "--charset", "utf-8", "a"},
       "Micro QR cannot carry --charset (leave out -M for QR Code)"},
      {{"--charset", "latin1", "--segments", "single", "a"},
       "--charset writes the text in its set with optimal segments: leave out --segments "
       "single, or give --eci N for the bytes as they are"},
      {{"--micro=yes", "a"}, "option '--micro' takes no value"},
      {{"a", "b"}, "more than one TEXT given: 'b'"},
      {{"-r", "f", "a"}, "give either TEXT or -r FILE, not both"},
      {{"-M", "--eci", "26", "--append", "1/2", "a"},
       "Micro QR cannot carry --eci, --append (leave out -M for QR Code)"},
      {{"-M", "-S", "--fnc1", "gs1", "a"},
       "Micro QR cannot carry --fnc1, -S (leave out -M for QR Code)"},
      {{"-M", "-l", "h", "a"}, "Micro QR has no level H: give -l L, M or Q (Q in M4 only)"},
      {{"-v", "M1", "-l", "m", "1"}, "version M1 detects errors only: give -l L or no -l"},
      {{"-S", "--append", "1/2", "a"}, "give either -S or --append, not both"},
      {{"-S", "-v", "2", "-o", "-", "a"}, "-S writes one picture per symbol: give -o NAME.png"},
      {{"-S", "-o", "x.png", "a"},
       "-S splits the text over symbols of one version: give -v N (1 to 40)"},
      {{"--batch", "j", "a"}, "--batch reads its texts from its lines: give no TEXT or -r FILE"},
      {{"--batch", "j", "-o", "x.png"},
       "--batch -o NAME numbers the files as zint does: give ~ where the line number goes, as in "
       "-o 'ticket~~~~.png' (or a tab and a file name on each line, without -o)"},
  };
  for (const Row& r : rows) {
    // Reaching ADD_FAILURE means Parse returned, so the row was accepted. The comparison covers
    // the whole message, not a part of it, and any change of wording has to be made in the table
    // too. An exception of another type is not caught here and ends the test as failed.
    try {
      Parse(r.args);
      ADD_FAILURE() << "accepted: " << r.message;
    } catch (const TUsageError& error) {
      EXPECT_STREQ(error.what(), r.message);
    }
  }
}

TEST(UsageText, NamesEveryOptionAndTheExitStatus) {
  const std::string usage = UsageText();
  for (const char* name :
       {"-o, --output FILE", "-t, --type TYPE", "-s, --size N|WxH", "-m, --margin N", "-d, --dpi N",
        "-v, --symversion N", "--batch [FILE|-]", "--quiet-zone", "Exit status: 0", "Examples:"})
    EXPECT_NE(usage.find(name), std::string::npos) << name;
  // Every line fits a terminal of 80 columns.
  std::size_t start = 0;
  // Measures from one line start to the next newline, which is not counted, so exactly 80
  // characters still pass. The text's final newline puts start at usage.size() and ends the loop.
  while (start < usage.size()) {
    const std::size_t end = usage.find('\n', start);
    EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
    start = end + 1;
  }
}

}  // namespace
}  // namespace cli
}  // namespace liveqr
