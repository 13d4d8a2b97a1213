#include "cli/options.h"

#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "platform/exceptions.h"

namespace liveqr {
namespace cli {
namespace {

// The whole text as a decimal integer in [low, high], or nothing.
bool ReadInteger(const std::string& text, std::int32_t low, std::int32_t high,
                 std::int32_t& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

template <typename T>
T ReadChoice(const std::string& option, const std::string& value,
             std::initializer_list<std::pair<const char*, T>> choices) {
  std::string names;
  for (const auto& choice : choices) {
    if (value == choice.first) return choice.second;
    names += names.empty() ? "" : "|";
    names += choice.first;
  }
  throw TUsageError("invalid " + option + " '" + value + "' (expected " + names + ")");
}

std::int32_t ReadNumber(const std::string& option, const std::string& value, std::int32_t low,
                        std::int32_t high, const std::string& range) {
  std::int32_t number = 0;
  if (!ReadInteger(value, low, high, number))
    throw TUsageError("invalid " + option + " '" + value + "' (expected " + range + ")");
  return number;
}

// The options that take a value, by long name, with their short letters.
struct TValueOption {
  const char* Long;
  char Short;
};
constexpr TValueOption kValueOptions[] = {
    {"type", 't'}, {"level", 'l'},  {"version", 'v'},     {"mask", 'm'},         {"mode", 0},
    {"eci", 0},    {"fnc1", 0},     {"gs1-input", 0},     {"append", 0},         {"parity", 0},
    {"input", 0},  {"output", 'o'}, {"size", 's'},        {"background", 0},     {"foreground", 0},
    {"angle", 0},  {"margin", 0},   {"caption-upper", 0}, {"caption-bottom", 0},
};

const TValueOption* FindValueOption(const std::string& name, char letter) {
  for (const TValueOption& option : kValueOptions)
    if ((!name.empty() && name == option.Long) || (letter != 0 && letter == option.Short))
      return &option;
  return nullptr;
}

void Apply(TOptions& o, const std::string& name, const std::string& value) {
  const std::string option = "--" + name;
  if (name == "type") {
    // txt and utf8 are the text outputs; the image types go with -o.
    if (const auto image = ImageTypeFromName(value)) {
      o.Image.Type = image;
    } else if (value == "txt" || value == "utf8") {
      o.Type = value == "txt" ? TOutputType::Text : TOutputType::Utf8;
    } else {
      throw TUsageError("invalid " + option + " '" + value +
                        "' (expected txt|utf8|bmp|jpeg|emf|wmf|png|svg)");
    }
  } else if (IsImageOption(name)) {
    try {
      ApplyImageOption(o.Image, name, value);
    } catch (const Exception& error) {
      throw TUsageError(error.what());
    }
  } else if (name == "level") {
    o.Level = ReadChoice<TQrEccLevel>(
        option, value,
        {{"L", QrEccLevelL}, {"M", QrEccLevelM}, {"Q", QrEccLevelQ}, {"H", QrEccLevelH}});
  } else if (name == "version") {
    o.Version = ReadNumber(option, value, 0, 40, "0 to 40, or 0 to 4 with --micro");
  } else if (name == "mask") {
    o.Mask = ReadNumber(option, value, -1, 7, "-1 to 7");
  } else if (name == "mode") {
    o.Mode = ReadChoice<TQrMode>(option, value,
                                 {{"auto", QrAutomatic},
                                  {"numeric", QrNumeric},
                                  {"alphanumeric", QrAlphanumeric},
                                  {"byte", QrBytes},
                                  {"kanji", QrKanji}});
  } else if (name == "eci") {
    o.ECI = ReadNumber(option, value, 0, 999999, "0 to 999999");
  } else if (name == "fnc1") {
    o.FNC1 = ReadChoice<TFNC1Type>(option, value,
                                   {{"none", fnc1None},
                                    {"first", fnc1FirstPosition},
                                    {"second", fnc1SecondPosition},
                                    {"gs1", fnc1GS1}});
  } else if (name == "gs1-input") {
    o.GS1Input = ReadChoice<TFNC1InputType>(option, value,
                                            {{"separators", gs1Separators},
                                             {"percent", gs1Percent},
                                             {"classic", gs1Classic},
                                             {"tilde", gs1Tilde}});
  } else if (name == "append") {
    const std::size_t slash = value.find('/');
    std::int32_t index = 0, count = 0;
    if (slash == std::string::npos || !ReadInteger(value.substr(0, slash), 1, 16, index) ||
        !ReadInteger(value.substr(slash + 1), 2, 16, count) || index > count)
      throw TUsageError("invalid " + option + " '" + value +
                        "' (expected I/N with 1 <= I <= N, 2 <= N <= 16)");
    o.AppendIndex = index;
    o.AppendCount = count;
  } else if (name == "parity") {
    o.Parity = ReadNumber(option, value, 0, 255, "0 to 255");
  } else if (name == "input") {
    o.InputFile = value;
  }
}

}  // namespace

TOptions ParseOptions(int argc, const char* const* argv) {
  TOptions o;
  bool optionsEnded = false;
  std::int32_t positional = 0;
  bool versionAsked = false;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasNext = i + 1 < argc;
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      if (++positional > 1) throw TUsageError("more than one TEXT given: '" + arg + "'");
      o.Text = arg;
      o.HasText = true;
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name, value;
    bool hasValue = false;
    if (arg[1] == '-') {
      name = arg.substr(2);
      const std::size_t equals = name.find('=');
      if (equals != std::string::npos) {
        value = name.substr(equals + 1);
        name.resize(equals);
        hasValue = true;
      }
    } else {
      const char letter = arg[1];
      const TValueOption* option = FindValueOption("", letter);
      if (option != nullptr) {
        name = option->Long;
        if (arg.size() > 2) {
          value = arg.substr(2);
          hasValue = true;
        }
      } else if (arg.size() == 2 && (letter == 'M' || letter == 'i' || letter == 'h')) {
        name = letter == 'M' ? "micro" : letter == 'i' ? "info" : "help";
      } else {
        throw TUsageError("unknown option '" + arg + "'");
      }
    }

    if (IsImageFlag(name)) {
      if (hasValue) throw TUsageError("option '--" + name + "' takes no value");
      ApplyImageOption(o.Image, name, "");
      continue;
    }
    if (name == "micro" || name == "info" || name == "help") {
      if (hasValue) throw TUsageError("option '--" + name + "' takes no value");
      (name == "micro" ? o.MicroQR : name == "info" ? o.Info : o.Help) = true;
      continue;
    }
    // "--version" with a number sets the symbol's version; alone, it asks for
    // the program's.
    std::int32_t unused = 0;
    if (name == "version" && arg[1] == '-' && !hasValue &&
        !(hasNext && ReadInteger(argv[i + 1], -2147483647, 2147483647, unused))) {
      versionAsked = true;
      continue;
    }
    if (FindValueOption(name, 0) == nullptr) throw TUsageError("unknown option '" + arg + "'");
    if (!hasValue) {
      if (!hasNext) throw TUsageError("option '" + arg + "' needs a value");
      value = argv[++i];
    }
    Apply(o, name, value);
  }
  o.ShowVersion = versionAsked;
  if (o.Help || o.ShowVersion) return o;
  if (o.MicroQR && o.Version > 4)
    throw TUsageError("invalid --version '" + std::to_string(o.Version) +
                      "' (expected 0 to 4 with --micro)");
  if (o.HasText && !o.InputFile.empty())
    throw TUsageError("give either TEXT or --input FILE, not both");
  if (!o.HasText && o.InputFile.empty()) o.InputFile = "-";
  if (o.Image.Type && o.Image.FileName.empty())
    throw TUsageError("an image type for -t needs -o FILE");
  return o;
}

std::string UsageText() {
  return "Usage: liveqr [options] [TEXT]\n"
         "Writes the QR Code or Micro QR symbol of TEXT, or of the bytes of --input FILE\n"
         "('-' or neither: standard input), to standard output.\n"
         "\n"
         "  -t, --type txt|utf8          txt (default): the module matrix, one row per line,\n"
         "                               '1' dark, '0' light, no quiet zone; utf8: the\n"
         "                               symbol with a 4-module quiet zone in block\n"
         "                               characters, light modules as blocks (for\n"
         "                               terminals with a dark background)\n"
         "  -l, --level L|M|Q|H          error-correction level (default M)\n"
         "  -v, --version N              0 = smallest that fits (default); 1 to 40, or 1 to 4\n"
         "                               with --micro\n"
         "  -m, --mask N                 mask pattern, default 0; -1 = automatic; Micro QR\n"
         "                               takes 1, 4, 6, 7, and chooses one for 0\n"
         "  -M, --micro                  Micro QR (M1 to M4)\n"
         "      --mode auto|numeric|alphanumeric|byte|kanji\n"
         "                               data mode for the whole text (default auto)\n"
         "      --eci N                  ECI designator, 0 to 999999 (3 adds none)\n"
         "      --fnc1 none|first|second|gs1\n"
         "      --gs1-input separators|percent|classic|tilde\n"
         "                               how GS1 field separators are written in the text\n"
         "      --append I/N             structured append: symbol I of N (2 to 16)\n"
         "      --parity P               structured-append parity, 0 to 255\n"
         "  -i, --info                   print the version, level, mode and mask used to\n"
         "                               standard error\n"
         "      --input FILE             read the text's bytes from FILE\n"
         "  -h, --help                   this text\n"
         "      --version                the program's version (when no number follows)\n"
         "\n"
         "Image files, painted as the plug-in paints its symbols:\n" +
         ImageOptionsUsage();
}

}  // namespace cli
}  // namespace liveqr
