/*
 * Turns the words of a command line into a TOptions by way of one table. A row of the table holds
 * an option's spellings, its help text and the function that stores its value, so parsing and the
 * help text come from the same place. ParseOptions applies the rows in the order of the words,
 * fills in defaults that depend on several options, and then has the combination checked, so the
 * checks do not depend on the order typed. What cannot be accepted raises TUsageError. Output
 * types are numbers: text types come first, and pictures follow at their places in the picture
 * table.
 */
#include "cli/options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "cli/colours.h"
#include "cli/content_command.h"
#include "qr/capacity.h"
#include "qr/version.h"

namespace liveqr {
namespace cli {
namespace {

// The cast matters: std::tolower is undefined for negative values, which a plain char above 127
// can be.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The text types in the order of TOutputType; the pictures follow them in
// the places of the picture table.
struct TTextType {
  const char* Name;               // as -t spells it
  // TextFormOf hands this on, and TypeList uses its absence to mark the default type.
  std::optional<TTextForm> Form;  // nothing for the rows of TXT
};
const TTextType kTextTypes[] = {
    {"TXT", std::nullopt},
    {"ASCII", TTextForm::Ascii},
    {"ASCIIi", TTextForm::AsciiInverted},
    {"ANSI", TTextForm::Ansi},
    {"ANSI256", TTextForm::Ansi256},
    {"UTF8", TTextForm::Utf8},
    {"UTF8i", TTextForm::Utf8Inverted},
    {"ANSIUTF8", TTextForm::AnsiUtf8},
    {"ANSIUTF8i", TTextForm::AnsiUtf8Inverted},
    {"ANSI256UTF8", TTextForm::Ansi256Utf8},
};
// The value of the first picture type is also the number of text types, so a text type added to
// the enumeration without a row above stops the build.
constexpr std::int32_t kPictureTypesFrom = static_cast<std::int32_t>(TOutputType::Png);
static_assert(std::size(kTextTypes) == kPictureTypesFrom, "a text type without a row");

// Gives a negative place for a text type, so such types must be sorted out before it is called.
constexpr std::int32_t PicturePlace(TOutputType type) {
  return static_cast<std::int32_t>(type) - kPictureTypesFrom;
}

// The named picture types are the table's at their places.
constexpr bool NamedAtTheirPlaces() {
  const std::pair<TOutputType, TPictureType> named[] = {
      {TOutputType::Png, TPictureType::png},   {TOutputType::Png32, TPictureType::png32},
      {TOutputType::Svg, TPictureType::svg},   {TOutputType::Eps, TPictureType::eps},
      {TOutputType::Pdf, TPictureType::pdf},   {TOutputType::Bmp, TPictureType::bmp},
      {TOutputType::Jpeg, TPictureType::jpeg}, {TOutputType::Emf, TPictureType::emf},
      {TOutputType::Wmf, TPictureType::wmf},
  };
  // Compares addresses, not contents: both lookups must lead to the very same row of the picture
  // table.
  for (const auto& [type, picture] : named)
    if (PictureAtCommandPlace(PicturePlace(type)) != &PictureFormat(picture)) return false;
  return true;
}
static_assert(NamedAtTheirPlaces(), "TOutputType names a picture at another's place");

// Every -t name in order, separated; with notes, TXT says it is the default.
std::string TypeList(const char* separator, bool notes) {
  // Text types go first, so the list is never empty when the pictures are added and their
  // separator needs no test.
  std::string list;
  for (const TTextType& type : kTextTypes) {
    list += (list.empty() ? "" : separator) + std::string(type.Name);
    if (notes && !type.Form) list += " (default; rows of 0 and 1)";
  }
  for (std::int32_t place = 0; const TPictureFormat* format = PictureAtCommandPlace(place); ++place)
    list += separator + Upper(format->Name);
  return list;
}

// A help text with the type list in place of "{types}".
std::string HelpText(const char* help) {
  // The 7 is the length of "{types}" and must change with it. A help text without the placeholder
  // comes back as it is.
  std::string text = help;
  const std::size_t at = text.find("{types}");
  if (at != std::string::npos) text.replace(at, 7, TypeList(", ", true));
  return text;
}

// The whole text as a decimal integer in [low, high], or nothing.
bool ReadInteger(const std::string& text, std::int64_t low, std::int64_t high,
                 std::int32_t& value) {
  // std::strtoll skips leading blanks by itself, so " 5" would pass without this test. Trailing
  // blanks need none: they stop the conversion before the end of the text.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  // std::strtoll sets errno on overflow but does not clear it on success, so a value left from an
  // earlier call would refuse a good number.
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // The range is tested in 64 bits, before the value is narrowed, so low and high must themselves
  // fit 32 bits. "12a" stops at the "a" and is refused. On failure value keeps what it had, and
  // callers rely on the result instead.
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

// Being marked as not returning lets ReadChoice and ReadColour end in this call without a return
// value.
[[noreturn]] void Invalid(const std::string& option, const std::string& value,
                          const std::string& expected) {
  throw TUsageError("invalid " + option + " '" + value + "' (expected " + expected + ")");
}

// The range is passed twice, as limits and as words for the message; the two have to be changed
// together.
std::int32_t ReadNumber(const std::string& option, const std::string& value, std::int64_t low,
                        std::int64_t high, const std::string& range) {
  std::int32_t number = 0;
  if (!ReadInteger(value, low, high, number)) Invalid(option, value, range);
  return number;
}

// Lowers the typed value but not the choices, so the names in the list must be written in lower
// case. The names passed over are gathered for the message: a wrong --level is told to expect
// "l|m|q|h".
template <typename T>
T ReadChoice(const std::string& option, const std::string& value,
             std::initializer_list<std::pair<const char*, T>> choices) {
  std::string names;
  for (const auto& choice : choices) {
    if (Lower(value) == choice.first) return choice.second;
    names += names.empty() ? "" : "|";
    names += choice.first;
  }
  Invalid(option, value, names);
}

// A colour as ReadColourText reads it.
TRgba ReadColour(const std::string& option, const std::string& value) {
  // ReadColourText gives nothing for a text it cannot read; the message then names the forms it
  // takes.
  if (const std::optional<TRgba> colour = ReadColourText(value)) return *colour;
  Invalid(option, value,
          "RRGGBB[AA] in hexadecimal, #rgb, #rrggbb[aa], a CSS colour name or RRRGGGBBB");
}

constexpr std::int32_t kMaxPictureSide = 32767;

// N: pixels per module; WxH: the whole picture.
void ReadSize(TPictureOptions& p, const std::string& option, const std::string& value) {
  // Searching a lowered copy finds "X" as well as "x", and positions are the same in both texts,
  // so x can cut the original: "400X300" gives "400" and "300".
  const std::size_t x = Lower(value).find('x');
  const std::string range = "N pixels per module, 1 to 1000, or WxH pixels, each 1 to 32767";
  if (x == std::string::npos) {
    p.ModulePixels = ReadNumber(option, value, 1, 1000, range);
    // Clears an earlier WxH, so that of "-s 400x300 -s 5" the last one counts.
    p.Width = p.Height = 0;
    return;
  }
  // The message quotes the whole value as it was typed ("3x", "x3", "0x0").
  if (!ReadInteger(value.substr(0, x), 1, kMaxPictureSide, p.Width) ||
      !ReadInteger(value.substr(x + 1), 1, kMaxPictureSide, p.Height))
    Invalid(option, value, range);
}

// The sizes rMQR has beside a height and width it lacks: "rMQR symbols 7
// modules high are 43, 59, 77, 99 or 139 wide", or its heights.
std::string RMQRSizesNear(std::int32_t height) {
  // With an unknown height there are no widths to list, so the heights are named instead.
  // ReadVersion and CheckRMQR both end their messages with this text.
  if (!IsRMQRHeight(height)) return "rMQR symbols are 7, 9, 11, 13, 15 or 17 modules high";
  std::vector<std::string> widths;
  for (const TRMQRSize& size : kRMQRSizes)
    if (size.Height == height) widths.push_back(std::to_string(size.Width));
  // The parts are joined with commas and an "or" before the last, which is the one where i + 1
  // equals the number of widths.
  std::string text = "rMQR symbols " + std::to_string(height) + " modules high are ";
  for (std::size_t i = 0; i < widths.size(); ++i)
    text += (i == 0 ? "" : i + 1 == widths.size() ? " or " : ", ") + widths[i];
  return text + " wide";
}

// 1 to 40, M1 to M4 (which also asks for Micro QR), R7x43 to R17x139 (rMQR),
// or 0 for automatic.
void ReadVersion(TOptions& o, const std::string& option, const std::string& value) {
  const std::string range = "0 to " + std::to_string(MaxVersion(false)) + ", M1 to M" +
                            std::to_string(MaxVersion(true)) + ", or R7x43 to R17x139";
  if (!value.empty() && (value[0] == 'R' || value[0] == 'r')) {
    // For "R7x43" x is 2, so the height is the one character from position 1 and the width is what
    // follows the "x". "Rx43" leaves an empty height, which ReadInteger refuses.
    const std::size_t x = value.find_first_of("xX");
    std::int32_t height = 0, width = 0;
    if (x == std::string::npos || !ReadInteger(value.substr(1, x - 1), 1, 999, height) ||
        !ReadInteger(value.substr(x + 1), 1, 999, width))
      Invalid(option, value, range);
    // Both numbers may be readable and still make no size, as in R7x44. That gets its own message
    // with the widths there are for the height.
    const std::int32_t version = RMQRVersionOf(height, width);
    if (version == 0)
      throw TUsageError("invalid " + option + " '" + value + "': " + RMQRSizesNear(height));
    // For rMQR the version is a row of kRMQRSizes counted from 1, not a QR Code version; RMQR
    // tells which of the two meanings holds.
    o.Version = version;
    o.RMQR = true;
    o.VersionNumbered = false;
    return;
  }
  // The letter changes both limits: "M2" is read as 2 within the Micro QR versions and "M0" is
  // refused, while a plain 0 is allowed and asks for the automatic choice.
  const bool micro = !value.empty() && (value[0] == 'M' || value[0] == 'm');
  std::int32_t version = 0;
  if (!ReadInteger(micro ? value.substr(1) : value, micro ? 1 : 0, MaxVersion(micro), version))
    Invalid(option, value, range);
  o.Version = version;
  // Remembers that a plain number was typed, which CheckRMQR refuses: read as a row of the rMQR
  // sizes, it would pick an unrelated symbol. 0 does not count, as it names no version.
  o.VersionNumbered = !micro && version > 0;
  if (micro) o.MicroQR = true;
}

// An rMQR height or width; either also asks for rMQR.
std::int32_t ReadRMQRSide(TOptions& o, const std::string& option, const std::string& value,
                          bool height) {
  // The limits 1 to 999 only make the text a small number; whether rMQR has such a side is decided
  // by the second test. Whether height and width go together is left to CheckRMQR, since either
  // may come first.
  std::int32_t side = 0;
  if (!ReadInteger(value, 1, 999, side) || !(height ? IsRMQRHeight(side) : IsRMQRWidth(side)))
    Invalid(option, value, height ? "7, 9, 11, 13, 15 or 17" : "27, 43, 59, 77, 99 or 139");
  o.RMQR = true;
  return side;
}

void ReadAppend(TOptions& o, const std::string& option, const std::string& value) {
  // Nothing is stored until the whole value has passed. "1/1" fails because a sequence has at
  // least 2 symbols, and "3/2" because the index is above the count.
  const std::size_t slash = value.find('/');
  std::int32_t index = 0, count = 0;
  if (slash == std::string::npos || !ReadInteger(value.substr(0, slash), 1, 16, index) ||
      !ReadInteger(value.substr(slash + 1), 2, 16, count) || index > count)
    Invalid(option, value, "I/N with 1 <= I <= N, 2 <= N <= 16");
  o.AppendIndex = index;
  o.AppendCount = count;
}

// A character set by name, any letter case, "-", "_" and blanks ignored:
// ISO-8859-N (also Latin-N), UTF-8 or Shift JIS; its ECI.
void ReadCharset(TOptions& o, const std::string& option, const std::string& value) {
  // Dropping the separators lets one spelling stand for many: "Shift_JIS", "shift-jis" and "SHIFT
  // JIS" all become "shiftjis".
  std::string name;
  for (char c : Lower(value))
    if (c != '-' && c != '_' && c != ' ') name += c;
  // Latin-N to the part of ISO-8859 it is.
  static const std::int32_t kLatin[] = {0, 1, 2, 3, 4, 9, 10, 13, 14, 15, 16};
  // ReadInteger fills these within the conditions below, so its call has to stand before the use
  // of part or latin.
  std::int32_t part = 0, latin = 0;
  // The ECI of an ISO-8859 part is its number plus 2: "ISO-8859-15" becomes "iso885915", and the
  // part 15 gives ECI 17. Part 12 is refused because ISO-8859 has no such part.
  if (name.rfind("iso8859", 0) == 0 && ReadInteger(name.substr(7), 1, 16, part) && part != 12) {
    o.ECI = part + 2;
  } else if (name.rfind("latin", 0) == 0 && ReadInteger(name.substr(5), 1, 10, latin)) {
    // Latin numbers differ from part numbers above 4, so they go through the table: Latin-9 is
    // part 15 and gives ECI 17 as well. Entry 0 fills the place of a number that the limits rule
    // out.
    o.ECI = kLatin[latin] + 2;
  } else if (name == "utf8") {
    o.ECI = 26;
  } else if (name == "shiftjis" || name == "sjis") {
    o.ECI = 20;
  } else {
    Invalid(option, value, "ISO-8859-1 to ISO-8859-16, Latin-1 to Latin-10, UTF-8 or Shift_JIS");
  }
  // Kept as typed. CheckCombination uses it to name --charset rather than --eci in its messages,
  // and to refuse the option together with single segments.
  o.Charset = value;
}

// zint's symbologies that are ours: 58 QR Code, 97 Micro QR, by number or name.
void ReadBarcode(TOptions& o, const std::string& option, const std::string& value) {
  // Numbers pass through Upper unchanged, so one comparison serves both numbers and names.
  const std::string name = Upper(value);
  if (name == "58" || name == "QRCODE" || name == "QR") {
    o.MicroQR = false;
  } else if (name == "97" || name == "MICROQR") {
    o.MicroQR = true;
  } else {
    Invalid(option, value,
            "zint's 58 (QR Code) or 97 (Micro QR); for segno's border give --border N");
  }
}

// One option: its long name, its short letter (0 for none), the name of its
// value in --help (nullptr for a flag) and its help text; continuation lines
// of the help start after "\n". A row without a long name is a heading. Also
// lists other spellings of the same option, separated by blanks: long names
// without their "--" and short ones with their "-" ("error -e"), zint's and
// segno's where they mean the same.
using TApply = void (*)(TOptions& o, const std::string& option, const std::string& value);
// Rows are found by Long or Short, or by a word of Also. A heading has neither Long nor Apply, so
// code that walks the table must test Long before it uses the rest of a row. Value decides how a
// row is parsed: with nullptr the option takes no argument, and Apply gets an empty text. The
// functions are lambdas without captures, which turn into plain pointers and let the table be a
// constant.
struct TOptionRow {
  const char* Long;
  char Short;
  const char* Value;
  const char* Help;
  TApply Apply;
  const char* Also = nullptr;
};

// clang-format off
constexpr TOptionRow kOptions[] = {
    {nullptr, 0, nullptr, "What to encode:", nullptr},
    {"read-from", 'r', "FILE", "read the text's bytes from FILE ('-': standard input)",
     [](TOptions& o, const std::string&, const std::string& v) { o.InputFile = v; }},
    {"input", 0, "FILE", "the same as -r",
     [](TOptions& o, const std::string&, const std::string& v) { o.InputFile = v; }},
    {"level", 'l', "L|M|Q|H", "error-correction level, either case (default M; qrencode: L)",
     [](TOptions& o, const std::string& n, const std::string& v) {
       o.Level = ReadChoice<TQrEccLevel>(n, v, {{"l", QrEccLevelL}, {"m", QrEccLevelM},
                                                {"q", QrEccLevelQ}, {"h", QrEccLevelH}});
       // Tells a typed level from the default one: M1 without -l is given level L by ParseOptions,
       // but a typed M is refused there.
       o.LevelGiven = true;
     }, "error -e"},
    {"symversion", 'v', "N", "the symbol's version, exactly (as zint and segno; qrencode "
     "takes it as the smallest): 1 to 40, M1 to M4 for Micro QR, R7x43 to R17x139 (height "
     "x width) for rMQR, 0 = the smallest that holds the text (default)", ReadVersion, "vers"},
    {"strict-version", 0, nullptr, "accepted for qrencode's scripts: -v is always exact",
     [](TOptions&, const std::string&, const std::string&) {}},
    {"micro", 'M', nullptr, "Micro QR (M1 to M4)",
     [](TOptions& o, const std::string&, const std::string&) { o.MicroQR = true; }},
    {"rmqr", 'R', nullptr, "rectangular Micro QR (rMQR, R7x43 to R17x139; levels M and H): "
     "the smallest by area that holds the text, or -v R<height>x<width>",
     [](TOptions& o, const std::string&, const std::string&) { o.RMQR = true; }},
    {"rmqr-height", 0, "N", "rMQR N modules high: 7, 9, 11, 13, 15 or 17",
     [](TOptions& o, const std::string& n, const std::string& v) {
       // The last argument picks the set the number is tested against: true for heights, false for
       // widths.
       o.RMQRHeight = ReadRMQRSide(o, n, v, true);
     }},
    {"rmqr-width", 0, "N", "rMQR N modules wide: 27, 43, 59, 77, 99 or 139",
     [](TOptions& o, const std::string& n, const std::string& v) {
       o.RMQRWidth = ReadRMQRSide(o, n, v, false);
     }},
    {"mask", 0, "N|auto", "mask pattern 0 to 7 (Micro QR: 0 to 3), default auto",
     [](TOptions& o, const std::string& n, const std::string& v) {
       // -1 stands for the automatic choice, and the limits let it be typed as a number too. Masks
       // 4 to 7 pass here even after -M; CheckCombination refuses them once it is known which kind
       // of symbol is wanted.
       o.Mask = Lower(v) == "auto" ? -1 : ReadNumber(n, v, -1, 7, "0 to 7 or auto");
     }, "pattern -p"},
    {"mode", 0, "MODE", "auto|numeric|alphanumeric|byte|kanji: one mode for the whole "
     "text (default auto, the smallest that holds every character)",
     [](TOptions& o, const std::string& n, const std::string& v) {
       o.Mode = ReadChoice<TQrMode>(n, v, {{"auto", QrAutomatic}, {"numeric", QrNumeric},
                                           {"alphanumeric", QrAlphanumeric}, {"byte", QrBytes},
                                           {"kanji", QrKanji}});
     }},
    {"segments", 0, "single|optimal", "optimal (default): with --mode auto, the shortest mix "
     "of modes, Kanji for Japanese UTF-8 and the ECI a UTF-8 text needs; single: one mode and "
     "no ECI of its own, as the plug-in encodes",
     [](TOptions& o, const std::string& n, const std::string& v) {
       o.Segments = ReadChoice<TSegmentation>(
           n, v, {{"single", TSegmentation::Single}, {"optimal", TSegmentation::Optimal}});
     }},
    {"8bit", '8', nullptr, "byte mode (--mode byte)",
     [](TOptions& o, const std::string&, const std::string&) { o.Mode = QrBytes; }},
    {"kanji", 'k', nullptr, "Kanji mode: the text is Shift JIS (--mode kanji)",
     [](TOptions& o, const std::string&, const std::string&) { o.Mode = QrKanji; }},
    {"casesensitive", 'c', nullptr, "keep lower-case letters as they are (the default)",
     [](TOptions& o, const std::string&, const std::string&) { o.IgnoreCase = false; }},
    {"ignorecase", 0, nullptr, "write lower-case ASCII letters as capitals, so that more "
     "texts fit alphanumeric mode",
     [](TOptions& o, const std::string&, const std::string&) { o.IgnoreCase = true; }},
    {"eci", 0, "N", "ECI designator, 0 to 999999 (26: UTF-8; 3 adds none); with optimal "
     "segments 1 and 3 to 18 write the text in their ISO-8859 part, 20 in Shift JIS. Without "
     "--eci or --charset only forms that readers ignoring ECI read right: ISO-8859-1 without "
     "ECI, Kanji as Shift JIS, everything else UTF-8 under ECI 26",
     [](TOptions& o, const std::string& n, const std::string& v) {
       // 0 is a designator that can be asked for, so "none given" has to be a negative value,
       // which is what CheckCombination tests for.
       o.ECI = ReadNumber(n, v, 0, 999999, "0 to 999999");
     }},
    {"charset", 0, "NAME", "write the text in this character set with its ECI: ISO-8859-1 "
     "to ISO-8859-16 (Latin-1 to Latin-10), UTF-8 or Shift_JIS (with optimal segments)",
     ReadCharset, "encoding"},
    {"fnc1", 0, "TYPE", "none|first|second|gs1 (first and gs1: GS1 data)",
     [](TOptions& o, const std::string& n, const std::string& v) {
       o.FNC1 = ReadChoice<TFNC1Type>(n, v, {{"none", fnc1None}, {"first", fnc1FirstPosition},
                                             {"second", fnc1SecondPosition}, {"gs1", fnc1GS1}});
     }},
    {"gs1-input", 0, "FORM", "separators|percent|classic|tilde: how GS1 field separators "
     "are written in the text (classic: (01)...(17)...); with --fnc1 first or gs1 each "
     "element is checked: its identifier, length, characters, check digit, dates",
     [](TOptions& o, const std::string& n, const std::string& v) {
       o.GS1Input = ReadChoice<TFNC1InputType>(n, v, {{"separators", gs1Separators},
                                                      {"percent", gs1Percent},
                                                      {"classic", gs1Classic},
                                                      {"tilde", gs1Tilde}});
     }},
    {"structured", 'S', nullptr, "split the text over as few symbols of version -v as it "
     "takes (structured append, at most 16); -o NAME.png writes NAME-01.png, NAME-02.png, ...",
     [](TOptions& o, const std::string&, const std::string&) { o.Structured = true; }, "seq"},
    {"append", 0, "I/N", "structured append header: this symbol is I of N (2 to 16)",
     ReadAppend},
    {"parity", 0, "P", "structured-append parity, 0 to 255 (with --append)",
     [](TOptions& o, const std::string& n, const std::string& v) {
       o.Parity = ReadNumber(n, v, 0, 255, "0 to 255");
       // A parity of 0 is a valid value, so the number alone cannot show that the option was
       // given. CheckCombination needs to know, to refuse it without --append.
       o.ParityGiven = true;
     }},

    {nullptr, 0, nullptr, "Output:", nullptr},
    {"output", 'o', "FILE", "write to FILE ('-': standard output, for every type)",
     [](TOptions& o, const std::string&, const std::string& v) { o.OutputFile = v; }},
    {"type", 't', "TYPE", "any letter case: {types}; without -t the type of -o's extension, "
     "PNG for -o -",
     [](TOptions& o, const std::string& n, const std::string& v) {
       // An unknown name leaves Type empty, and the test after it turns that into a message
       // listing the names -t takes.
       o.Type = OutputTypeFromName(v);
       if (!o.Type) Invalid(n, v, TypeList("|", false));
     }, "filetype"},
    {"size", 's', "N|WxH", "N: pixels per module (default 3); WxH: the exact picture "
     "size, the largest whole module size that fits, centred",
     [](TOptions& o, const std::string& n, const std::string& v) { ReadSize(o.Picture, n, v); }, "scale"},
    {"margin", 'm', "N", "light margin in modules (default 4, 2 for Micro QR and rMQR)",
     [](TOptions& o, const std::string& n, const std::string& v) {
       // 0 is a real margin, meaning none. A negative value is the one that makes MarginModules
       // fall back on the symbol's own quiet zone.
       o.Picture.Margin = ReadNumber(n, v, 0, 1000, "0 to 1000");
     }, "border"},
    {"dpi", 'd', "N", "dots per inch stored in the picture (default 72), so the "
     "symbol prints at its size: -s 9 -d 300 makes modules 0.76 mm",
     [](TOptions& o, const std::string& n, const std::string& v) {
       // zint's -d is its data: a word of letters says where that went.
       const bool word = std::any_of(v.begin(), v.end(), [](unsigned char c) {
         // The parameter is an unsigned char because std::isalpha, like std::tolower, is undefined
         // for negative values.
         return std::isalpha(c) != 0;
       });
       // The letters change only the message, not what is accepted. "-data" shows the need: short
       // options are bundled, so it is read as -d with the value "ata".
       o.Picture.Dpi = ReadNumber(n, v, 1, 100000,
                                  word ? "1 to 100000; zint's -d DATA is --data" : "1 to 100000");
     }},
    {"foreground", 0, "RRGGBB[AA]", "colour of the dark modules (default 000000); also #rgb, "
     "#rrggbb[aa] or a CSS colour name (red, transparent)",
     [](TOptions& o, const std::string& n, const std::string& v) {
       o.Picture.Foreground = ReadColour(n, v);
     }, "dark fg"},
    {"background", 0, "RRGGBB[AA]", "colour of the light modules (default ffffff); alpha 00 "
     "leaves them transparent",
     [](TOptions& o, const std::string& n, const std::string& v) {
       o.Picture.Background = ReadColour(n, v);
     }, "light bg"},
    {"angle", 0, "0|90|180|270", "turn the symbol counter-clockwise",
     [](TOptions& o, const std::string& n, const std::string& v) {
       std::int32_t angle = 0;
       // Negative angles are taken as well, and a multiple of 90 is asked for by the remainder,
       // which is 0 for -90 too.
       if (!ReadInteger(v, -270, 270, angle) || angle % 90 != 0)
         Invalid(n, v, "0, 90, 180 or 270");
       // Brings the angle into 0 to 270: -90 becomes 270, and 270 gives 630, which comes back to
       // 270.
       o.Picture.Angle = (angle + 360) % 360;
     }},
    {"quiet-zone", 0, nullptr, "corner marks around the light margin",
     [](TOptions& o, const std::string&, const std::string&) { o.Picture.QuietZone = true; }},
    {"caption-upper", 0, "TEXT", "a caption above the symbol (painted as the plug-in paints)",
     [](TOptions& o, const std::string&, const std::string& v) { o.Picture.CaptionUpper = v; }},
    {"caption-bottom", 0, "TEXT", "a caption below the symbol",
     [](TOptions& o, const std::string&, const std::string& v) { o.Picture.CaptionBottom = v; }},
    {"svg-path", 0, nullptr, "SVG and the other vector types draw the dark modules as one "
     "path of merged outlines (always; accepted for qrencode's scripts)",
     [](TOptions&, const std::string&, const std::string&) {}},
    {"rle", 0, nullptr, "accepted for qrencode's scripts: the outlines are merged already",
     [](TOptions&, const std::string&, const std::string&) {}},
    {"inline", 0, nullptr, "SVG without the XML declaration, to paste into HTML",
     [](TOptions& o, const std::string&, const std::string&) { o.Picture.InlineSvg = true; }, "no-xmldecl"},
    {"png-level", 0, "N", "zlib's compression level of PNG, 0 (fastest) to 9 (smallest); "
     "default libpng's (6)",
     [](TOptions& o, const std::string& n, const std::string& v) {
       o.Picture.PngLevel = ReadNumber(n, v, 0, 9, "0 to 9");
     }},
    {"strict", 0, nullptr, "a picture too small to read is an error (exit 1), not a warning",
     [](TOptions& o, const std::string&, const std::string&) { o.Strict = true; }},
    {"verify", 0, nullptr, "read every picture back with zxing-cpp before it is written: "
     "the text, version, level and ECI as encoded and every module as made, or exit 1 with "
     "the difference (builds without zxing-cpp say it is not available)",
     [](TOptions& o, const std::string&, const std::string&) { o.Verify = true; }},
    {"logo", 0, "FILE", "a PNG picture in the middle of the symbol, on a light plate, over "
     "data modules only and as large as error correction repairs with room to spare; raises "
     "the level when it needs to, refuses a logo too large with the size that fits; read back "
     "before it is written (PNG, BMP, JPEG, SVG)",
     [](TOptions& o, const std::string&, const std::string& v) { o.Picture.Logo = v; }},
    {"logo-size", 0, "N", "the logo's plate in per cent of the symbol's area, 1 to 40 "
     "(default 15)",
     [](TOptions& o, const std::string& n, const std::string& v) {
       o.Picture.LogoPercent = ReadNumber(n, v, 1, 40, "1 to 40");
     }},
    {"no-verify", 0, nullptr, "write a logo picture without reading it back",
     [](TOptions& o, const std::string&, const std::string&) { o.NoVerify = true; }},
    {"check", 0, nullptr, "the readability report on standard error: module size in px "
     "and mm at -d, the smallest module for print at the level, quiet zone, contrast; a "
     "warning for each figure likely to fail (with --strict, exit 1)",
     [](TOptions& o, const std::string&, const std::string&) { o.Check = true; }},
    {"reversed", 0, nullptr, "with --check: colours the wrong way round (light modules "
     "darker than dark ones) are meant, for the readers that take them; without it --check "
     "refuses them",
     [](TOptions& o, const std::string&, const std::string&) { o.Reversed = true; }},
    {"batch", 0, "[FILE|-]", "one job per line: the text, a tab, the output file; \\t, \\n "
     "and \\\\ in the text stand for a tab, a line break and a backslash; "
     "the other options apply to every line; runs on every core. With -o NAME~~~~.png "
     "(zint's form) each line is a text and ~ the digits of its line number. Without FILE "
     "the lines come from -r FILE or standard input",
     [](TOptions& o, const std::string&, const std::string& v) {
       // The value may be empty, when --batch stands as a flag. Batch then records that it was
       // given, and ParseOptions fills in the file after the last word, as -r may still follow.
       o.BatchFile = v;
       o.Batch = true;
     }},
    {"output-dir", 0, "DIR", "with --batch: every output file is a name inside DIR (no "
     "'..', no absolute path outside it), for job files from elsewhere",
     [](TOptions& o, const std::string&, const std::string& v) { o.OutputDir = v; }},
    {"shard", 0, "K/N", "with --batch: run only the lines whose number (1 for the "
     "first) is K modulo N, K from 0 to N-1: N workers with K = 0 ... N-1 run every line once; "
     "the output names are checked over the whole file",
     [](TOptions& o, const std::string& n, const std::string& v) {
       const std::size_t slash = v.find('/');
       std::int32_t index = 0, count = 0;
       // The count is read with wide limits on purpose: "0/0" and "0/-3" are then well-formed and
       // reach the message about the number of shards rather than the one about the form.
       if (slash == std::string::npos || !ReadInteger(v.substr(0, slash), 0, 2147483647, index) ||
           !ReadInteger(v.substr(slash + 1), -2147483647, 2147483647, count))
         Invalid(n, v, "K/N, shard K of N, as 0/4");
       if (count < 1) Invalid(n, v, "N, the number of shards, of at least 1");
       // Shards are counted from 0, so "4/4" is refused with "K from 0 to 3 for N 4". The count is
       // known to be at least 1 here, so the upper limit in the message is not negative.
       if (index >= count) Invalid(n, v, "K from 0 to " + std::to_string(count - 1) + " for N " +
                                   std::to_string(count));
       o.ShardIndex = index;
       o.ShardCount = count;
       o.ShardGiven = true;
     }},
    {"summary", 0, "FILE", "with --batch: write the counts of the lines run, written and "
     "failed to FILE, one 'NAME COUNT' a line, for a script to add up over shards",
     [](TOptions& o, const std::string&, const std::string& v) { o.SummaryFile = v; }},

    {nullptr, 0, nullptr, "zint's and segno's own spellings (the others are above, as also):",
     nullptr},
    {"barcode", 'b', "58|97", "zint's symbology: 58 or QRCODE for QR Code, 97 or MICROQR for "
     "Micro QR",
     ReadBarcode},
    {"secure", 0, "1-4", "zint's error-correction level: 1 L, 2 M, 3 Q, 4 H",
     [](TOptions& o, const std::string& n, const std::string& v) {
       // The scale from 1 to 4 is the level's value plus one: 1 becomes 0, level L, and 4 becomes
       // 3, level H. This depends on the order of TQrEccLevel.
       o.Level = static_cast<TQrEccLevel>(ReadNumber(n, v, 1, 4, "1 to 4") - 1);
       o.LevelGiven = true;
     }},
    {"data", 0, "TEXT", "zint's: the text to encode (-d is qrencode's dpi here)",
     [](TOptions& o, const std::string&, const std::string& v) {
       // Covers a TEXT before --data and a second --data; a TEXT after it is caught by the same
       // flag in ParseOptions.
       if (o.HasText) throw TUsageError("more than one TEXT given: '" + v + "'");
       o.Text = v;
       o.HasText = true;
     }},
    {"rotate", 0, "0|90|180|270", "zint's: turn the symbol clockwise",
     [](TOptions& o, const std::string& n, const std::string& v) {
       std::int32_t angle = 0;
       // Unlike --angle, this takes no negative values, so the conversion below starts from 0 to
       // 270.
       if (!ReadInteger(v, 0, 270, angle) || angle % 90 != 0) Invalid(n, v, "0, 90, 180 or 270");
       // Angle counts counter-clockwise, so a clockwise 90 is stored as 270. The remainder turns
       // the 360 that comes from 0 back into 0.
       o.Picture.Angle = (360 - angle) % 360;
     }},
    {"direct", 0, nullptr, "zint's: write to standard output (-o -)",
     [](TOptions& o, const std::string&, const std::string&) { o.OutputFile = "-"; }},
    {"nobackground", 0, nullptr, "zint's: leave the light modules transparent",
     [](TOptions& o, const std::string&, const std::string&) { o.Picture.Background.A = 0; }},
    {"no-micro", 0, nullptr, "segno's: QR Code, not Micro QR (the default)",
     [](TOptions& o, const std::string&, const std::string&) { o.MicroQR = false; }},

    {nullptr, 0, nullptr, "Information:", nullptr},
    {"info", 'i', nullptr, "print the version, level, mode, mask, ECI and segments used to "
     "standard error (qrencode's -i ignores case: use --ignorecase)",
     [](TOptions& o, const std::string&, const std::string&) { o.Info = true; }},
    {"verbose", 0, nullptr, "the same as --info",
     [](TOptions& o, const std::string&, const std::string&) { o.Info = true; }},
    {"help", 'h', nullptr, "this text",
     [](TOptions& o, const std::string&, const std::string&) { o.Help = true; }},
    {"version", 'V', nullptr, "the program's version (--version N, with a number, is "
     "the symbol's version, as in earlier releases)",
     [](TOptions& o, const std::string&, const std::string&) { o.ShowVersion = true; },
     "ver"},
};
// clang-format on

// Whether the row's Also holds the spelling ("error", "-e").
bool AlsoSpelt(const TOptionRow& row, const std::string& spelling) {
  if (row.Also == nullptr) return false;
  // Blanks around both the list and the spelling make it a search for whole words: "err" does not
  // match "error", nor "e" the entry "-e".
  const std::string also = std::string(" ") + row.Also + " ";
  return also.find(" " + spelling + " ") != std::string::npos;
}

const TOptionRow* FindLong(const std::string& name) {
  // Names must match in full, as abbreviations are not looked for. The first matching row wins, so
  // a spelling should stand in one row only.
  for (const TOptionRow& row : kOptions)
    if (row.Long != nullptr && (name == row.Long || AlsoSpelt(row, name))) return &row;
  return nullptr;
}

const TOptionRow* FindShort(char letter) {
  // Headings are left out by the test of Long. Rows without a letter have 0 there, which no
  // character of an argument equals.
  for (const TOptionRow& row : kOptions)
    if (row.Long != nullptr && (row.Short == letter || AlsoSpelt(row, std::string("-") + letter)))
      return &row;
  return nullptr;
}

// "--error, -e": the row's other spellings as the command line writes them.
std::string AlsoText(const TOptionRow& row) {
  std::string text;
  std::string word;
  // The blank added at the end closes the last word, so the loop needs no extra step after it. The
  // row must have an Also; HelpLines tests that before it calls.
  const std::string also = std::string(row.Also) + " ";
  for (char c : also) {
    if (c != ' ') {
      word += c;
      continue;
    }
    // A word that starts with "-" is a short option and stays as it is, and others get their "--":
    // "error -e" becomes "--error, -e".
    text += (text.empty() ? "" : ", ") + (word[0] == '-' ? word : "--" + word);
    word.clear();
  }
  return text;
}

bool HasExtension(const std::string& fileName) {
  // Looking for a slash as well keeps a dot in a directory's name from counting: in "out.d/code"
  // the last hit is the slash, so there is no extension. A name that ends in a dot has none
  // either.
  const std::size_t dot = fileName.find_last_of("./\\");
  return dot != std::string::npos && fileName[dot] == '.' && dot + 1 < fileName.size();
}

// rMQR has two levels, one mask and no structured append; its version,
// height and width must agree.
void CheckRMQR(const TOptions& o) {
  // Comes first because the version is used further down as a row of the rMQR sizes, which a QR
  // Code version number is not.
  if (o.VersionNumbered)
    throw TUsageError(
        "an rMQR version is named by its size: give -v R<height>x<width>, e.g. "
        "-v R7x43 (-v 0: the smallest)");
  if (o.Structured || o.AppendCount > 1)
    throw TUsageError(std::string("rMQR cannot carry ") + (o.Structured ? "-S" : "--append") +
                      " (structured append; leave out -R for QR Code)");
  // The default level M is one that rMQR has, so a command without a level passes.
  if (o.Level == QrEccLevelL || o.Level == QrEccLevelQ)
    throw TUsageError(std::string("rMQR has no level ") + (o.Level == QrEccLevelL ? "L" : "Q") +
                      ": give -l M or H");
  if (o.Mask >= 0) throw TUsageError("rMQR has one fixed mask: give no --mask (or --mask auto)");
  // With version 0 the size is still open, and a height or width narrows it. With a version given
  // they may only repeat its size: "-v R7x43 --rmqr-height 9" is refused.
  if (o.Version > 0) {
    const TRMQRSize& size = kRMQRSizes[static_cast<std::size_t>(o.Version - 1)];
    const std::string name = "R" + std::to_string(size.Height) + "x" + std::to_string(size.Width);
    if (o.RMQRHeight > 0 && o.RMQRHeight != size.Height)
      throw TUsageError("-v " + name + " is " + std::to_string(size.Height) +
                        " modules high, not --rmqr-height " + std::to_string(o.RMQRHeight));
    if (o.RMQRWidth > 0 && o.RMQRWidth != size.Width)
      throw TUsageError("-v " + name + " is " + std::to_string(size.Width) +
                        " modules wide, not --rmqr-width " + std::to_string(o.RMQRWidth));
  }
  // One side alone leaves a choice of sizes. Two valid sides can still make no size together, and
  // the message then lists the widths for the height.
  if (o.RMQRHeight > 0 && o.RMQRWidth > 0 && RMQRVersionOf(o.RMQRHeight, o.RMQRWidth) == 0)
    throw TUsageError("--rmqr-height " + std::to_string(o.RMQRHeight) + " with --rmqr-width " +
                      std::to_string(o.RMQRWidth) + ": " + RMQRSizesNear(o.RMQRHeight));
}

// Judges the finished options, after the defaults that depend on several of them are filled in.
// ParseOptions has by then refused -M together with -R, so at most one of the first two blocks
// applies.
void CheckCombination(const TOptions& o) {
  if (o.RMQR) CheckRMQR(o);
  if (o.MicroQR) {
    std::string refused;
    // Collects the names rather than raising at the first, so that one message tells the whole
    // story: "-M --eci 26 -S" is refused for "--eci, -S".
    const auto refuse = [&](bool given, const char* name) {
      if (given) refused += std::string(refused.empty() ? "" : ", ") + name;
    };
    // --charset works by setting the ECI, so the message has to name the option that was typed.
    refuse(o.ECI >= 0, o.Charset.empty() ? "--eci" : "--charset");
    refuse(o.FNC1 != fnc1None, "--fnc1");
    refuse(o.AppendCount > 1, "--append");
    refuse(o.Structured, "-S");
    if (!refused.empty())
      throw TUsageError("Micro QR cannot carry " + refused + " (leave out -M for QR Code)");
    if (o.Level == QrEccLevelH)
      throw TUsageError("Micro QR has no level H: give -l L, M or Q (Q in M4 only)");
    // Without -l, M1 already has level L at this point, so this refuses a level that was asked
    // for.
    if (o.Version == 1 && o.Level != QrEccLevelL)
      throw TUsageError("version M1 detects errors only: give -l L or no -l");
    // The table's limit of 7 is that of QR Code; Micro QR has four masks, 0 to 3.
    if (o.Mask > 3)
      throw TUsageError("invalid --mask " + std::to_string(o.Mask) +
                        " for Micro QR (expected 0 to 3 or auto)");
  }
  if (o.ParityGiven && o.AppendCount <= 1)
    throw TUsageError("--parity goes with --append I/N (-S works the parity out itself)");
  if (o.Structured && o.AppendCount > 1) throw TUsageError("give either -S or --append, not both");
  // An InputFile here was named by the user. The "-" that stands for standard input is filled in
  // after this check.
  if (o.HasText && !o.InputFile.empty()) throw TUsageError("give either TEXT or -r FILE, not both");
  if (!o.Charset.empty() && o.Segments == TSegmentation::Single)
    throw TUsageError(
        "--charset writes the text in its set with optimal segments: leave out "
        "--segments single, or give --eci N for the bytes as they are");
  // BatchFile has its final value by now, "-" included, so an empty one means there is no batch.
  if (!o.OutputDir.empty() && o.BatchFile.empty())
    throw TUsageError("--output-dir goes with --batch (-o names the one output file)");
  if (!o.BatchFile.empty()) {
    if (o.HasText || !o.InputFile.empty())
      throw TUsageError("--batch reads its texts from its lines: give no TEXT or -r FILE");
    // A batch needs a different name for every line. Without a place for the line number in it,
    // one name would stand for all the lines.
    if (!o.OutputFile.empty() && o.OutputFile.find_first_of("~#") == std::string::npos)
      throw TUsageError(
          "--batch -o NAME numbers the files as zint does: give ~ where the "
          "line number goes, as in -o 'ticket~~~~.png' (or a tab and a file name "
          "on each line, without -o)");
    if (o.Structured) throw TUsageError("--batch cannot split texts with -S");
    // What follows concerns one request with its one output name, so a batch leaves here.
    return;
  }
  // Version 0 would mean the smallest symbol that holds the text, which leaves nothing to measure
  // the parts by.
  if (o.Structured && o.Version <= 0)
    throw TUsageError("-S splits the text over symbols of one version: give -v N (1 to 40)");
  // Without -o the output goes to standard output, so a picture is sent there only when "-o -"
  // says so.
  if (o.Type && !IsTextType(*o.Type) && o.OutputFile.empty())
    throw TUsageError(std::string("-t ") + OutputTypeName(*o.Type) +
                      " writes a picture: give -o FILE, or -o - for standard output");
  // Must precede the next test: OutputType falls back on PNG for a name it cannot place, so an
  // unknown extension has to be refused before the type is asked for.
  CheckOutputName(o);
  // Text symbols can follow each other in one stream with a line between them, but several picture
  // files cannot, so they need a name to number.
  if (o.Structured && o.ToStandardOutput() && !IsTextType(o.OutputType()))
    throw TUsageError("-S writes one picture per symbol: give -o NAME." +
                      Lower(OutputTypeName(o.OutputType())));
}

// The help of one option: its spellings, then its text from column 31,
// wrapped at word boundaries to 79 columns; "\n" in the text breaks a line.
std::string HelpLines(const TOptionRow& row) {
  // The words of the help are laid out one at a time, with line holding the line being built and
  // text the lines finished so far.
  constexpr std::size_t kColumn = 31, kWidth = 79;
  std::string head = "  ";
  head += row.Short != 0 ? std::string("-") + row.Short + ", " : "    ";
  head += std::string("--") + row.Long;
  if (row.Value != nullptr) head += std::string(" ") + row.Value;
  // The option and its help share a line if a blank still fits before column 31, so the head may
  // have 29 characters. "--foreground RRGGBB[AA]" with its indent has exactly 29 and stays;
  // "--segments single|optimal" has 31 and gets a line to itself.
  std::string text, line = head.size() + 1 < kColumn ? head : "";
  if (line.empty()) text = head + "\n";
  const auto flush = [&] {
    text += line + "\n";
    line.clear();
  };
  const auto indent = [&] {
    // Pads a line that holds the head or nothing up to the text column. A line that already has
    // words is longer and is left alone.
    if (line.size() < kColumn) line.resize(kColumn, ' ');
  };
  // The other spellings are added to the text before it is wrapped, so they wrap with it.
  const std::string help =
      HelpText(row.Help) + (row.Also != nullptr ? " (also " + AlsoText(row) + ")" : "");
  std::size_t i = 0;
  while (i < help.size()) {
    if (help[i] == '\n') {
      flush();
      ++i;
      continue;
    }
    if (help[i] == ' ') {
      ++i;
      continue;
    }
    // For the last word nothing is found and the result is the largest size_t, which std::min
    // brings back to the end of the text.
    const std::size_t end = std::min(help.find_first_of(" \n", i), help.size());
    const std::string word = help.substr(i, end - i);
    // True when the line has no word of the help yet. Such a line is not flushed, so a word too
    // long for the width is still written, without an empty line before it.
    const bool fresh = line.size() <= kColumn;
    // The 1 is the blank that would join the word to the line, so a finished line has at most 79
    // characters unless a single word is longer.
    if (!fresh && line.size() + 1 + word.size() > kWidth) flush();
    indent();
    // After the padding the line has exactly 31 characters and the first word follows directly;
    // later words need a blank.
    if (line.size() > kColumn) line += ' ';
    line += word;
    i = end;
  }
  // Writes the line still being built. For a head that had a line to itself, this is the last line
  // of its help.
  flush();
  return text;
}

}  // namespace

// Rests on the order of TOutputType, where the text types stand before Png and the pictures from
// there on.
bool IsTextType(TOutputType type) {
  return type < TOutputType::Png;
}

std::string OutputTypeName(TOutputType type) {
  // A text type's value is its row in kTextTypes, so no search is needed.
  if (IsTextType(type)) return kTextTypes[static_cast<std::size_t>(type)].Name;
  const TPictureFormat* format = PictureFormatOf(type);
  // A value beyond the picture table has no format; it gets "?" so that a message can still be put
  // together.
  return format != nullptr ? Upper(format->Name) : "?";
}

TOutputType OutputTypeOf(const TPictureFormat& format) {
  // The inverse of PicturePlace: a place in the picture table becomes a type again, even for
  // pictures that TOutputType does not name.
  return static_cast<TOutputType>(kPictureTypesFrom + format.CommandPlace);
}

const TPictureFormat* PictureFormatOf(TOutputType type) {
  // The result is nullptr for a text type and for a place the table does not have, so callers must
  // test or know the type before using it.
  return IsTextType(type) ? nullptr : PictureAtCommandPlace(PicturePlace(type));
}

std::optional<TTextForm> TextFormOf(TOutputType type) {
  // Nothing comes back both for pictures and for TXT, so an empty result alone does not tell the
  // two apart.
  if (!IsTextType(type)) return std::nullopt;
  return kTextTypes[static_cast<std::size_t>(type)].Form;
}

std::optional<TOutputType> OutputTypeFromName(const std::string& name) {
  const std::string lower = Lower(name);
  // Both sides are lowered, because the names themselves have capitals. The index of the row is
  // the type's value, which is why the rows must keep the order of TOutputType.
  for (std::size_t i = 0; i < std::size(kTextTypes); ++i)
    if (lower == Lower(kTextTypes[i].Name)) return static_cast<TOutputType>(i);
  const std::optional<TPictureType> picture = PictureTypeFromName(lower);
  if (!picture) return std::nullopt;
  return OutputTypeOf(PictureFormat(*picture));
}

std::optional<TOutputType> OutputTypeFromFileName(const std::string& fileName) {
  const std::size_t dot = fileName.find_last_of("./\\");
  // A dot counts only in the last part of the path: "out.d/code" has its last hit at the slash and
  // so gives no type.
  if (dot == std::string::npos || fileName[dot] != '.') return std::nullopt;
  // TXT is no picture and has no row in the picture table, so its extension is matched here.
  if (Lower(fileName.substr(dot + 1)) == "txt") return TOutputType::Txt;
  // Pictures by the table's extensions: "x.png32" or "x.ansi" are not names
  // people give.
  const std::optional<TPictureType> picture = PictureTypeOfFile(fileName);
  if (!picture) return std::nullopt;
  return OutputTypeOf(PictureFormat(*picture));
}

void CheckOutputName(const TOptions& o) {
  // Only an extension that says nothing known is refused, as in "code.xyz". A plain "code" passes
  // and becomes PNG, and with -t the name is not looked at.
  if (!o.Type && !o.OutputFile.empty() && HasExtension(o.OutputFile) &&
      !OutputTypeFromFileName(o.OutputFile))
    throw TUsageError("cannot tell the type of '" + o.OutputFile + "' from its name: give -t TYPE");
}

std::int32_t TOptions::MarginModules() const {
  // A margin of 0 is a value given and is kept; negative means that none was, and the symbol's own
  // quiet zone applies.
  if (Picture.Margin >= 0) return Picture.Margin;
  return QuietZoneModules();
}

TOutputType TOptions::OutputType() const {
  // The order is the rule: -t wins over the file's name, no file means rows of text, and the
  // name's extension comes after both.
  if (Type) return *Type;
  if (OutputFile.empty()) return TOutputType::Txt;
  // A name without a type of its own ("-", /dev/stdout, a FIFO) gets PNG,
  // as qrencode gives it.
  return OutputTypeFromFileName(OutputFile).value_or(TOutputType::Png);
}

namespace {

// A value attached to a short option runs to the end of the word, as getopt
// takes it: "-s6m2" is -s with "6m2". A refused one says so.
void ApplyValue(const TOptionRow& row, TOptions& o, const std::string& spelled,
                const std::string& value, const std::string& word) {
  try {
    row.Apply(o, spelled, value);
  } catch (const TUsageError& error) {
    // An empty word means the value did not come from a bundled word, so there is nothing to
    // explain and the error goes on unchanged.
    if (word.empty()) throw;
    throw TUsageError(std::string(error.what()) + "; in '" + word + "' the value of " + spelled +
                      " is the rest of the word: give each option on its own");
  }
}

}  // namespace

// Takes the arguments without the program's name, as main passes them. Words are applied from left
// to right, so where an option is repeated the later value replaces the earlier one, except for
// the text, which may be given once. The steps after the loop must keep their order: they settle
// the level and the batch file that CheckCombination judges.
TOptions ParseOptions(int argc, const char* const* argv) {
  TOptions o;
  bool optionsEnded = false;
  std::int32_t positional = 0;
  // A lone "-" is not an option but the name of standard input, and an empty word is none either.
  const auto isOption = [](const char* word) { return word[0] == '-' && word[1] != '\0'; };
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    // Words shorter than two characters cannot be options, so "-" and an empty argument are both
    // taken as TEXT here.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      if (o.HasText || ++positional > 1)
        throw TUsageError("more than one TEXT given: '" + arg + "'");
      o.Text = arg;
      // An empty TEXT is still a text given; this flag, not the length, decides whether input is
      // read from elsewhere.
      o.HasText = true;
      continue;
    }
    if (arg == "--") {
      // From here on each word is a text, which is how one that starts with "-" can be encoded:
      // "-- -5".
      optionsEnded = true;
      continue;
    }
    if (arg[1] != '-') {
      // Short options bundled as getopt bundles them: flags one after
      // another ("-Mv3", "-8c"); an option with a value takes the rest of
      // the word ("-v3"), or the next argument at the word's end.
      for (std::size_t at = 1; at < arg.size(); ++at) {
        // The single letter as an option of its own, so that messages name "-s" and not the whole
        // bundle.
        const std::string spelled = std::string("-") + arg[at];
        const TOptionRow* row = FindShort(arg[at]);
        if (row == nullptr)
          throw TUsageError("unknown option '" + spelled + "'" +
                            (arg.size() > 2 ? " in '" + arg + "'" : std::string()));
        // A flag uses up one letter and the loop goes on in the same word: in "-Mv3" the M is
        // applied first, then v takes "3".
        if (row->Value == nullptr) {
          row->Apply(o, spelled, std::string());
          continue;
        }
        // The rest of the word is the value, and the word is passed along so that a refusal can
        // explain where the value came from.
        if (at + 1 < arg.size()) {
          ApplyValue(*row, o, spelled, arg.substr(at + 1), arg);
        } else {
          if (i + 1 >= argc) throw TUsageError("option '" + spelled + "' needs a value");
          // The next argument is taken whatever it looks like, so "-o -" works. Moving i here
          // keeps the outer loop from reading it again as a word of its own.
          row->Apply(o, spelled, argv[++i]);
        }
        // The value has used up the word or the next argument, so no letters are left to read.
        break;
      }
      continue;
    }
    std::string name = arg.substr(2);
    std::string value;
    bool hasValue = false;
    // The first "=" separates name and value, so a value may contain more of them: "--data=a=b"
    // gives the text "a=b".
    const std::size_t equals = name.find('=');
    if (equals != std::string::npos) {
      value = name.substr(equals + 1);
      name.resize(equals);
      // Kept apart from the value, because "--caption-upper=" gives an empty value, which is not
      // the same as giving none.
      hasValue = true;
    }
    const TOptionRow* row = FindLong(name);
    const std::string spelled = "--" + name;
    if (row == nullptr) throw TUsageError("unknown option '" + arg + "'");
    // The name of the row as found, whichever spelling was typed. The tests below use it even
    // after row may have been changed.
    const std::string own = row->Long;
    // "--version" with a number is the symbol's version, as it was before
    // -v took that place, and as segno has it.
    std::int32_t number = 0;
    // The next argument is only tried here and read again by ReadVersion. The limits are wide so
    // that "--version 99" is refused as a symbol's version instead of printing the program's
    // version.
    if (own == "version" &&
        (hasValue || (i + 1 < argc && ReadInteger(argv[i + 1], -2147483647, 2147483647, number))))
      row = FindLong("symversion");
    if (row->Value == nullptr) {
      // Reached by "--micro=1", say. For "--version=5" the row has been switched by now to one
      // that takes a value.
      if (hasValue) throw TUsageError("option '" + spelled + "' takes no value");
    } else if (!hasValue) {
      // zint's --batch is a flag: its lines come from -r FILE or standard input.
      if (own == "batch" && (i + 1 >= argc || isOption(argv[i + 1]))) {
        // The empty value sets Batch and leaves BatchFile empty, which is settled after the loop
        // when -r has been seen as well.
        row->Apply(o, spelled, std::string());
        continue;
      }
      if (i + 1 >= argc) throw TUsageError("option '" + spelled + "' needs a value");
      value = argv[++i];
    }
    row->Apply(o, spelled, value);
  }
  // Help and version need no complete request, so the combination is not checked. The words
  // themselves have been: an unknown option beside --help is still an error.
  if (o.Help || o.ShowVersion) return o;
  // Tested here, as CheckCombination would judge the same version number by the rules of both
  // kinds.
  if (o.MicroQR && o.RMQR) throw TUsageError("give either -M (Micro QR) or -R (rMQR), not both");
  // Catches a plain number with -M, as in "-M -v 7"; the M spelling is limited when it is read.
  if (o.MicroQR && o.Version > MaxVersion(true))
    throw TUsageError("invalid version " + std::to_string(o.Version) +
                      " with -M (expected M1 to M" + std::to_string(MaxVersion(true)) + ")");
  // M1 has one level; without -l it is the one.
  if (o.MicroQR && o.Version == 1 && !o.LevelGiven) o.Level = QrEccLevelL;
  // --batch without FILE reads -r FILE, or standard input.
  if (o.Batch && o.BatchFile.empty()) {
    // The -r file becomes the batch's own and InputFile is emptied, because CheckCombination
    // refuses a batch that has an input file beside it.
    o.BatchFile = o.InputFile.empty() ? "-" : o.InputFile;
    o.InputFile.clear();
  }
  CheckCombination(o);
  // Standard input is filled in after the checks, so that it is not taken for an -r that the user
  // gave.
  if (!o.HasText && o.InputFile.empty() && o.BatchFile.empty()) o.InputFile = "-";
  return o;
}

std::string UsageText() {
  std::string text =
      "Usage: liveqr [options] [TEXT]\n"
      "   or: liveqr KIND [fields] [options]   (liveqr KIND --help: its fields)\n"
      "Writes the QR Code, Micro QR or rMQR symbol of TEXT, or of the bytes of -r\n"
      "FILE (neither: standard input), as rows of 0 and 1 on standard output, as text\n"
      "for a terminal, or as a picture with -o FILE.\n";
  // The options appear in the order of the table, so moving a row moves its help, and a heading
  // covers the rows up to the next one.
  for (const TOptionRow& row : kOptions) {
    if (row.Long == nullptr) {
      text += std::string("\n") + row.Help + "\n";
    } else {
      text += HelpLines(row);
    }
  }
  // The kinds of payload describe themselves, so this text needs no change when one is added.
  text += "\nPayloads made from their fields, checked (KIND, first):\n" + ContentKindsText();
  text +=
      "\n"
      "Where liveqr differs from qrencode: -v is the exact version, the level\n"
      "defaults to M, -i is --info, and without -o the output is TXT rows.\n"
      "\n"
      "Exit status: 0 written; 1 a text or file that cannot be written (nothing is\n"
      "left behind); 2 a command line that cannot be run. --batch exits 1 when any\n"
      "line failed, after writing every other line.\n"
      "\n"
      "Examples:\n"
      "  A link for print, 0.5 mm modules at 300 dpi:\n"
      "    liveqr -o link.png -s 6 -d 300 https://example.org/menu\n"
      "  Wi-Fi login, escaped and checked:\n"
      "    liveqr wifi --ssid Home --password 'secret passphrase' -o wifi.png\n"
      "  A vCard in UTF-8, said so by ECI 26:\n"
      "    liveqr -o card.svg --eci 26 -r card.vcf\n"
      "  SVG for a web page, pasted into the HTML:\n"
      "    liveqr -t SVG --inline -o - https://example.org\n"
      "  GS1 data with bracketed application identifiers:\n"
      "    liveqr -o gs1.png --fnc1 gs1 --gs1-input classic \\\n"
      "      '(01)09501101530003(17)250101(10)ABC123'\n"
      "  Micro QR for a small label:\n"
      "    liveqr -M -o label.png -s 8 12345\n"
      "  rMQR, 7 modules high, for the edge of a label or a cable:\n"
      "    liveqr -R --rmqr-height 7 -o edge.png -s 6 'LOT 2027-0042'\n"
      "  In the terminal:\n"
      "    liveqr -t UTF8 hello        (liveqr -t UTF8i on a light background)\n"
      "  Ten thousand tickets, one line each: the text, a tab, the file:\n"
      "    liveqr --batch tickets.tsv -s 4\n";
  return text;
}

}  // namespace cli
}  // namespace liveqr
