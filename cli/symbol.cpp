#include "cli/symbol.h"

#include <algorithm>
#include <cctype>

#include "barcode/errors.h"
#include "barcode/qr_driver.h"
#include "qr/capacity.h"
#include "qr/segment.h"
#include "qr/sjis.h"
#include "qr/structured_append.h"
#include "qr/symbol.h"
#include "qr/utf8.h"

namespace liveqr {
namespace cli {
namespace {

// Micro QR's mask references 0 to 3 are the QR Code patterns 1, 4, 6 and 7.
constexpr std::int32_t kMicroMasks[] = {1, 4, 6, 7};

// The option check keeps a Micro QR mask within 0 to 3.
std::int32_t ComponentMask(const TOptions& options) {
  if (!options.MicroQR || options.Mask < 0) return options.Mask;
  return kMicroMasks[options.Mask];
}

bool IsAlphanumeric(unsigned char c) {
  return std::isdigit(c) || (c >= 'A' && c <= 'Z') ||
         std::string(" $%*+-./:").find(static_cast<char>(c)) != std::string::npos;
}

// A Kanji-mode text: pairs of bytes in the two Shift JIS ranges that the
// mode carries. Raises with the first character that is not.
void CheckKanji(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const auto first = static_cast<unsigned char>(text[i]);
    const bool whole = i + 1 < text.size();
    const unsigned code = whole ? first << 8 | static_cast<unsigned char>(text[i + 1]) : first;
    if (whole && ((code >= 0x8140 && code <= 0x9FFC) || (code >= 0xE040 && code <= 0xEBBF)))
      continue;
    char bytes[16];
    std::snprintf(bytes, sizeof bytes, whole ? "0x%02X 0x%02X" : "0x%02X", first,
                  whole ? static_cast<unsigned char>(text[i + 1]) : 0u);
    throw TDataError("Kanji mode needs Shift JIS: character " + std::to_string(i / 2 + 1) +
                     " (bytes " + bytes +
                     ") is not a Shift JIS Kanji character; leave out -k for this text");
  }
}

// Whether every character of a UTF-8 text is one Kanji mode holds.
bool AllKanji(const std::string& text) {
  for (std::size_t pos = 0, length = 0; pos < text.size(); pos += length) {
    if (KanjiValueOf(DecodeUtf8(text, pos, length)) < 0) return false;
  }
  return true;
}

// The mode the encoder takes for the whole text (with optimal segments, the
// one that holds every character).
TQrMode ModeOf(const TOptions& options, const std::string& text) {
  if (options.Mode != QrAutomatic) return options.Mode;
  if (options.Segments == TSegmentation::Optimal && !IsAscii(text) && IsValidUtf8(text) &&
      AllKanji(text))
    return QrKanji;
  const auto all = [&](auto test) { return std::all_of(text.begin(), text.end(), test); };
  if (all([](unsigned char c) { return std::isdigit(c) != 0; })) return QrNumeric;
  if (all([](unsigned char c) { return IsAlphanumeric(c); })) return QrAlphanumeric;
  return QrBytes;
}

// How many characters of a mode fit into bits.
std::int64_t UnitsIn(TQrMode mode, std::int64_t bits) {
  if (bits <= 0) return 0;
  switch (mode) {
    case QrNumeric:
      return bits / 10 * 3 + (bits % 10 >= 7 ? 2 : bits % 10 >= 4 ? 1 : 0);
    case QrAlphanumeric:
      return bits / 11 * 2 + (bits % 11 >= 6 ? 1 : 0);
    case QrKanji:
      return bits / 13;
    default:
      return bits / 8;
  }
}

std::string VersionName(const TOptions& options, std::int32_t version) {
  static const char kLevels[] = "LMQH";
  return std::string("version ") + (options.MicroQR ? "M" : "") + std::to_string(version) + "-" +
         kLevels[options.Level & 3];
}

// "; try a, b or c", or nothing without a way out.
std::string WaysOut(const std::vector<std::string>& ways) {
  std::string text;
  for (std::size_t i = 0; i < ways.size(); ++i)
    text += (i == 0 ? "; try " : i + 1 == ways.size() ? " or " : ", ") + ways[i];
  return text;
}

// The text as the options have it encoded: upper case with --ignorecase.
std::string TextToEncode(const TOptions& options, const std::string& given) {
  std::string text = given;
  if (options.IgnoreCase)
    for (char& c : text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (options.Mode == QrKanji) CheckKanji(text);
  return text;
}

// Sets the component up for QR Code with the options and the text.
void Configure(const TOptions& options, const std::string& text, TBarcodeComponent& component) {
  component.SetBarcodeSymbology(bcQRCode);
  TParams& params = component.GetParams();
  TQRParams& qr = params.GetQRCode();
  // Micro QR first: the version and mask setters check against it.
  qr.SetMicroQR(options.MicroQR);
  qr.SetVersion(options.Version);
  qr.SetEccLevel(options.Level);
  qr.SetMode(options.Mode);
  qr.SetMask(ComponentMask(options));
  qr.SetChecksum(options.Parity);
  // Optimal segments read the text as UTF-8 when it is; other bytes stay
  // as they are, without an ECI of their own.
  TSegmentOptions segments;
  if (options.Segments == TSegmentation::Optimal) {
    segments = kOptimalUtf8;
    if (!IsValidUtf8(text)) segments.Encoding = TTextEncoding::Bytes;
  }
  qr.SetSegmentOptions(segments);
  params.SetECI(options.ECI);
  params.SetSegmentCount(options.AppendCount);
  params.SetSegmentIndex(options.AppendIndex);
  params.GetGS1().SetFNC1Type(options.FNC1);
  params.GetGS1().SetFNC1InputType(options.GS1Input);
  component.SetBarCode(text);
}

// "the text needs 3014 bytes; version 40-M holds 2331; try -l L or -S -v 40": the
// shortest stream of the text for the largest version asked for, in its
// mode's characters when it is one segment, in bits when it mixes modes.
std::string CapacityMessage(const TOptions& options, const std::string& text) {
  const std::int32_t top = MaxVersion(options.MicroQR);
  std::int32_t version = options.Version > 0 ? options.Version : top;
  // An automatic Micro QR version tops out at the largest that has the level.
  while (options.Version == 0 && version > 1 &&
         DataCodewords(version, options.MicroQR, options.Level) == 0)
    --version;
  // A Micro QR version without the mode holds none of the text.
  const TQrMode mode = ModeOf(options, text);
  if (options.MicroQR && options.Version > 0 && !VersionHasMode(mode, true, options.Version)) {
    static const char* const kModes[] = {"", "numeric", "alphanumeric", "byte", "Kanji"};
    return "the text needs " + std::string(kModes[mode]) + " mode, which version M" +
           std::to_string(options.Version) + " does not have; try a larger -v or leaving out -M";
  }
  TBarcodeComponent component;
  Configure(options, text, component);
  TMessageMeasure measure;
  try {
    measure = MeasureMessage(QRInputOf(component), version);
  } catch (const QRException&) {
  }
  const TMessageSize& size = measure.Message;
  std::string needs, holds;
  if (size.Bits == TMessageSize{}.Bits) {
    return "the text does not fit " + VersionName(options, version);
  } else if (size.Mode != QrAutomatic) {
    static const char* const kUnits[] = {"", "digit", "character", "byte", "Kanji character"};
    const std::int64_t room = static_cast<std::int64_t>(measure.CapacityBits) -
                              static_cast<std::int64_t>(size.OverheadBits);
    needs = std::to_string(size.Characters) + " " + kUnits[size.Mode] +
            (size.Characters == 1 ? "" : "s");
    holds = std::to_string(UnitsIn(size.Mode, room));
  } else {
    needs = std::to_string(size.Bits) + " bits";
    holds = std::to_string(measure.CapacityBits);
  }
  std::string message = "the text needs " + needs + "; " + VersionName(options, version) +
                        (measure.CapacityBits == 0 ? " does not exist" : " holds " + holds);
  std::vector<std::string> ways;
  if (options.Version > 0 && options.Version < top) ways.push_back("a larger -v");
  if (options.Level != QrEccLevelL) ways.push_back("-l L");
  if (options.MicroQR) ways.push_back("leaving out -M");
  // -S splits over symbols of one version: an automatic one is named. A batch
  // line cannot be split.
  if (!options.MicroQR && !options.Structured && options.AppendCount == 1 &&
      options.BatchFile.empty())
    ways.push_back(options.Version > 0 ? "-S" : "-S -v " + std::to_string(version));
  return message + WaysOut(ways);
}

bool IsCapacityError(const std::string& message) {
  return message == "Max. QR code capacity exceded." ||
         message.rfind("Max.codeword capacity", 0) == 0;
}

}  // namespace

void EncodeSymbol(const TOptions& options, const std::string& given, TBarcodeComponent& component) {
  const std::string text = TextToEncode(options, given);
  try {
    Configure(options, text, component);
    component.Encode(text);
  } catch (const BarcodeException& error) {
    if (IsCapacityError(error.what())) throw TDataError(CapacityMessage(options, text));
    throw TDataError(error.what());
  }
}

std::string UsedSettingsText(const TBarcodeComponent& component) {
  static const char* const kLevels[] = {"L", "M", "Q", "H"};
  // An automatic mode left standing after the encoding is a mix of modes.
  static const char* const kModes[] = {"mixed", "numeric", "alphanumeric", "byte", "kanji"};
  const TQRParams& qr = component.GetParams().GetQRCode();
  std::int32_t mask = qr.GetUsedMask();
  if (qr.GetUsedMicroQR())
    mask = static_cast<std::int32_t>(
        std::find(std::begin(kMicroMasks), std::end(kMicroMasks), mask) - std::begin(kMicroMasks));
  return std::string("version ") + (qr.GetUsedMicroQR() ? "M" : "") +
         std::to_string(qr.GetUsedVersion()) + ", level " + kLevels[qr.GetUsedECCLevel() & 3] +
         ", mode " + kModes[qr.GetUsedMode() <= QrKanji ? qr.GetUsedMode() : 0] + ", mask " +
         std::to_string(mask);
}

TSequence SplitForStructuredAppend(const TOptions& options, const std::string& given) {
  const std::string text = TextToEncode(options, given);
  TBarcodeComponent component;
  TQRInput input;
  try {
    Configure(options, text, component);
    input = QRInputOf(component);
    // A text that one symbol holds without the header needs no sequence.
    TBarcodeComponent whole;
    Configure(options, text, whole);
    try {
      whole.Encode(text);
      return {{given}, 0, false};
    } catch (const BarcodeException&) {
    }
    TSequence sequence;
    sequence.Texts = SplitTextForSymbols(input);
    sequence.Parity = StructuredAppendParity(PrepareGS1Text(input));
    sequence.Converted = true;
    return sequence;
  } catch (const QRException& error) {
    const TQRErrorRecord& record = error.Record();
    const std::string version = VersionName(options, options.Version);
    if (record.Code == qeTooManySymbols) {
      std::vector<std::string> ways;
      if (options.Version < MaxVersion(false)) ways.push_back("a larger -v");
      if (options.Level != QrEccLevelL) ways.push_back("-l L");
      throw TDataError("the text needs " + std::to_string(record.Idx) + " symbols of " + version +
                       "; a sequence has at most 16" + WaysOut(ways));
    }
    if (record.Code == qeOutOfMaxCapacity)
      throw TDataError("a single character of the text does not fit " + version +
                       " with a structured-append header; try a larger -v");
    try {
      RaiseQRError(component, record);
    } catch (const BarcodeException& converted) {
      throw TDataError(converted.what());
    }
  } catch (const BarcodeException& error) {
    throw TDataError(error.what());
  }
}

}  // namespace cli
}  // namespace liveqr
