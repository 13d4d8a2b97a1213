#include "cli/symbol.h"

#include <cstdio>

#include "barcode/component.h"
#include "barcode/errors.h"
#include "barcode/qr_driver.h"
#include "qr/capacity.h"
#include "qr/segment.h"
#include "qr/sjis.h"
#include "qr/structured_append.h"
#include "qr/symbol.h"
#include "qr/utf8.h"
#include "qr/version.h"

namespace liveqr {
namespace cli {
namespace {

// The options as the symbol's settings.
TQRSettings SettingsOf(const TOptions& options) {
  TQRSettings settings;
  settings.MicroQR = options.MicroQR;
  settings.RMQR = options.RMQR;
  settings.RMQRHeight = options.RMQRHeight;
  settings.RMQRWidth = options.RMQRWidth;
  settings.Version = options.Version;
  settings.EccLevel = options.Level;
  settings.Mode = options.Mode;
  // The command numbers Micro QR's masks 0 to 3, the encoder by the QR Code
  // patterns they are; the option check keeps a Micro QR mask within 0 to 3.
  settings.Mask = options.MicroQR && options.Mask >= 0 ? kMicroQRMasks[options.Mask] : options.Mask;
  settings.ECI = options.ECI;
  settings.FNC1Type = options.FNC1;
  settings.FNC1InputType = options.GS1Input;
  settings.SegmentIndex = options.AppendIndex;
  settings.SegmentCount = options.AppendCount;
  settings.Parity = options.Parity;
  // Optimal segments read the text as UTF-8 when it is; other bytes stay as
  // they are, without an ECI of their own.
  if (options.Segments == TSegmentation::Optimal) settings.Segments = kOptimalUtf8;
  return settings;
}

// A Kanji-mode text: pairs of bytes in the two Shift JIS ranges that the
// mode carries. Raises with the first character that is not.
void CheckKanji(const std::string& text) {
  const std::int32_t at = FindNonKanji(text);
  if (at == 0) return;
  const auto i = static_cast<std::size_t>(at - 1);
  const auto first = static_cast<unsigned char>(text[i]);
  const bool whole = i + 1 < text.size();
  char bytes[16];
  std::snprintf(bytes, sizeof bytes, whole ? "0x%02X 0x%02X" : "0x%02X", first,
                whole ? static_cast<unsigned char>(text[i + 1]) : 0u);
  throw TDataError("Kanji mode needs Shift JIS: character " + std::to_string(i / 2 + 1) +
                   " (bytes " + bytes +
                   ") is not a Shift JIS Kanji character; leave out -k for this text");
}

// Whether every character of a UTF-8 text is one Kanji mode holds.
bool AllKanji(const std::string& text) {
  for (std::size_t pos = 0, length = 0; pos < text.size(); pos += length) {
    if (KanjiValueOf(DecodeUtf8(text, pos, length)) < 0) return false;
  }
  return true;
}

// The mode the encoder takes for the whole text of a Micro QR symbol (with
// optimal segments, the one that holds every character; Micro QR has no
// FNC1).
TQrMode MicroQRModeOf(const TOptions& options, const std::string& text) {
  if (options.Mode != QrAutomatic) return options.Mode;
  if (options.Segments == TSegmentation::Optimal && !IsAscii(text) && IsValidUtf8(text) &&
      AllKanji(text))
    return QrKanji;
  return DetectMode(text, false);
}

// "7", "M3" or "R13x77": a version as -v names it.
std::string VersionLabel(bool microQR, bool rmqr, std::int32_t version) {
  if (rmqr && version >= 1 && version <= kMaxRMQRVersion) {
    const TRMQRSize& size = kRMQRSizes[static_cast<std::size_t>(version - 1)];
    return "R" + std::to_string(size.Height) + "x" + std::to_string(size.Width);
  }
  return (microQR ? "M" : "") + std::to_string(version);
}

std::string VersionName(const TOptions& options, std::int32_t version) {
  static const char kLevels[] = "LMQH";
  return "version " + VersionLabel(options.MicroQR, options.RMQR, version) + "-" +
         kLevels[options.Level & 3];
}

// The largest rMQR version of the options' height and width (R17x139 for
// any).
std::int32_t LargestRMQRVersion(const TOptions& options) {
  std::int32_t largest = 0;
  for (const std::int32_t v : kRMQRVersionsByArea) {
    const TRMQRSize& size = kRMQRSizes[static_cast<std::size_t>(v - 1)];
    if ((options.RMQRHeight <= 0 || options.RMQRHeight == size.Height) &&
        (options.RMQRWidth <= 0 || options.RMQRWidth == size.Width))
      largest = v;
  }
  return largest;
}

// "; try a, b or c", or nothing without a way out.
std::string WaysOut(const std::vector<std::string>& ways) {
  std::string text;
  for (std::size_t i = 0; i < ways.size(); ++i)
    text += (i == 0 ? "; try " : i + 1 == ways.size() ? " or " : ", ") + ways[i];
  return text;
}

// The text as the options have it encoded: upper case with --ignorecase. A
// Kanji-mode text holds no ASCII letters, only Shift JIS pairs, whose trail
// bytes can look like them.
std::string TextToEncode(const TOptions& options, const std::string& given) {
  std::string text = given;
  if (options.IgnoreCase && options.Mode != QrKanji)
    for (char& c : text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (options.Mode == QrKanji) CheckKanji(text);
  return text;
}

// "the text needs 3014 bytes; version 40-M holds 2331; try -l L or -S -v 40": the
// shortest stream of the text for the largest version asked for, in its
// mode's characters when it is one segment, in bits when it mixes modes.
std::string CapacityMessage(const TOptions& options, const std::string& text) {
  const std::int32_t top = options.RMQR ? LargestRMQRVersion(options) : MaxVersion(options.MicroQR);
  std::int32_t version = options.Version > 0 ? options.Version : top;
  // An automatic Micro QR version tops out at the largest that has the level.
  while (options.Version == 0 && version > 1 &&
         DataCodewords(version, options.MicroQR, options.Level) == 0)
    --version;
  // A Micro QR version without the mode holds none of the text.
  if (options.MicroQR && options.Version > 0) {
    const TQrMode mode = MicroQRModeOf(options, text);
    if (!VersionHasMode(mode, true, options.Version)) {
      static const char* const kModes[] = {"", "numeric", "alphanumeric", "byte", "Kanji"};
      return "the text needs " + std::string(kModes[mode]) + " mode, which version M" +
             std::to_string(options.Version) + " does not have; try a larger -v or leaving out -M";
    }
  }
  TMessageMeasure measure;
  try {
    measure = MeasureMessage(MakeQRInput(text, SettingsOf(options)), version);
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
    holds = std::to_string(SegmentCharsIn(size.Mode, room));
  } else {
    needs = std::to_string(size.Bits) + " bits";
    holds = std::to_string(measure.CapacityBits);
  }
  std::string message = "the text needs " + needs + "; " + VersionName(options, version) +
                        (measure.CapacityBits == 0 ? " does not exist" : " holds " + holds);
  std::vector<std::string> ways;
  if (options.Version > 0 && options.Version != top) ways.push_back("a larger -v");
  if (options.RMQR) {
    // rMQR's lower level is M; beyond its largest size lies QR Code.
    if (options.Level == QrEccLevelH) ways.push_back("-l M");
    if (options.RMQRHeight > 0 || options.RMQRWidth > 0)
      ways.push_back(options.RMQRHeight > 0 ? "another --rmqr-height" : "another --rmqr-width");
    ways.push_back("leaving out -R");
    return message + WaysOut(ways);
  }
  if (options.Level != QrEccLevelL) ways.push_back("-l L");
  if (options.MicroQR) ways.push_back("leaving out -M");
  // -S splits over symbols of one version: an automatic one is named. A batch
  // line cannot be split.
  if (!options.MicroQR && !options.Structured && options.AppendCount == 1 &&
      options.BatchFile.empty())
    ways.push_back(options.Version > 0 ? "-S" : "-S -v " + std::to_string(version));
  return message + WaysOut(ways);
}

// Whether one symbol holds the whole request.
bool FitsOneSymbol(const TQRInput& input) {
  TMatrix matrix;
  try {
    EncodeSymbol(input, matrix);
    return true;
  } catch (const QRException&) {
    return false;
  }
}

}  // namespace

void EncodeWithOptions(const TOptions& options, const std::string& given,
                       TBarcodeComponent& component) {
  const std::string text = TextToEncode(options, given);
  ApplyQRSettings(component, SettingsOf(options));
  component.SetBarCode(text);
  if (text.empty()) throw TDataError(ErrorMessages[erEmptyCode].Message);
  try {
    EncodeQRCodeRecord(component, text);
  } catch (const QRException& error) {
    const TQRErrorRecord& record = error.Record();
    if (record.Code == qeNoVersionFits || record.Code == qeOutOfMaxCapacity)
      throw TDataError(CapacityMessage(options, text));
    throw TDataError(QRErrorText(component, record));
  }
}

std::string UsedSettingsText(const TBarcodeComponent& component) {
  static const char* const kLevels[] = {"L", "M", "Q", "H"};
  // An automatic mode left standing after the encoding is a mix of modes.
  static const char* const kModes[] = {"mixed", "numeric", "alphanumeric", "byte", "kanji"};
  const TQRParams& qr = component.GetParams().GetQRCode();
  // Micro QR masks numbered 0 to 3, as the command takes them.
  const std::int32_t mask = qr.GetUsedMicroQR()
                                ? static_cast<std::int32_t>(MicroQRMaskCode(qr.GetUsedMask()))
                                : qr.GetUsedMask();
  // rMQR's one mask is no choice of the command's: it is not named.
  return "version " + VersionLabel(qr.GetUsedMicroQR(), qr.GetUsedRMQR(), qr.GetUsedVersion()) +
         ", level " + kLevels[qr.GetUsedECCLevel() & 3] + ", mode " +
         kModes[qr.GetUsedMode() <= QrKanji ? qr.GetUsedMode() : 0] +
         (qr.GetUsedRMQR() ? "" : ", mask " + std::to_string(mask));
}

TSequence SplitForStructuredAppend(const TOptions& options, const std::string& given) {
  const std::string text = TextToEncode(options, given);
  const TQRSettings settings = SettingsOf(options);
  const TQRInput input = MakeQRInput(text, settings);
  try {
    // A text that one symbol holds without the header needs no sequence.
    if (!text.empty() && FitsOneSymbol(input)) return {{given}, 0, false};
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
    // The component's words for the rest, as a symbol of these settings has them.
    TBarcodeComponent component;
    ApplyQRSettings(component, settings);
    component.SetBarCode(text);
    throw TDataError(QRErrorText(component, record));
  }
}

}  // namespace cli
}  // namespace liveqr
