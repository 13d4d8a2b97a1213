// The liveqr command line: what a run asks for, and the parser that reads it.
// One table of options drives both the parser and the --help text; the
// spellings follow qrencode wherever qrencode has the option.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/errors.h"
#include "export/module_picture.h"
#include "export/picture_formats.h"
#include "export/text_forms.h"
#include "qr/qr_types.h"

namespace liveqr {
namespace cli {

// What the command writes: the text types, for a terminal or a file, then the
// pictures in the places the picture table gives them on the -t list
// (export/picture_formats.h), which a static_assert holds these names to. A
// new picture type of the table is a value after Wmf without a name of its
// own.
enum class TOutputType {
  Txt,          // the module matrix, one row per line, "1" dark, "0" light, no margin
  Ascii,        // "#" dark, " " light, two characters per module
  AsciiI,       // the same inverted: " " dark, "#" light
  Ansi,         // dark and light as ANSI background colours (8 colours)
  Ansi256,      // the same in the 256-colour palette
  Utf8,         // two module rows per line in block characters, for dark terminals
  Utf8I,        // the same for light terminals
  AnsiUtf8,     // UTF8 in white on black ANSI colours, as qrencode's ANSIUTF8
  AnsiUtf8I,    // UTF8i between the same colours (qrencode's ANSIUTF8i)
  Ansi256Utf8,  // UTF8 in the 256-colour palette's white on black
  Png,
  Png32,  // PNG with an alpha channel, whatever the colours
  Svg,
  Eps,
  Pdf,
  Bmp,
  Jpeg,
  Emf,
  Wmf,
};

bool IsTextType(TOutputType type);
// The type's name as -t spells it ("PNG32", "UTF8i").
std::string OutputTypeName(TOutputType type);
// By a -t value, any letter case: a name, or a picture's extension ("jpg");
// nothing for an unknown name.
std::optional<TOutputType> OutputTypeFromName(const std::string& name);
// The picture table's row of a picture type; nullptr for a text type. And
// the type of a row.
const TPictureFormat* PictureFormatOf(TOutputType type);
TOutputType OutputTypeOf(const TPictureFormat& format);
// The terminal form of a text type; nothing for TXT and the pictures.
std::optional<TTextForm> TextFormOf(TOutputType type);
// By a file name's extension (".png", ".jpg", ".txt", ...); nothing without one we know.
std::optional<TOutputType> OutputTypeFromFileName(const std::string& fileName);

// How the picture of a symbol looks.
struct TPictureOptions {
  std::int32_t ModulePixels = 3;  // -s N
  std::int32_t Width = 0;         // --size WxH: an exact picture size; 0 = from -s
  std::int32_t Height = 0;
  std::int32_t Margin = -1;   // -m N modules; -1 = 4, or 2 for Micro QR and rMQR
  std::int32_t Dpi = 72;      // -d N
  TRgba Foreground = kBlack;  // --foreground: RRGGBB[AA], #rgb, a CSS name (cli/colours.h)
  TRgba Background = kWhite;  // --background
  std::int32_t Angle = 0;     // --angle, a multiple of 90, counter-clockwise
  bool QuietZone = false;     // --quiet-zone: corner marks outside the margin
  std::string CaptionUpper;   // --caption-upper TEXT
  std::string CaptionBottom;  // --caption-bottom TEXT
  bool InlineSvg = false;     // --inline: no XML declaration
  // --png-level N: zlib's level; -1 = libpng's default
  std::int32_t PngLevel = -1;
  std::string Logo;               // --logo FILE: a PNG in the middle
  std::int32_t LogoPercent = 15;  // --logo-size N: its plate's share of the symbol's area
  // A test hook, on no command line: modules of the symbol (as turned, without
  // the margin) that the picture shows the other way round, so that a test
  // can plant a fault for --verify to find.
  std::vector<std::pair<std::int32_t, std::int32_t>> FlippedModules;
};

struct TOptions {
  std::optional<TOutputType> Type;  // -t; else by -o's extension, else TXT (PNG for -o -)
  std::string OutputFile;           // -o; "-" = standard output; empty = standard output
  TQrEccLevel Level = QrEccLevelM;
  bool LevelGiven = false;   // -l was on the command line
  std::int32_t Version = 0;  // 0 = the smallest that holds the text
  std::int32_t Mask = -1;    // -1 = automatic
  bool MicroQR = false;
  // --rmqr: rectangular Micro QR; Version is then an rMQR version, 1 to 32
  // (-v R7x43 to R17x139), and RMQRHeight and RMQRWidth (0 = any) narrow the
  // automatic choice.
  bool RMQR = false;
  std::int32_t RMQRHeight = 0;
  std::int32_t RMQRWidth = 0;
  bool VersionNumbered = false;  // -v gave a number (1 to 40), not M1 or R7x43
  TQrMode Mode = QrAutomatic;
  TSegmentation Segments = TSegmentation::Optimal;  // --segments
  std::int32_t ECI = -1;                            // -1 = none, or automatic with optimal segments
  std::string Charset;                              // --charset NAME as given (it sets ECI)
  TFNC1Type FNC1 = fnc1None;
  TFNC1InputType GS1Input = gs1Separators;
  std::int32_t AppendIndex = 0;  // structured append: symbol AppendIndex of AppendCount
  std::int32_t AppendCount = 1;
  std::int32_t Parity = 0;  // --parity; -S works it out itself
  bool ParityGiven = false;
  bool Structured = false;  // -S: split the text over several symbols
  bool IgnoreCase = false;  // --ignorecase: lower-case letters become capitals
  bool Strict = false;      // --strict: an unreadable picture is an error
  bool Info = false;        // -i, --info, --verbose
  bool Verify = false;      // --verify: read every picture back before it is written
  bool Check = false;       // --check: the readability report
  bool Reversed = false;    // --reversed: light modules darker than dark ones, as meant
  bool NoVerify = false;    // --no-verify: a logo picture is written without reading it back
  bool Help = false;
  bool ShowVersion = false;
  bool HasText = false;  // Text came from the command line
  std::string Text;
  std::string InputFile;  // "-" = standard input; empty with no Text too
  std::string BatchFile;  // --batch FILE|-: one job per line
  bool Batch = false;     // --batch, with or without FILE
  std::string OutputDir;  // --output-dir DIR: every output of a batch inside DIR
  // --shard K/N: a batch runs only the lines whose number is K modulo N.
  std::int32_t ShardIndex = 0;
  std::int32_t ShardCount = 1;
  bool ShardGiven = false;
  // --summary FILE: where a batch writes its counts, for adding up shards.
  std::string SummaryFile;
  TPictureOptions Picture;

  // Also the options' defaults where they hang on others: the margin (the
  // quiet zone unless -m) and the type.
  std::int32_t MarginModules() const;
  // The light modules the symbol kind needs around it: 4, or 2 for Micro QR
  // and rMQR.
  std::int32_t QuietZoneModules() const { return MicroQR || RMQR ? 2 : 4; }
  TOutputType OutputType() const;
  bool ToStandardOutput() const { return OutputFile.empty() || OutputFile == "-"; }
};

// Reads the arguments after the program name. Short options take their value
// as the next argument or attached ("-v5") and bundle as getopt bundles them
// ("-Mv3", "-8c"); long ones take it as the next argument or after "="
// ("--symversion=5"); "--" ends the options. zint's and segno's spellings
// are read where they mean what ours do. Raises TUsageError.
TOptions ParseOptions(int argc, const char* const* argv);

// Refuses an output file whose extension names no type we write, unless -t
// gives the type.
void CheckOutputName(const TOptions& options);

// The --help text.
std::string UsageText();

}  // namespace cli
}  // namespace liveqr
