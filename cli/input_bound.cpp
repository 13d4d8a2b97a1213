#include "cli/input_bound.h"

#include <stdexcept>

#include "qr/capacity.h"
#include "qr/segment.h"
#include "qr/version.h"

namespace liveqr {
namespace cli {
namespace {

constexpr std::size_t kLongestSequence = 16;

// A text of n characters of the mode, for the encoder to measure.
std::string Sample(TQrMode mode, std::size_t n) {
  switch (mode) {
    case QrNumeric:
      return std::string(n, '0');
    case QrAlphanumeric:
      return std::string(n, 'A');
    case QrKanji: {
      std::string text;
      for (std::size_t i = 0; i < n; ++i) text += "\x88\x9F";
      return text;
    }
    default:
      return std::string(n, 'a');
  }
}

// The most characters of the mode one symbol of version and level holds:
// the largest count whose data fits beside the mode and count indicators.
std::size_t SymbolCharacters(TQrMode mode, std::int32_t version, TQrEccLevel level) {
  const auto room = static_cast<std::int64_t>(DataCodewords(version, false, level)) * 8 -
                    static_cast<std::int64_t>(ModeIndicator(mode, false, version).size()) -
                    CountIndicatorBits(mode, false, version);
  std::size_t low = 0, high = static_cast<std::size_t>(std::max<std::int64_t>(room, 0));
  while (low < high) {
    const std::size_t middle = (low + high + 1) / 2;
    if (static_cast<std::int64_t>(SegmentDataBits(Sample(mode, middle), mode, false)) <= room) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

}  // namespace

TInputBound InputBound(const TOptions& options) {
  // One symbol of any version may be asked for instead (a larger -v is the
  // way out); -S splits over the version asked for.
  const std::int32_t version = options.Structured ? options.Version : MaxVersion(false);
  const TQrMode mode = options.Mode == QrAutomatic ? QrNumeric : options.Mode;
  const std::size_t characters = kLongestSequence * SymbolCharacters(mode, version, options.Level);
  const std::size_t bytesPerCharacter = mode == QrKanji ? 2 : 1;
  const std::size_t escapes = options.FNC1 != fnc1None && options.GS1Input != gs1Separators ? 3 : 1;
  static const char* const kUnits[] = {"", "digits", "characters", "bytes", "Kanji characters"};
  static const char kLevels[] = "LMQH";
  std::string ways;
  if (version < MaxVersion(false)) ways = "a larger -v";
  if (options.Level != QrEccLevelL) ways += ways.empty() ? "-l L" : " or -l L";
  return TInputBound{characters * bytesPerCharacter * escapes,
                     std::to_string(kLongestSequence) + " symbols of version " +
                         std::to_string(version) + "-" + kLevels[options.Level & 3] +
                         " hold at most " + std::to_string(characters) + " " + kUnits[mode] +
                         (ways.empty() ? "" : "; try " + ways)};
}

void CheckInputBound(const TOptions& options, const std::string& text) {
  const TInputBound bound = InputBound(options);
  if (text.size() > bound.Bytes)
    throw std::length_error("the text is more than " + std::to_string(bound.Bytes) + " bytes; " +
                            bound.Holds);
}

}  // namespace cli
}  // namespace liveqr
