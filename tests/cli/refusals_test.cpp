// The liveqr command refusing what it cannot do: every row is one bad
// command line, text or stream, with the exit status it must give, words
// of the message that name the cause, and the check that nothing in the
// working folder was created or changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "support/command.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace liveqr {
namespace {

namespace fs = std::filesystem;

// Every file below the folder with its bytes; folders as names alone.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  // An ordered map makes two snapshots comparable with ==. The order in which a directory is
  // walked is unspecified, and a plain list of entries could differ between two walks of the same
  // folder.
  std::map<std::string, std::string> files;
  // The walk goes into sub-folders, so a picture written to "folder" by one of the --output-dir
  // rows would show up as a new key. The starting folder itself is not an entry.
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Relative names keep the temporary folder's own path out of the keys: a file in the
    // sub-folder appears as "folder/a.png".
    const std::string name = fs::relative(entry.path(), folder).string();
    // The bytes are kept, not the size or the time of change. A file that was emptied, shortened
    // or overwritten with other bytes therefore makes the snapshots differ, while rewriting the
    // same bytes does not. Whatever is not a regular file is recorded by its name with the fixed
    // word "<folder>".
    files[name] = entry.is_regular_file() ? test::ReadFileText(entry.path().string()) : "<folder>";
  }
  return files;
}

// A working folder with an existing picture, a text file, a sub-folder and
// a long text, for the rows to aim at.
class Refusals : public test::TTempDirTest {
 protected:
  // googletest calls this before each test of the fixture, on a new fixture object. The sizes and
  // characters below are tied to numbers in kRows, such as "8000 digits" or "1740 bits", so
  // changing a file here means working out those messages again.
  void SetUp() override {
    // The content need not be a picture. Rows write to this name with a bad option, an unreadable
    // input or a text that is too long, and the snapshot then shows whether the output was opened
    // and cut short before the refusal.
    test::WriteFileText(Path("existing.png"), "an existing picture, not to be touched\n");
    test::WriteFileText(Path("existing.svg"), "<svg/>\n");
    // Serves in three roles: as something that exists but is no folder in "-o text.txt/a.png" and
    // "-r text.txt/x", as an --output-dir that cannot be one, and as a valid input in the row that
    // also gives a TEXT.
    test::WriteFileText(Path("text.txt"), "Hello from a file");
    // Digits fit numeric, alphanumeric and byte mode alike, so one file gives "8000 digits" by
    // default and "8000 bytes" with --mode byte. Read as Shift JIS the first pair is 0x37 0x37,
    // which Kanji mode refuses. 8000 is more than one symbol holds at any version and level, since
    // 40-L ends at 7089 digits.
    test::WriteFileText(Path("long.txt"), std::string(8000, '7'));
    // A lower-case letter needs byte mode, so n is also the number of bytes. The sizes sit on both
    // sides of the limits: 2500 is over the 2331 bytes of 40-M but under the 2953 of 40-L, so the
    // advice includes -l L; 3000 is over both and leaves just -S; 50000 is over 16 x 2953 = 47248,
    // which not even a full sequence holds.
    for (const int n : {2500, 3000, 50000})
      test::WriteFileText(Path("a" + std::to_string(n) + ".txt"), std::string(n, 'a'));
    // Alternates long runs of digits with short runs of letters, so that changing mode pays off
    // and the need is told in bits. In version 5 one round costs 4 + 10 + 100 bits for the 30
    // digits and 4 + 8 + 48 for the 6 letters, 174 together; ten rounds make the 1740 bits the row
    // for version 5-H expects.
    std::string mixed;
    for (int i = 0; i < 10; ++i) mixed += std::string(30, '0') + "abcdef";
    test::WriteFileText(Path("mixed.txt"), mixed);
    // Must exist for two kinds of rows: those that name a folder where a file belongs (-o, -r,
    // --batch, standard input), and the job line "folder/../a.png", which leads back to a.png
    // through it.
    fs::create_directory(Path("folder"));
    // Job files whose every line trips over another or leaves --output-dir.
    test::WriteFileText(Path("same.tsv"), "one\ta.png\ntwo\t./a.png\n\nthree\tfolder/../a.png\n");
    // Two spellings of one destination. Comparing the names as text would miss the clash, and each
    // line has to name the other as its rival.
    test::WriteFileText(Path("stdout.tsv"), "one\t-\ntwo\t/dev/stdout\n");
    // The length is given because the constructor would otherwise stop at the NUL: 12 bytes up to
    // the first newline and 3 for the second line make 15. The first line has a NUL inside its
    // file name, the second a tab with no name after it.
    test::WriteFileText(Path("nul.tsv"), std::string("x\tevil\0.svg\ny\t\n", 15));
    // 90000 digits are just over the 89536 that 16 symbols of version 40-M hold, the default
    // level, so the line is refused for its length before any symbol is tried.
    test::WriteFileText(Path("huge.tsv"), std::string(90000, '7') + "\thuge.png\n");
    // Three ways out of --output-dir: a step up at the start, an absolute path, and a path that
    // goes down first and then up twice, so that sub/../../c.png amounts to ../c.png. No folder
    // "sub" is made, as the name alone has to be enough for the refusal.
    test::WriteFileText(Path("outside.tsv"), "a\t../a.png\nb\t/tmp/b.png\nc\tsub/../../c.png\n");
  }

  // Runs liveqr in the working folder with the arguments (a shell fragment)
  // and an empty standard input, then the redirections of streams on top.
  test::TCommandResult Run(const std::string& arguments, const std::string& streams) {
    // The folder that holds the built programs. The command line below changes folder before it
    // starts one, so the variable has to hold an absolute path.
    const char* bin = std::getenv("LIVEQR_BIN");
    // The two paths are quoted, as they may hold any character, but arguments and streams are not:
    // the rows rely on the shell for empty words (''), for raw bytes through $(printf ...) and for
    // redirections. The && keeps liveqr from running in some other folder if cd fails, which
    // matters because the rows name their files relative to this one.
    const std::string line = "cd " + test::ShellQuoted(FDir.Path().string()) + " && " +
                             test::ShellQuoted(std::string(bin ? bin : ".") + "/liveqr") + " " +
                             arguments + " " + streams;
    // Quoting the whole line again passes it to sh -c as a single word, with the inner quotes
    // intact. The redirections of streams thus belong to liveqr alone and are applied last, so
    // "<folder" or ">&-" replaces whatever the process inherited.
    return test::RunCommand("sh -c " + test::ShellQuoted(line));
  }
};

// One refusal to provoke. The rows are plain aggregates, and since streams has a default, most of
// them can leave it out.
struct Row {
  // A piece of shell text, not a list of words: spaces split it, and quotes, backslashes and
  // $(...) act as in a terminal. A text with a space or a parenthesis therefore needs its own
  // quotes inside the literal.
  const char* arguments;
  // 2 when the options themselves are wrong or do not go together, 1 when the command line is
  // understood but the text, a file, a stream or the picture cannot be handled.
  // TheLibrarySaysWhatTheCommandSaysForEveryRequest picks its rows by this number.
  int status;
  // Looked for anywhere in the error output, so a row may quote a part. Where the literal ends in
  // a newline it also pins the end of the message: "version M4-M holds 30\n" passes only if no
  // advice follows.
  const char* cause;         // words the message must hold
  const char* streams = "";  // redirections of the standard streams
};

// Both tests walk this table. A command that reports several lines has one row for each of them,
// as with same.tsv. Needs are counted in digits, characters or bytes while one mode serves, else
// in bits: "Order 1234567890 shipped" takes 60 + 48 + 76 = 184. The bounds on input are 16
// symbols' worth: 16 x 17 = 272 digits for 1-H, two bytes for each Kanji character (12544 x 2 =
// 25088), and three times the digits for classic GS1 (89536 x 3 = 268608). The /dev/zero rows end
// because reading stops past that bound.
const Row kRows[] = {
    // Options: unknown, without their value, or with a value out of range.
    {"--bogus x", 2, "unknown option '--bogus'"},
    {"-x x", 2, "unknown option '-x'"},
    {"--levels M x", 2, "unknown option '--levels'"},
    {"---level M x", 2, "unknown option '---level'"},
    {"-l", 2, "option '-l' needs a value"},
    {"-v", 2, "option '-v' needs a value"},
    {"-m", 2, "option '-m' needs a value"},
    {"-t", 2, "option '-t' needs a value"},
    {"-s", 2, "option '-s' needs a value"},
    {"-o", 2, "option '-o' needs a value"},
    {"-r", 2, "option '-r' needs a value"},
    {"-d", 2, "option '-d' needs a value"},
    {"--mode", 2, "option '--mode' needs a value"},
    {"--eci", 2, "option '--eci' needs a value"},
    {"--fnc1", 2, "option '--fnc1' needs a value"},
    {"--gs1-input", 2, "option '--gs1-input' needs a value"},
    {"--append", 2, "option '--append' needs a value"},
    {"--parity", 2, "option '--parity' needs a value"},
    {"--input", 2, "option '--input' needs a value"},
    {"--background", 2, "option '--background' needs a value"},
    {"--foreground", 2, "option '--foreground' needs a value"},
    {"--angle", 2, "option '--angle' needs a value"},
    {"--margin", 2, "option '--margin' needs a value"},
    {"--mask", 2, "option '--mask' needs a value"},
    {"--caption-upper", 2, "option '--caption-upper' needs a value"},
    {"--caption-bottom", 2, "option '--caption-bottom' needs a value"},
    {"--batch -o ticket.png", 2, "--batch -o NAME numbers the files as zint does: give ~ where"},
    {"-l X x", 2, "invalid -l 'X' (expected l|m|q|h)"},
    {"-l '' x", 2, "invalid -l '' (expected l|m|q|h)"},
    {"-l LM x", 2, "invalid -l 'LM' (expected l|m|q|h)"},
    {"-l 1 x", 2, "invalid -l '1' (expected l|m|q|h)"},
    {"-v -1 x", 2, "invalid -v '-1' (expected 0 to 40, M1 to M4, or R7x43 to R17x139)"},
    {"-v 41 x", 2, "invalid -v '41' (expected 0 to 40, M1 to M4, or R7x43 to R17x139)"},
    {"-v x x", 2, "invalid -v 'x' (expected 0 to 40, M1 to M4, or R7x43 to R17x139)"},
    {"-v 1.5 x", 2, "invalid -v '1.5' (expected 0 to 40, M1 to M4, or R7x43 to R17x139)"},
    {"-v 99999999999 x", 2,
     "invalid -v '99999999999' (expected 0 to 40, M1 to M4, or R7x43 to R17x139)"},
    {"-M -v 5 x", 2, "invalid version 5 with -M (expected M1 to M4)"},
    {"-v M5 x", 2, "invalid -v 'M5' (expected 0 to 40, M1 to M4, or R7x43 to R17x139)"},
    {"-v M0 x", 2, "invalid -v 'M0' (expected 0 to 40, M1 to M4, or R7x43 to R17x139)"},
    {"-M -v M5 x", 2, "invalid -v 'M5' (expected 0 to 40, M1 to M4, or R7x43 to R17x139)"},
    {"-v '' x", 2, "invalid -v '' (expected 0 to 40, M1 to M4, or R7x43 to R17x139)"},
    {"--mask 8 x", 2, "invalid --mask '8' (expected 0 to 7 or auto)"},
    {"--mask z x", 2, "invalid --mask 'z' (expected 0 to 7 or auto)"},
    {"-M --mask 4 x", 2, "invalid --mask 4 for Micro QR (expected 0 to 3 or auto)"},
    {"--mask '' x", 2, "invalid --mask '' (expected 0 to 7 or auto)"},
    {"-t gif x", 2, "invalid -t 'gif' (expected"},
    {"-t '' x", 2, "invalid -t '' (expected"},
    {"-t PNG64 x", 2, "invalid -t 'PNG64' (expected"},
    {"--mode text x", 2, "invalid --mode 'text' (expected auto|numeric|alphanumeric|byte|kanji)"},
    {"--mode '' x", 2, "invalid --mode '' (expected auto|numeric|alphanumeric|byte|kanji)"},
    {"--eci -1 x", 2, "invalid --eci '-1' (expected 0 to 999999)"},
    {"--eci 1000000 x", 2, "invalid --eci '1000000' (expected 0 to 999999)"},
    {"--eci abc x", 2, "invalid --eci 'abc' (expected 0 to 999999)"},
    {"--fnc1 third x", 2, "invalid --fnc1 'third' (expected none|first|second|gs1)"},
    {"--gs1-input commas x", 2, "invalid --gs1-input 'commas' (expected"},
    {"--gs1-input '' x", 2, "invalid --gs1-input '' (expected separators|percent|classic|tilde)"},
    {"--append 0/2 x", 2, "invalid --append '0/2' (expected I/N with 1 <= I <= N, 2 <= N <= 16)"},
    {"--append 3/2 x", 2, "invalid --append '3/2' (expected I/N with 1 <= I <= N, 2 <= N <= 16)"},
    {"--append 1/17 x", 2, "invalid --append '1/17' (expected I/N with 1 <= I <= N, 2 <= N <= 16)"},
    {"--append 1/1 x", 2, "invalid --append '1/1' (expected I/N with 1 <= I <= N, 2 <= N <= 16)"},
    {"--append 1 x", 2, "invalid --append '1' (expected I/N with 1 <= I <= N, 2 <= N <= 16)"},
    {"--append 1/x x", 2, "invalid --append '1/x' (expected I/N with 1 <= I <= N, 2 <= N <= 16)"},
    {"--append /2 x", 2, "invalid --append '/2' (expected I/N with 1 <= I <= N, 2 <= N <= 16)"},
    {"--append 1/2/3 x", 2,
     "invalid --append '1/2/3' (expected I/N with 1 <= I <= N, 2 <= N <= 16)"},
    {"--parity 256 --append 1/2 x", 2, "invalid --parity '256' (expected 0 to 255)"},
    {"--parity -1 --append 1/2 x", 2, "invalid --parity '-1' (expected 0 to 255)"},
    {"--parity z --append 1/2 x", 2, "invalid --parity 'z' (expected 0 to 255)"},
    {"--parity 7 x", 2, "--parity goes with --append I/N"},
    {"--background reddish -o a.png x", 2,
     "invalid --background 'reddish' (expected RRGGBB[AA] in hexadecimal, #rgb, #rrggbb[aa], a "
     "CSS colour name or RRRGGGBBB)"},
    {"--background '#ff' -o a.png x", 2, "invalid --background '#ff' (expected RRGGBB[AA]"},
    {"--background 12345 -o a.png x", 2,
     "invalid --background '12345' (expected RRGGBB[AA] in hexadecimal"},
    {"--background 1234567 -o a.png x", 2,
     "invalid --background '1234567' (expected RRGGBB[AA] in hexadecimal"},
    {"--foreground xyzxyz -o a.png x", 2,
     "invalid --foreground 'xyzxyz' (expected RRGGBB[AA] in hexadecimal"},
    {"--foreground 12 -o a.png x", 2,
     "invalid --foreground '12' (expected RRGGBB[AA] in hexadecimal"},
    {"--angle 45 -o a.png x", 2, "invalid --angle '45' (expected 0, 90, 180 or 270)"},
    {"--angle z -o a.png x", 2, "invalid --angle 'z' (expected 0, 90, 180 or 270)"},
    {"-m -1 -o a.png x", 2, "invalid -m '-1' (expected 0 to 1000)"},
    {"-m z -o a.png x", 2, "invalid -m 'z' (expected 0 to 1000)"},
    {"-m 1000000 -o a.png x", 2, "invalid -m '1000000' (expected 0 to 1000)"},
    {"-d 0 -o a.png x", 2, "invalid -d '0' (expected 1 to 100000)"},
    {"-d -5 -o a.png x", 2, "invalid -d '-5' (expected 1 to 100000)"},
    {"-d z -o a.png x", 2, "invalid -d 'z' (expected 1 to 100000; zint's -d DATA is --data)"},
    {"x y", 2, "more than one TEXT given: 'y'"},
    {"-i x y z", 2, "more than one TEXT given: 'y'"},
    {"-r text.txt extra", 2, "give either TEXT or -r FILE, not both"},
    {"--batch missing.txt", 1, "cannot read 'missing.txt': No such file or directory"},
    {"--batch folder", 1, "cannot read 'folder': Is a directory"},
    // Job files: outputs that trip over each other, names that leave --output-dir.
    {"--batch same.tsv", 1, "same.tsv:1: 'a.png' is also the output of line 2"},
    {"--batch same.tsv", 1, "same.tsv:2: './a.png' is also the output of line 1"},
    {"--batch same.tsv", 1, "same.tsv:4: 'folder/../a.png' is also the output of line 1"},
    {"--batch same.tsv", 1, "liveqr: 0 of 3 lines written; 3 failed"},
    {"--batch stdout.tsv", 1, "stdout.tsv:2: '/dev/stdout' is also the output of line 1\n"},
    {"--batch stdout.tsv", 1, "stdout.tsv:1: standard output ('-') is also the output of line 2"},
    {"--batch nul.tsv", 1, "nul.tsv:1: the output file name holds a NUL byte"},
    {"--batch nul.tsv", 1, "nul.tsv:2: no output file after the tab"},
    {"--batch huge.tsv", 1,
     "huge.tsv:1: the text is more than 89536 bytes; 16 symbols of version 40-M hold at most"},
    {"--batch outside.tsv --output-dir folder", 1,
     "outside.tsv:1: '../a.png' is not a name inside --output-dir 'folder' (no '..', no "
     "absolute path outside it)"},
    {"--batch outside.tsv --output-dir folder", 1,
     "outside.tsv:2: '/tmp/b.png' is not a name inside --output-dir 'folder'"},
    {"--batch outside.tsv --output-dir folder", 1,
     "outside.tsv:3: 'sub/../../c.png' is not a name inside --output-dir 'folder'"},
    {"--batch outside.tsv --output-dir missing", 1,
     "cannot write into --output-dir 'missing': No such file or directory"},
    {"--batch outside.tsv --output-dir text.txt", 1,
     "cannot write into --output-dir 'text.txt': Not a directory"},
    {"--output-dir folder x", 2, "--output-dir goes with --batch (-o names the one output file)"},
    {"--output-dir", 2, "option '--output-dir' needs a value"},
    // Picture sizes.
    {"-s 0 -o a.png x", 2, "invalid -s '0' (expected N pixels per module, 1 to 1000, or WxH"},
    {"-s -5 -o a.png x", 2, "invalid -s '-5' (expected N pixels per module, 1 to 1000, or WxH"},
    {"-s 0x10 -o a.png x", 2, "invalid -s '0x10' (expected N pixels per module, 1 to 1000, or WxH"},
    {"-s 10x0 -o a.png x", 2, "invalid -s '10x0' (expected N pixels per module, 1 to 1000, or WxH"},
    {"-s x10 -o a.png x", 2, "invalid -s 'x10' (expected N pixels per module, 1 to 1000, or WxH"},
    {"-s 10x -o a.png x", 2, "invalid -s '10x' (expected N pixels per module, 1 to 1000, or WxH"},
    {"-s 10xx10 -o a.png x", 2,
     "invalid -s '10xx10' (expected N pixels per module, 1 to 1000, or WxH"},
    {"-s 1e3 -o a.png x", 2, "invalid -s '1e3' (expected N pixels per module, 1 to 1000, or WxH"},
    {"-s 40000 -o a.png x", 2,
     "invalid -s '40000' (expected N pixels per module, 1 to 1000, or WxH"},
    {"-s 32768x1 -o a.bmp x", 2,
     "invalid -s '32768x1' (expected N pixels per module, 1 to 1000, or WxH"},
    {"-s 99999999999 -o a.png x", 2,
     "invalid -s '99999999999' (expected N pixels per module, 1 to 1000, or"},
    {"-s abc -o a.svg x", 2, "invalid -s 'abc' (expected N pixels per module, 1 to 1000, or WxH"},
    {"-s 0 -o a.emf x", 2, "invalid -s '0' (expected N pixels per module, 1 to 1000, or WxH"},
    {"-s 0 -o a.wmf x", 2, "invalid -s '0' (expected N pixels per module, 1 to 1000, or WxH"},
    {"-s 0 -o a.jpg x", 2, "invalid -s '0' (expected N pixels per module, 1 to 1000, or WxH"},
    {"-s 0 -o a.svg x", 2, "invalid -s '0' (expected N pixels per module, 1 to 1000, or WxH"},
    {"-s 100000 -o a.svg x", 2,
     "invalid -s '100000' (expected N pixels per module, 1 to 1000, or WxH"},
    {"-s 40000x40000 -o a.emf x", 2,
     "invalid -s '40000x40000' (expected N pixels per module, 1 to 1000, or WxH"},
    {"-s 10x10 -o a.png --strict x", 1,
     "a 10 x 10 picture cannot hold 29 x 29 modules (the symbol and its"},
    {"-s 5x5 --strict -o a.bmp x", 1,
     "a 5 x 5 picture cannot hold 29 x 29 modules (the symbol and its"},
    // Paths: missing folders, folders, names without a type; existing files stay.
    {"-o missing/a.png x", 1, "/missing/a.png\". No such file or directory"},
    {"-o folder x", 1, "/folder\". Is a directory"},
    {"-o folder/ x", 1, "/folder/\". Is a directory"},
    {"-t png -o folder x", 1, "/folder\". Is a directory"},
    {"-o a.gif x", 2, "cannot tell the type of 'a.gif' from its name: give -t TYPE"},
    {"-r missing.txt", 1, "cannot read 'missing.txt': No such file or directory"},
    {"-r folder", 1, "cannot read 'folder': Is a directory"},
    {"-r ''", 1, "the text is empty; a symbol holds at least one character"},
    {"-r missing/x.txt", 1, "cannot read 'missing/x.txt': No such file or directory"},
    {"--input missing.txt", 1, "cannot read 'missing.txt': No such file or directory"},
    {"-o existing.png -s 0 x", 2,
     "invalid -s '0' (expected N pixels per module, 1 to 1000, or WxH"},
    {"-o existing.png -l X x", 2, "invalid -l 'X' (expected l|m|q|h)"},
    {"-o existing.svg --append 1/1 x", 2,
     "invalid --append '1/1' (expected I/N with 1 <= I <= N, 2 <= N <= 16)"},
    {"-o existing.png -v 1 -l H -r long.txt", 1,
     "the text needs 8000 digits; version 1-H holds 17; try -S -v 40 (3 symbols)"},
    {"-o existing.png -r missing.txt", 1, "cannot read 'missing.txt': No such file or directory"},
    {"-o existing.png -r folder", 1, "cannot read 'folder': Is a directory"},
    {"-t bmp -o existing.png -s 0 x", 2,
     "invalid -s '0' (expected N pixels per module, 1 to 1000, or WxH"},
    {"-o existing.png -M --eci 26 x", 2, "Micro QR cannot carry --eci (leave out -M for QR Code)"},
    {"-o /dev/null/a.png x", 1, "\"/dev/null/a.png\". Not a directory"},
    {"-o text.txt/a.png x", 1, "/text.txt/a.png\". Not a directory"},
    {"-r text.txt/x", 1, "cannot read 'text.txt/x': Not a directory"},
    {"-o existing.png --strict -s 4x4 x", 1,
     "a 4 x 4 picture cannot hold 29 x 29 modules (the symbol and its"},
    // Streams: closed, full or a folder.
    {"x", 1, "cannot write standard output: Bad file descriptor", ">&-"},
    {"-o - x", 1, "cannot write standard output: Bad file descriptor", ">&-"},
    {"x", 1, "cannot write standard output: No space left on device", ">/dev/full"},
    {"-o /dev/full x", 1, "cannot write '/dev/full': No space left on device"},
    {"-o /dev/full -t svg x", 1, "cannot write '/dev/full': No space left on device"},
    {"-t utf8 x", 1, "cannot write standard output: No space left on device", ">/dev/full"},
    {"-o - -t png x", 1, "cannot write standard output: No space left on device", ">/dev/full"},
    {"", 1, "cannot read standard input: Bad file descriptor", "<&-"},
    {"-r -", 1, "cannot read standard input: Bad file descriptor", "<&-"},
    {"", 1, "cannot read standard input: Is a directory", "<folder"},
    {"-r -", 1, "cannot read standard input: Is a directory", "<folder"},
    {"-o a.png", 1, "cannot read standard input: Bad file descriptor", "<&-"},
    {"-o a.png", 1, "cannot read standard input: Is a directory", "<folder"},
    // Inputs longer than any request holds: reading stops past the bound.
    {"-r /dev/zero", 1,
     "the text is more than 89536 bytes; 16 symbols of version 40-M hold at most 89536 digits; "
     "try -l L"},
    {"-o a.png", 1, "the text is more than 89536 bytes; 16 symbols of version 40-M", "</dev/zero"},
    {"-S -v 1 -l H -o a.png -r /dev/zero", 1,
     "the text is more than 272 bytes; 16 symbols of version 1-H hold at most 272 digits; try a "
     "larger -v or -l L"},
    {"-S -v 40 -l L -o a.png -r /dev/zero", 1,
     "the text is more than 113424 bytes; 16 symbols of version 40-L hold at most 113424 digits"},
    {"-8 -l L -r /dev/zero", 1,
     "the text is more than 47248 bytes; 16 symbols of version 40-L hold at most 47248 bytes"},
    {"--mode kanji -l H -r /dev/zero", 1,
     "the text is more than 25088 bytes; 16 symbols of version 40-H hold at most 12544 Kanji"},
    {"-M -r /dev/zero", 1, "the text is more than 89536 bytes; 16 symbols of version 40-M"},
    {"--fnc1 gs1 --gs1-input classic -r /dev/zero", 1,
     "the text is more than 268608 bytes; 16 symbols of version 40-M hold at most 89536 digits"},
    // Texts beyond the capacity of the version and level.
    {"-v 1 -l H -r long.txt", 1,
     "the text needs 8000 digits; version 1-H holds 17; try -S -v 40 (3 symbols)\n"},
    {"-v 1 -l L --mode byte -r long.txt", 1,
     "the text needs 8000 bytes; version 1-L holds 17; try -S -v 40 (3 symbols)\n"},
    {"-r long.txt -v 40 -l H --mode byte", 1,
     "the text needs 8000 bytes; version 40-H holds 1273; try -S (7 symbols)\n"},
    {"-M -r long.txt", 1, "the text needs 8000 digits; version M4-M holds 30\n"},
    {"-v M1 123456", 1,
     "the text needs 6 digits; version M1-L holds 5; try -v M2 or leaving out -M\n"},
    {"-v M2 -l M 12345678901", 1,
     "the text needs 11 digits; version M2-M holds 8; try -v M3 or leaving out -M\n"},
    {"-v 1 -l H 'HELLO WORLD HELLO WORLD'", 1,
     "the text needs 23 characters; version 1-H holds 10; try -v 3, -l L or -S (4 symbols)\n"},
    // Advice computed: a level that holds the text, or the symbols -S needs.
    {"-r a3000.txt", 1,
     "the text needs 3000 bytes; version 40-M holds 2331; try -S -v 40 (2 symbols)\n"},
    {"-r a2500.txt", 1,
     "the text needs 2500 bytes; version 40-M holds 2331; try -l L or -S -v 40 (2 symbols)\n"},
    {"-l H -r a3000.txt", 1,
     "the text needs 3000 bytes; version 40-H holds 1273; try -S -v 40 (3 symbols)\n"},
    {"-r a50000.txt", 1,
     "the text needs 50000 bytes; version 40-M holds 2331; even 16 symbols of version 40-L (-S) "
     "do not hold it\n"},
    {"-S -v 40 -r a50000.txt", 1,
     "the text needs 22 symbols of version 40-M; a sequence has at most 16\n"},
    {"-S -v 10 -l Q -r a3000.txt", 1,
     "the text needs 21 symbols of version 10-Q; a sequence has at most 16; try -v 12 (15 symbols) "
     "or -l M (15 symbols)\n"},
    {"-v 30 -r a2500.txt", 1,
     "the text needs 2500 bytes; version 30-M holds 1370; try -S (2 symbols)\n"},
    {"-v 36 -r a2500.txt", 1,
     "the text needs 2500 bytes; version 36-M holds 1911; try -S (2 symbols)\n"},
    {"-v 36 -l H -r a2500.txt", 1,
     "the text needs 2500 bytes; version 36-H holds 1051; try -S (3 symbols)\n"},
    {"-v 10 -l H --mode kanji -r long.txt", 1,
     "Kanji mode needs Shift JIS: character 1 (bytes 0x37 0x37) is not a"},
    {"-v M4 -l Q -r long.txt", 1, "the text needs 8000 digits; version M4-Q holds 21\n"},
    {"-v 2 --append 2/3 -r long.txt", 1, "the text needs 8000 digits; version 2-M holds 57\n"},
    {"-v 1 -l H 'Order 1234567890 shipped'", 1,
     "the text needs 184 bits; version 1-H holds 72; try -v 3 or -S (5 symbols)\n"},
    {"-v 1 --segments single 'Order 1234567890 shipped'", 1,
     "the text needs 24 bytes; version 1-M holds 14; try -v 2 or -S (2 symbols)\n"},
    {"-v 1 -l L 'Cr\u00e8me br\u00fbl\u00e9e \u00e0 la fran\u00e7aise'", 1,
     "the text needs 27 bytes; version 1-L holds 17; try -v 2 or -S (3 symbols)\n"},
    {"-v 5 -l H -r mixed.txt", 1,
     "the text needs 1740 bits; version 5-H holds 368; try -v 16 or -S (5 symbols)\n"},
    {"-v 1 --eci 26 -l H 'abcdefghijk'", 1,
     "the text needs 11 bytes; version 1-H holds 6; try -v 2, -l M or -S (4 symbols)\n"},
    {"-o a.png -v 1 -l H -r long.txt", 1,
     "the text needs 8000 digits; version 1-H holds 17; try -S -v 40 (3 symbols)\n"},
    {"-o a.svg -r long.txt -l H -v 40 -8", 1,
     "the text needs 8000 bytes; version 40-H holds 1273; try -S (7 symbols)\n"},
    // Characters the mode cannot hold; bytes outside printable ASCII as \xNN.
    {"--mode numeric 12a", 1,
     "numeric mode cannot hold character 3 ('a') of the text; try --mode auto\n"},
    {"--mode numeric ' 1'", 1, "numeric mode cannot hold character 1 (' ') of the text"},
    {"--mode alphanumeric hello", 1, "alphanumeric mode cannot hold character 1 ('h') of the text"},
    {"--mode alphanumeric 'A_B'", 1, "alphanumeric mode cannot hold character 2 ('_') of the text"},
    {"--mode numeric \"$(printf '12\\201')\"", 1,
     "numeric mode cannot hold character 3 ('\\x81') of the text; try --mode auto\n"},
    {"--mode alphanumeric \"$(printf 'AB\\tC')\"", 1,
     "alphanumeric mode cannot hold character 3 ('\\x09') of the text"},
    {"--mode kanji abc", 1, "Kanji mode needs Shift JIS: character 1 (bytes 0x61 0x62) is not a"},
    {"-k \"$(printf '\\201')\"", 1,
     "Kanji mode needs Shift JIS: character 1 (bytes 0x81) is not a Shift"},
    {"--mode kanji \"$(printf '\\201\\040')\"", 1,
     "Kanji mode needs Shift JIS: character 1 (bytes 0x81 0x20) is not a"},
    {"--mode kanji \"$(printf '\\353\\300')\"", 1,
     "Kanji mode needs Shift JIS: character 1 (bytes 0xEB 0xC0) is not a"},
    // A pair in the first range whose trail byte no Kanji character has.
    {"--mode kanji \"$(printf '\\202\\040')\"", 1,
     "Kanji mode needs Shift JIS: character 1 (bytes 0x82 0x20) is not a"},
    {"-v M1 --mode alphanumeric AB", 1,
     "the text needs alphanumeric mode, which version M1 does not have; try -v M2 or leaving out "
     "-M\n"},
    {"-v M1 --mode byte 1", 1,
     "the text needs byte mode, which version M1 does not have; try -v M2"},
    {"-v M2 --mode byte a", 1,
     "the text needs byte mode, which version M2 does not have; try -v M3"},
    {"-v M2 -k \"$(printf '\\210\\237')\"", 1,
     "the text needs Kanji mode, which version M2 does not have; try -v M3 or leaving out -M\n"},
    {"--mode numeric ''", 1, "the text is empty; a symbol holds at least one character\n"},
    {"-v M1 abc", 1, "version M1"},
    {"''", 1, "the text is empty; a symbol holds at least one character\n"},
    {"-o a.png ''", 1, "the text is empty; a symbol holds at least one character\n"},
    // GS1 element strings: the identifier and where it is.
    {"--fnc1 gs1 --gs1-input classic '01)123'", 1,
     "GS1 text: character 1 ('0') does not start an application identifier in parentheses"},
    {"--fnc1 gs1 --gs1-input classic '(01123'", 1,
     "GS1 text: the \"(\" at character 1 has no \")\"\n"},
    {"--fnc1 gs1 --gs1-input classic '(0A)123'", 1,
     "GS1 application identifier \"(0A)\" at character 1 is not a number\n"},
    {"--fnc1 gs1 --gs1-input classic '()123'", 1,
     "GS1 application identifier \"()\" at character 1 is empty\n"},
    {"--fnc1 gs1 --gs1-input classic '(999)1'", 1,
     "GS1 application identifier \"(999)\" at character 1 is not one GS1 defines\n"},
    {"--fnc1 gs1 --gs1-input classic '(01)123'", 1,
     "GS1 (01) at character 1: the value \"123\" has 3 characters; (01) takes exactly 14\n"},
    {"--fnc1 gs1 --gs1-input classic '(01)1234567890123X'", 1,
     "GS1 (01) at character 1: the value \"1234567890123X\" must be digits; character 18 ('X') is "
     "not\n"},
    {"--fnc1 gs1 --gs1-input classic '(17)250101(11)99AA99'", 1,
     "GS1 (11) at character 11: the value \"99AA99\" must be digits; character 17 ('A') is not\n"},
    {"--fnc1 gs1 --gs1-input classic '(10)'", 1,
     "GS1 (10) at character 1: the value \"\" has 0 characters; (10) takes 1 to 20\n"},
    {"--fnc1 gs1 --gs1-input classic '(10)123456789012345678901'", 1,
     "GS1 (10) at character 1: the value \"123456789012345678901\" has 21 characters; (10) takes 1 "
     "to 20\n"},
    {"--fnc1 gs1 --gs1-input classic ''", 1, "the text is empty"},
    {"--fnc1 gs1 --gs1-input classic x", 1,
     "GS1 text: character 1 ('x') does not start an application identifier in parentheses"},
    {"--fnc1 first --gs1-input classic '(01)12'", 1,
     "GS1 (01) at character 1: the value \"12\" has 2 characters; (01) takes exactly 14\n"},
    {"--fnc1 gs1 --gs1-input classic '(01)12345678901231(99'", 1,
     "GS1 text: the \"(\" at character 19 has no \")\"\n"},
    {"--fnc1 gs1 --gs1-input classic \"$(printf '(01)12\\377')\"", 1,
     "GS1 (01) at character 1: the value \"12\\xFF\" has 3 characters; (01) takes exactly 14\n"},
    {"--fnc1 second '!abc'", 1,
     "--fnc1 second: the text must start with its application indicator, two digits or one "
     "letter, then the data; it starts \"!a\"\n"},
    {"--fnc1 second 1", 1,
     "its application indicator, two digits or one letter, then the data; it "
     "starts \"1\"\n"},
    {"--gs1-input classic --fnc1 second '(0)1'", 1,
     "GS1 application identifier \"(0)\" at character 1 is not one GS1 defines\n"},
    {"-M --fnc1 gs1 x", 2, "Micro QR cannot carry --fnc1 (leave out -M for QR Code)"},
    {"-M --fnc1 first 1", 2, "Micro QR cannot carry --fnc1 (leave out -M for QR Code)"},
    {"-o a.png --fnc1 gs1 --gs1-input classic '(999)1'", 1,
     "GS1 application identifier \"(999)\" at character 1 is not one GS1 defines"},
    // Micro QR: what it cannot carry, levels it has not.
    {"-M --eci 26 x", 2, "Micro QR cannot carry --eci (leave out -M for QR Code)"},
    {"-M --append 1/2 1", 2, "Micro QR cannot carry --append (leave out -M for QR Code)"},
    {"-M -l H 1", 2, "Micro QR has no level H: give -l L, M or Q (Q in M4 only)"},
    {"-v M1 -l M 1", 2, "version M1 detects errors only: give -l L or no -l"},
    {"-v M2 -l Q 1", 1,
     "the text needs 1 digit; version M2-Q does not exist; try -v M4, -l M or leaving out -M\n"},
    {"-v M3 -l Q 1", 1,
     "the text needs 1 digit; version M3-Q does not exist; try -v M4, -l M or leaving out -M\n"},
    {"-v M4 -l H 1", 2, "Micro QR has no level H: give -l L, M or Q (Q in M4 only)"},
    {"-v M1 --mask 4 1", 2, "invalid --mask 4 for Micro QR (expected 0 to 3 or auto)"},
    {"-M --mode kanji -v M1 1", 1,
     "Kanji mode needs Shift JIS: character 1 (bytes 0x31) is not a Shift"},
    {"-M -l H 1", 2, "Micro QR has no level H: give -l L, M or Q (Q in M4 only)"},
    {"-M --parity 3 --append 2/2 1", 2,
     "Micro QR cannot carry --append (leave out -M for QR Code)"},
    {"-M -S x", 2, "Micro QR cannot carry -S (leave out -M for QR Code)"},
    {"-o a.png -M -l H x", 2, "Micro QR has no level H: give -l L, M or Q (Q in M4 only)"},
    // rMQR: levels M and H, one mask, no structured append, its 32 sizes.
    {"-R -l L x", 2, "rMQR has no level L: give -l M or H"},
    {"-R -l Q x", 2, "rMQR has no level Q: give -l M or H"},
    {"-o a.png -v R7x43 -l q x", 2, "rMQR has no level Q: give -l M or H"},
    {"-R --mask 4 x", 2, "rMQR has one fixed mask: give no --mask (or --mask auto)"},
    {"-R --mask 0 x", 2, "rMQR has one fixed mask"},
    {"-R -S -v R7x43 -o a.png x", 2, "rMQR cannot carry -S (structured append;"},
    {"-R --append 1/2 x", 2, "rMQR cannot carry --append (structured append;"},
    {"--rmqr-height 8 x", 2, "invalid --rmqr-height '8' (expected 7, 9, 11, 13, 15 or 17)"},
    {"-R --rmqr-height 19 x", 2, "invalid --rmqr-height '19' (expected 7, 9, 11, 13, 15 or 17)"},
    {"--rmqr-height x x", 2, "invalid --rmqr-height 'x' (expected"},
    {"--rmqr-width 40 x", 2, "invalid --rmqr-width '40' (expected 27, 43, 59, 77, 99 or 139)"},
    {"--rmqr-height 7 --rmqr-width 27 x", 2,
     "--rmqr-height 7 with --rmqr-width 27: rMQR symbols 7 modules high are 43, 59, 77, 99 or "
     "139 wide"},
    {"-v R8x43 x", 2, "invalid -v 'R8x43': rMQR symbols are 7, 9, 11, 13, 15 or 17 modules high"},
    {"-v R7x27 x", 2, "invalid -v 'R7x27': rMQR symbols 7 modules high are 43, 59, 77, 99 or"},
    {"-v R7 x", 2, "invalid -v 'R7' (expected 0 to 40, M1 to M4, or R7x43 to R17x139)"},
    {"-v R7x x", 2, "invalid -v 'R7x' (expected 0 to 40, M1 to M4, or R7x43 to R17x139)"},
    {"-v Rx43 x", 2, "invalid -v 'Rx43' (expected 0 to 40, M1 to M4, or R7x43 to R17x139)"},
    {"-R -v 5 x", 2, "an rMQR version is named by its size: give -v R<height>x<width>"},
    {"-v R7x43 --rmqr-height 9 x", 2, "-v R7x43 is 7 modules high, not --rmqr-height 9"},
    {"-v R7x43 --rmqr-width 59 x", 2, "-v R7x43 is 43 modules wide, not --rmqr-width 59"},
    {"-R -M x", 2, "give either -M (Micro QR) or -R (rMQR), not both"},
    {"-v M2 --rmqr x", 2, "give either -M (Micro QR) or -R (rMQR), not both"},
    {"-v R7x43 -l H 'HELLO WORLD 1234567'", 1,
     "the text needs 103 bits; version R7x43-H holds 24; try a larger -v, -l M or leaving out -R"},
    {"-R --rmqr-height 7 -r long.txt", 1,
     "the text needs 8000 digits; version R7x139-M holds 102; try another --rmqr-height or"},
    {"-R -r long.txt -o a.png", 1, "version R17x139-M holds 361; try leaving out -R"},
};

TEST_F(Refusals, EveryRowIsRefusedWithItsCauseAndLeavesTheFolderAsItWas) {
  // Taken once, before the first row, and compared after each. A row that leaves something behind
  // therefore fails, and so do the rows after it: the first label reported is the one to look at.
  const std::map<std::string, std::string> before = Snapshot(FDir.Path());
  std::size_t number = 0;
  for (const Row& row : kRows) {
    ++number;
    // The number is needed besides the arguments, because some rows share the same arguments and
    // differ in cause or streams, and the streams are not part of the label. It counts from 1 in
    // the order of kRows.
    const std::string label = "row " + std::to_string(number) + ": liveqr " + row.arguments;
    // Each row starts a new process, so nothing but the files in the folder can pass from one row
    // to the next.
    const test::TCommandResult o = Run(row.arguments, row.streams);
    EXPECT_EQ(o.Status, row.status) << label << "\n" << o.Err;
    // rfind with position 0 can match nowhere but at the start, which makes it a test for the
    // prefix; a message without it gives npos. An error printed by the shell, for instance when
    // the program is not found, fails here as well.
    EXPECT_EQ(o.Err.rfind("liveqr: ", 0), 0u) << label << "\n" << o.Err;
    // Searches all of the error output, not just its first line: a batch reports every failed line
    // and then a summary such as "0 of 3 lines written; 3 failed".
    EXPECT_NE(o.Err.find(row.cause), std::string::npos) << label << "\n" << o.Err;
    // A refused command must not have begun its output. This matters most without -o, where the
    // symbol itself goes to standard output and another program may be reading it.
    EXPECT_EQ(o.Out, "") << label;
    // Catches new files, removed files and changed bytes at once, including a half-written picture
    // or an existing.png that was opened for writing before the refusal was known.
    EXPECT_EQ(Snapshot(FDir.Path()), before) << label;
  }
}

// The library refuses every request the command refuses for its text or
// symbol, in the same words: the one message table. Rows the command refuses
// before it asks for a symbol (options, files, the input bound) are not the
// library's; rows the library encodes are refused for their output.
TEST_F(Refusals, TheLibrarySaysWhatTheCommandSaysForEveryRequest) {
  // Both programs are expected in the same folder, and an absolute path is needed here too, for
  // the cd in the line below.
  const char* bin = std::getenv("LIVEQR_BIN");
  // This helper reads the same command line with the same option parser, but passes the text to
  // the library's Encode or EncodeSequence. Its error output is one of three things: "not a
  // request", "encoded", or "liveqr: " followed by the library's message.
  const std::string library =
      test::ShellQuoted(std::string(bin ? bin : ".") + "/liveqr_library_refusal");
  // Causes that arise after the symbol is made, when a picture is laid out or a file is written.
  // The library call does neither, so these are the reasons for which the command may refuse a
  // text the library encodes.
  const char* const kOutputCauses[] = {"cannot write", "picture cannot hold", "Not a directory",
                                       "Is a directory", "No such file or directory"};
  // number follows the whole table so that labels agree with the other test, while compared counts
  // just the rows whose two messages were set side by side.
  std::size_t compared = 0, number = 0;
  for (const Row& row : kRows) {
    ++number;
    // Rows with status 2 fail while the options are read, before there is a request to compare.
    // The count has already gone up, so the numbering keeps its step with kRows.
    if (row.status != 1) continue;
    const std::string label = "row " + std::to_string(number) + ": liveqr " + row.arguments;
    // The same line that Run builds, with the helper in place of liveqr. The streams are passed on
    // as well, so that a row with a closed or redirected standard input meets the same condition
    // in both programs.
    const std::string line = "cd " + test::ShellQuoted(FDir.Path().string()) + " && " + library +
                             " " + row.arguments + " " + row.streams;
    const test::TCommandResult lib = test::RunCommand("sh -c " + test::ShellQuoted(line));
    // The helper answers this when reading the options or the input throws, when the text is over
    // the bound, or for a batch. "-r missing.txt" and "-r /dev/zero" end here. The comparison is
    // exact, newline included, so any other output goes on to the checks below.
    if (lib.Err == "not a request\n") continue;
    // Started after the skip above, which saves a process for the rows that are not compared.
    const test::TCommandResult command = Run(row.arguments, row.streams);
    // The library made the symbol, so the text and the options of the symbol were fine and the
    // command must have stumbled over its output. "-s 5x5 --strict -o a.bmp x" is such a row: x
    // encodes, but 29 x 29 modules do not fit into 5 x 5 pixels.
    if (lib.Err == "encoded\n") {
      bool output = false;
      // One matching cause is enough. A refusal for the text would match none of them and so
      // reveal that the command and the library disagree on what can be encoded.
      for (const char* cause : kOutputCauses)
        output = output || command.Err.find(cause) != std::string::npos;
      // Without this check a text that the command refuses and the library accepts would pass
      // unnoticed, as there is no library message to compare.
      EXPECT_TRUE(output) << label << ": the library encodes what the command refuses:\n"
                          << command.Err;
      continue;
    }
    // Equality of the whole output, prefix, advice and newline included, where the other test
    // looks for a part. For "-v M1 123456" both must say that M1-L holds 5 digits and suggest the
    // same way out. The exit statuses are not compared.
    EXPECT_EQ(lib.Err, command.Err) << label;
    // Counts the row whether or not the messages agreed, since EXPECT_EQ lets the loop go on.
    ++compared;
  }
  // Guards against a test that passes by comparing nothing, as it would if the helper answered
  // "not a request" to each row. It is a lower limit rather than the exact number, so rows can be
  // added without touching it.
  EXPECT_GE(compared, 60u);
}

}  // namespace
}  // namespace liveqr
