#include "cli/symbol.h"

#include <liveqr/content.h>

#include "barcode/component.h"
#include "barcode/qr_driver.h"
#include "qr/capacity.h"
#include "qr/request_errors.h"
#include "qr/segment.h"
#include "qr/segment_text.h"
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

// "7", "M3" or "R13x77": a version as -v names it.
std::string VersionLabel(bool microQR, bool rmqr, std::int32_t version) {
  if (rmqr && version >= 1 && version <= kMaxRMQRVersion) {
    const TRMQRSize& size = kRMQRSizes[static_cast<std::size_t>(version - 1)];
    return "R" + std::to_string(size.Height) + "x" + std::to_string(size.Width);
  }
  return (microQR ? "M" : "") + std::to_string(version);
}

// The text as the options have it encoded: upper case with --ignorecase. A
// Kanji-mode text holds no ASCII letters, only Shift JIS pairs, whose trail
// bytes can look like them.
std::string TextToEncode(const TOptions& options, const std::string& given) {
  std::string text = given;
  if (options.IgnoreCase && options.Mode != QrKanji)
    for (char& c : text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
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

// With optimal segments a UTF-8 text goes into the set --eci or --charset
// names (qr/segment_text.h): raises with the first character it lacks.
void CheckCharset(const TOptions& options, const std::string& text) {
  const TByteCharset* set = CharsetOfECI(options.ECI);
  if (set == nullptr || options.Segments != TSegmentation::Optimal || !IsValidUtf8(text)) return;
  const std::size_t outside = FirstCharOutside(text, *set);
  if (outside == std::string::npos) return;
  std::size_t pos = 0, length = 0;
  for (std::size_t i = 0; i <= outside; ++i) {
    pos += length;
    DecodeUtf8(text, pos, length);
  }
  const std::string name = "ISO-8859-" + std::to_string(options.ECI == 1 ? 1 : options.ECI - 2);
  throw TDataError("character " + std::to_string(outside + 1) + " ('" + text.substr(pos, length) +
                   "') is not in " + name + "; give another --charset, or none");
}

// The element strings of GS1 data (--fnc1 first or gs1) against the
// identifier table of the content builders: check digits, dates, times of
// day, character sets and lengths, which the encoder's conversion of the
// text does not look at. That conversion runs first, so a text it cannot
// read keeps its refusal (a QRException). The bracketed form is read as
// given, since the conversion writes no separator after a value of its
// largest length; the other forms as converted, as the symbol holds them. A
// piece of a structured-append sequence may end inside an element: the
// whole text is checked before it is split.
void CheckGs1Elements(const TOptions& options, const TQRInput& input) {
  if ((options.FNC1 != fnc1FirstPosition && options.FNC1 != fnc1GS1) || options.AppendCount > 1)
    return;
  const std::string converted = PrepareGS1Text(input);
  const bool classic = options.GS1Input == gs1Classic;
  if (!classic && !converted.empty() && converted[0] == '(')
    throw TDataError(
        "GS1 text: character 1 ('(') does not start an application identifier; give "
        "--gs1-input classic for identifiers in parentheses");
  try {
    ParseGs1Elements(classic ? input.Text : converted);
  } catch (const ContentError& error) {
    // "GS1 (17): day 32 of ...", the identifier in front; the position in
    // a separated text counts the text as converted.
    const std::string what = error.what();
    std::string why = what.substr(what.find(": ") + 2);
    std::string where = error.Field();
    if (where == "Ai") where = "(" + error.Value() + ")";
    if (where == "Text") {
      where = "text";
      if (options.GS1Input != gs1Separators) why += " of the text with its separators converted";
    }
    throw TDataError("GS1 " + where + ": " + why);
  }
}

}  // namespace

void EncodeWithOptions(const TOptions& options, const std::string& given,
                       TBarcodeComponent& component) {
  const std::string text = TextToEncode(options, given);
  CheckCharset(options, text);
  const TQRSettings settings = SettingsOf(options);
  const TQRInput input = MakeQRInput(text, settings);
  if (const auto refused = CheckRequestText(input)) throw TDataError(refused->Message);
  try {
    CheckGs1Elements(options, input);
    ApplyQRSettings(component, settings);
    component.SetBarCode(text);
    EncodeQRCodeRecord(component, text);
  } catch (const QRException& error) {
    TAdvice advice;
    // A batch line cannot be split; a piece of a split is one already.
    advice.OfferSplit = !options.Structured && options.BatchFile.empty();
    throw TDataError(DescribeRecord(error.Record(), input, advice).Message);
  }
}

std::string UsedSettingsText(const TOptions& options, const std::string& given,
                             const TBarcodeComponent& component) {
  static const char* const kLevels[] = {"L", "M", "Q", "H"};
  // An automatic mode left standing after the encoding is a mix of modes.
  static const char* const kModes[] = {"mixed", "numeric", "alphanumeric", "byte", "kanji"};
  const TQRParams& qr = component.GetParams().GetQRCode();
  // Micro QR masks numbered 0 to 3, as the command takes them.
  const std::int32_t mask = qr.GetUsedMicroQR()
                                ? static_cast<std::int32_t>(MicroQRMaskCode(qr.GetUsedMask()))
                                : qr.GetUsedMask();
  // rMQR's one mask is no choice of the command's: it is not named.
  std::string text = "version " +
                     VersionLabel(qr.GetUsedMicroQR(), qr.GetUsedRMQR(), qr.GetUsedVersion()) +
                     ", level " + kLevels[qr.GetUsedECCLevel() & 3] + ", mode " +
                     kModes[qr.GetUsedMode() <= QrKanji ? qr.GetUsedMode() : 0] +
                     (qr.GetUsedRMQR() ? "" : ", mask " + std::to_string(mask));
  // What the data stream holds, read back from the same symbol encoded again.
  TMatrix matrix;
  TWrittenData written;
  EncodeSymbol(MakeQRInput(TextToEncode(options, given), SettingsOf(options)), matrix, &written);
  text += written.ECI >= 0 ? ", ECI " + std::to_string(written.ECI) : ", no ECI";
  if (!written.ByteCharset.empty()) text += ", bytes in " + written.ByteCharset;
  text += ", segments ";
  for (std::size_t i = 0; i < written.Segments.size(); ++i)
    text += (i == 0 ? "" : " + ") + std::string(kModes[written.Segments[i].Mode & 7]) + " " +
            std::to_string(written.Segments[i].Length);
  return text;
}

TSequence SplitForStructuredAppend(const TOptions& options, const std::string& given) {
  const std::string text = TextToEncode(options, given);
  const TQRSettings settings = SettingsOf(options);
  const TQRInput input = MakeQRInput(text, settings);
  if (const auto refused = CheckRequestText(input)) throw TDataError(refused->Message);
  try {
    CheckGs1Elements(options, input);
    // A text that one symbol holds without the header needs no sequence.
    if (!text.empty() && FitsOneSymbol(input)) return {{given}, 0, false};
    TSequence sequence;
    sequence.Texts = SplitTextForSymbols(input);
    sequence.Parity = StructuredAppendParity(PrepareGS1Text(input));
    sequence.Converted = true;
    return sequence;
  } catch (const QRException& error) {
    throw TDataError(DescribeSplitRecord(error.Record(), input).Message);
  }
}

}  // namespace cli
}  // namespace liveqr
