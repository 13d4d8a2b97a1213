#include "qr/request_errors.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "qr/capacity.h"
#include "qr/qr_messages.h"
#include "qr/segment.h"
#include "qr/sjis.h"
#include "qr/structured_append.h"
#include "qr/symbol.h"
#include "qr/utf8.h"
#include "qr/version.h"

namespace liveqr {

namespace {

const char kLevels[] = "LMQH";
const char* const kModeNames[] = {"", "numeric", "alphanumeric", "byte", "Kanji"};

std::string VersionName(bool microQR, std::int32_t version) {
  return (microQR ? "M" : "") + std::to_string(version);
}

// "version 40-M", "version M2-L".
std::string SymbolName(bool microQR, std::int32_t version, TQrEccLevel level) {
  return "version " + VersionName(microQR, version) + "-" + kLevels[level & 3];
}

// "version R13x77-M": an rMQR version by its height and width.
std::string RMQRSymbolName(std::int32_t version, TQrEccLevel level) {
  const TRMQRSize& size = kRMQRSizes[static_cast<std::size_t>(version - 1)];
  return "version R" + std::to_string(size.Height) + "x" + std::to_string(size.Width) + "-" +
         kLevels[level & 3];
}

// The largest rMQR version of the request's height and width (R17x139 for
// any), or 0 for none.
std::int32_t LargestRMQRVersion(const TQRInput& input) {
  std::int32_t largest = 0;
  for (const std::int32_t v : kRMQRVersionsByArea) {
    const TRMQRSize& size = kRMQRSizes[static_cast<std::size_t>(v - 1)];
    if ((input.RMQRHeight <= 0 || input.RMQRHeight == size.Height) &&
        (input.RMQRWidth <= 0 || input.RMQRWidth == size.Width))
      largest = v;
  }
  return largest;
}

// "'a'", or "'\x88'" for a byte outside printable ASCII.
std::string QuotedChar(char c) {
  return "'" + PrintableBytes(std::string(1, c)) + "'";
}

// "; try a, b or c", or nothing without a way out.
std::string WaysOut(const std::vector<std::string>& ways) {
  std::string text;
  for (std::size_t i = 0; i < ways.size(); ++i)
    text += (i == 0 ? "; try " : i + 1 == ways.size() ? " or " : ", ") + ways[i];
  return text;
}

// Whether one symbol of the version (0: the largest) and level holds the
// request's text.
bool Fits(TQRInput input, bool microQR, std::int32_t version, TQrEccLevel level) {
  if (version == 0) version = MaxVersion(microQR);
  input.MicroQR = microQR;
  input.Version = version;
  input.EccLevel = level;
  if (microQR && (input.ECI >= 0 || input.FNC1Type != fnc1None || input.SegmentCount > 1))
    return false;
  try {
    const TMessageMeasure measure = MeasureMessage(input, version);
    return measure.CapacityBits > 0 && measure.Message.Bits <= measure.CapacityBits;
  } catch (const QRException&) {
    return false;
  }
}

// How many symbols of the version and level a split of the text takes, or 0
// when it cannot be split so (a single character too many).
std::size_t SymbolsNeeded(TQRInput input, std::int32_t version, TQrEccLevel level) {
  input.MicroQR = false;
  input.Version = version;
  input.EccLevel = level;
  input.SegmentIndex = 0;
  input.SegmentCount = 1;
  try {
    return SplitTextForSymbols(input).size();
  } catch (const QRException& error) {
    return error.Record().Code == qeTooManySymbols ? static_cast<std::size_t>(error.Record().Idx)
                                                   : 0;
  }
}

// Whether a split into symbols of the version and level may hold bits of
// message: not when they are over twice what 16 such symbols hold, so that a
// huge text is not split again and again only to count too many symbols.
bool SplitMayHold(std::size_t bits, std::int32_t version, TQrEccLevel level) {
  const std::size_t capacity =
      static_cast<std::size_t>(DataCodewords(version, false, level)) * 8 * kMaxAppendSymbols;
  return bits <= 2 * capacity;
}

std::string SymbolCount(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " symbol" : " symbols");
}

// The highest level below the request's at which a symbol of the version
// holds the text, as "-l X", or nothing.
void AddLowerLevel(const TQRInput& input, std::int32_t version, std::vector<std::string>& ways) {
  for (int level = static_cast<int>(input.EccLevel) - 1; level >= QrEccLevelL; --level) {
    if (Fits(input, input.MicroQR, version, static_cast<TQrEccLevel>(level))) {
      ways.push_back(std::string("-l ") + kLevels[level]);
      return;
    }
  }
}

// The smallest version above the request's fixed one that holds the text
// at its level, as "-v N", or nothing.
void AddLargerVersion(const TQRInput& input, std::vector<std::string>& ways) {
  for (std::int32_t v = input.Version + 1; v <= MaxVersion(input.MicroQR); ++v) {
    if (Fits(input, input.MicroQR, v, input.EccLevel)) {
      ways.push_back("-v " + VersionName(input.MicroQR, v));
      return;
    }
  }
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
TQrMode MicroQRModeOf(const TQRInput& input) {
  if (input.Mode != QrAutomatic) return input.Mode;
  const std::string& text = input.Text;
  if (input.Segments.Segmentation == TSegmentation::Optimal &&
      input.Segments.Encoding == TTextEncoding::Utf8 && !IsAscii(text) && IsValidUtf8(text) &&
      AllKanji(text))
    return QrKanji;
  return DetectMode(text, false);
}

// A fixed Micro QR version without the mode the text needs.
std::optional<TRequestError> ModeNotInVersion(const TQRInput& input, const std::string& component) {
  if (!input.MicroQR || input.Version <= 0) return std::nullopt;
  const TQrMode mode = MicroQRModeOf(input);
  if (VersionHasMode(mode, true, input.Version)) return std::nullopt;
  std::vector<std::string> ways;
  AddLargerVersion(input, ways);
  if (Fits(input, false, 0, input.EccLevel)) ways.push_back("leaving out -M");
  return TRequestError{rcModeNotInVersion,
                       "the text needs " + std::string(kModeNames[mode]) +
                           " mode, which version M" + std::to_string(input.Version) +
                           " does not have" + WaysOut(ways),
                       component};
}

// "the text needs 3000 bytes; version 40-M holds 2331; try -S -v 40 (2
// symbols)": the shortest stream of the text for the largest version asked
// for, in its mode's characters when it is one segment, in bits when it
// mixes modes, and the ways out that hold it.
// "3000 bytes" and "2331": what the text needs and what the symbol holds, in
// the characters of the text's one mode, or in bits when it mixes modes.
std::pair<std::string, std::string> NeedsAndHolds(const TMessageMeasure& measure) {
  const TMessageSize& size = measure.Message;
  if (size.Mode == QrAutomatic)
    return {std::to_string(size.Bits) + " bits", std::to_string(measure.CapacityBits)};
  static const char* const kUnits[] = {"", "digit", "character", "byte", "Kanji character"};
  const std::int64_t room = static_cast<std::int64_t>(measure.CapacityBits) -
                            static_cast<std::int64_t>(size.OverheadBits);
  return {
      std::to_string(size.Characters) + " " + kUnits[size.Mode] + (size.Characters == 1 ? "" : "s"),
      std::to_string(SegmentCharsIn(size.Mode, room))};
}

// The same for rMQR: its levels are M and H, and beyond its largest size of
// the height or width asked lies QR Code.
TRequestError RMQRCapacityError(TRequestCause cause, const TQRInput& input,
                                const std::string& component) {
  const std::int32_t top = LargestRMQRVersion(input);
  const bool fixed = input.Version > 0;
  const std::int32_t version = fixed ? input.Version : top;
  if (version < 1) return {cause, component, component};
  TMessageMeasure measure;
  try {
    measure = MeasureMessage(input, version);
  } catch (const QRException&) {
  }
  const TMessageSize& size = measure.Message;
  const std::string symbol = RMQRSymbolName(version, input.EccLevel);
  if (size.Bits == TMessageSize{}.Bits)
    return {cause, "the text does not fit " + symbol, component};
  const auto [needs, holds] = NeedsAndHolds(measure);
  std::vector<std::string> ways;
  if (fixed && version != top) ways.push_back("a larger -v");
  if (input.EccLevel == QrEccLevelH) ways.push_back("-l M");
  if (input.RMQRHeight > 0 || input.RMQRWidth > 0)
    ways.push_back(input.RMQRHeight > 0 ? "another --rmqr-height" : "another --rmqr-width");
  ways.push_back("leaving out -R");
  return {cause, "the text needs " + needs + "; " + symbol + " holds " + holds + WaysOut(ways),
          component};
}

TRequestError CapacityError(const TQRErrorRecord& record, const TQRInput& input,
                            const TAdvice& advice, const std::string& component) {
  if (auto error = ModeNotInVersion(input, component)) return *error;
  const TRequestCause cause = static_cast<TRequestCause>(record.Code);
  if (input.RMQR) return RMQRCapacityError(cause, input, component);
  const bool micro = input.MicroQR;
  const std::int32_t top = MaxVersion(micro);
  const bool fixed = input.Version > 0;
  std::int32_t version = fixed ? input.Version : top;
  // An automatic Micro QR version tops out at the largest that has the level.
  while (!fixed && version > 1 && DataCodewords(version, micro, input.EccLevel) == 0) --version;
  TMessageMeasure measure;
  try {
    measure = MeasureMessage(input, version);
  } catch (const QRException&) {
  }
  const TMessageSize& size = measure.Message;
  const std::string symbol = SymbolName(micro, version, input.EccLevel);
  if (size.Bits == TMessageSize{}.Bits)
    return {cause, "the text does not fit " + symbol, component};
  const auto [needs, holds] = NeedsAndHolds(measure);
  std::string message = "the text needs " + needs + "; " + symbol +
                        (measure.CapacityBits == 0 ? " does not exist" : " holds " + holds);
  std::vector<std::string> ways;
  if (fixed) AddLargerVersion(input, ways);
  AddLowerLevel(input, version, ways);
  if (micro && Fits(input, false, 0, input.EccLevel)) ways.push_back("leaving out -M");
  // -S splits over symbols of one version: an automatic one is named. The
  // fewest symbols that work, at the version, at version 40, at level L.
  std::string note;
  if (!micro && advice.OfferSplit && input.SegmentCount <= 1) {
    struct TTry {
      std::int32_t Version;
      TQrEccLevel Level;
    };
    std::vector<TTry> tries = {{version, input.EccLevel}};
    if (version != top) tries.push_back({top, input.EccLevel});
    if (input.EccLevel != QrEccLevelL) tries.push_back({top, QrEccLevelL});
    bool found = false;
    for (const TTry& t : tries) {
      if (!SplitMayHold(size.Bits, t.Version, t.Level)) continue;
      const std::size_t n = SymbolsNeeded(input, t.Version, t.Level);
      if (n < 2 || n > kMaxAppendSymbols) continue;
      std::string way = "-S";
      if (!fixed || t.Version != version) way += " -v " + std::to_string(t.Version);
      if (t.Level != input.EccLevel) way += std::string(" -l ") + kLevels[t.Level];
      ways.push_back(way + " (" + SymbolCount(n) + ")");
      found = true;
      break;
    }
    if (!found && ways.empty())
      note = "; even " + std::to_string(kMaxAppendSymbols) + " symbols of " +
             SymbolName(false, top, QrEccLevelL) + " (-S) do not hold it";
  }
  return {cause, message + WaysOut(ways) + note, component};
}

// The application identifier whose value starts or lies at 1-based pos of
// a GS1 text in parentheses, with the position of its "(": "(01)", 1.
std::pair<std::string, std::size_t> IdentifierBefore(const std::string& text, std::size_t pos) {
  const std::size_t close = pos >= 2 ? text.rfind(')', pos - 2) : std::string::npos;
  if (close == std::string::npos) return {"", 0};
  const std::size_t open = text.rfind('(', close);
  if (open == std::string::npos) return {"", 0};
  return {text.substr(open, close - open + 1), open + 1};
}

TRequestError Gs1Error(const TQRErrorRecord& r, const TQRInput& input,
                       const std::string& component) {
  const auto cause = static_cast<TRequestCause>(r.Code);
  const std::string at = std::to_string(r.Idx);
  const std::string& text = input.Text;
  switch (r.Code) {
    case qeGS1:
      // Classic syntax names what follows; the indicator check, after it, nothing.
      if (input.FNC1Type == fnc1SecondPosition && r.Text.empty())
        return {cause,
                "--fnc1 second: the text must start with its application indicator, two digits "
                "or one letter, then the data; it starts \"" +
                    PrintableBytes(text.substr(0, 2)) + "\"",
                component};
      if (r.ErrorChar == '(')
        return {cause, "GS1 text: the \"(\" at character " + at + " has no \")\"", component};
      return {cause,
              "GS1 text: character " + at + " (" + QuotedChar(r.ErrorChar) +
                  ") does not start an application identifier in parentheses, as in "
                  "\"(01)09501101530003\"",
              component};
    case qeGS1_AI_MustBeInteger:
      return {cause,
              "GS1 application identifier \"(" + PrintableBytes(r.Text) + ")\" at character " + at +
                  (r.Text.empty() ? " is empty" : " is not a number"),
              component};
    case qeGS1_AI_NotFound: {
      const std::size_t open = text.rfind("(" + r.Text + ")", r.Idx > 1 ? r.Idx - 2 : 0);
      return {cause,
              "GS1 application identifier \"(" + PrintableBytes(r.Text) + ")\" at character " +
                  std::to_string(open == std::string::npos ? 0 : open + 1) +
                  " is not one GS1 defines",
              component};
    }
    case qeGS1_BadValueLength: {
      const auto [ai, where] = IdentifierBefore(text, static_cast<std::size_t>(r.Idx));
      const std::string takes = r.Par1 == r.Par2
                                    ? "exactly " + std::to_string(r.Par1)
                                    : std::to_string(r.Par1) + " to " + std::to_string(r.Par2);
      return {cause,
              "GS1 " + ai + " at character " + std::to_string(where) + ": the value \"" +
                  PrintableBytes(r.Text) + "\" has " + std::to_string(r.Text.size()) +
                  " characters; " + ai + " takes " + takes,
              component};
    }
    case qeGS1_ValueMustBeInteger: {
      const auto [ai, where] = IdentifierBefore(text, static_cast<std::size_t>(r.Idx));
      return {cause,
              "GS1 " + ai + " at character " + std::to_string(where) + ": the value \"" +
                  PrintableBytes(r.Text) + "\" must be digits; character " + at + " (" +
                  QuotedChar(r.ErrorChar) + ") is not",
              component};
    }
    default:
      return {cause, component, component};
  }
}

}  // namespace

std::string PrintableBytes(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F) {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    }
  }
  return out;
}

TRequestError DescribeRecord(const TQRErrorRecord& record, const TQRInput& input,
                             const TAdvice& advice) {
  const std::string component = QRErrorMessage(record);
  switch (record.Code) {
    case qeNoVersionFits:
    case qeOutOfMaxCapacity:
      return CapacityError(record, input, advice, component);
    case qeCharOutOfSet: {
      if (auto error = ModeNotInVersion(input, component)) return *error;
      const TQrMode mode = input.Mode;
      return {rcCharOutOfSet,
              std::string(kModeNames[mode & 7]) + " mode cannot hold character " +
                  std::to_string(record.Idx) + " (" + QuotedChar(record.ErrorChar) +
                  ") of the text; try --mode auto",
              component};
    }
    case qeNoGenerator:
      return {rcNoGenerator,
              "no Reed-Solomon generator for " + std::to_string(record.Idx) +
                  " error-correction codewords",
              component};
    case qeAppendNeedsVersion:
      return {rcAppendNeedsVersion,
              "-S splits the text over symbols of one version: give -v N (1 to 40)", component};
    case qeTooManySymbols:
      return DescribeSplitRecord(record, input);
    case qeNoStructuredAppend:
      return {rcNoStructuredAppend, component, component};
    case qeOK:
      return {rcNoVersionFits, component, component};
    default:
      return Gs1Error(record, input, component);
  }
}

TRequestError DescribeSplitRecord(const TQRErrorRecord& record, const TQRInput& input) {
  const std::string component = QRErrorMessage(record);
  const std::string symbol = SymbolName(false, input.Version, input.EccLevel);
  if (record.Code == qeTooManySymbols) {
    std::vector<std::string> ways;
    // The smallest larger version that takes at most 16 symbols: fewer
    // symbols the larger the version, so halving the range finds it.
    // The text's bits, at least: the pieces in the symbols of its version.
    const std::size_t bits =
        static_cast<std::size_t>(record.Idx - 1) *
        static_cast<std::size_t>(DataCodewords(input.Version, false, input.EccLevel)) * 8;
    std::int32_t lo = input.Version, hi = MaxVersion(false) + 1;
    if (!SplitMayHold(bits, MaxVersion(false), input.EccLevel)) lo = MaxVersion(false);
    while (hi - lo > 1) {
      const std::int32_t mid = lo + (hi - lo) / 2;
      const std::size_t n = SymbolsNeeded(input, mid, input.EccLevel);
      if (n != 0 && n <= kMaxAppendSymbols) {
        hi = mid;
      } else {
        lo = mid;
      }
    }
    if (hi <= MaxVersion(false))
      ways.push_back("-v " + std::to_string(hi) + " (" +
                     SymbolCount(SymbolsNeeded(input, hi, input.EccLevel)) + ")");
    for (int level = static_cast<int>(input.EccLevel) - 1; level >= QrEccLevelL; --level) {
      if (!SplitMayHold(bits, input.Version, static_cast<TQrEccLevel>(level))) continue;
      const std::size_t n = SymbolsNeeded(input, input.Version, static_cast<TQrEccLevel>(level));
      if (n != 0 && n <= kMaxAppendSymbols) {
        ways.push_back(std::string("-l ") + kLevels[level] + " (" + SymbolCount(n) + ")");
        break;
      }
    }
    return {rcTooManySymbols,
            "the text needs " + std::to_string(record.Idx) + " symbols of " + symbol +
                "; a sequence has at most 16" + WaysOut(ways),
            component};
  }
  if (record.Code == qeOutOfMaxCapacity)
    return {rcOutOfCapacity,
            "a single character of the text does not fit " + symbol +
                " with a structured-append header; try a larger -v",
            component};
  TAdvice advice;
  advice.OfferSplit = false;
  return DescribeRecord(record, input, advice);
}

std::optional<TRequestError> CheckRequestText(const TQRInput& input) {
  if (input.Text.empty())
    return TRequestError{rcEmptyText, "the text is empty; a symbol holds at least one character",
                         kEmptyCodeText};
  if (input.Mode != QrKanji) return std::nullopt;
  const std::int32_t at = FindNonKanji(input.Text);
  if (at == 0) return std::nullopt;
  const std::string& text = input.Text;
  const auto i = static_cast<std::size_t>(at - 1);
  const auto first = static_cast<unsigned char>(text[i]);
  const bool whole = i + 1 < text.size();
  char bytes[16];
  std::snprintf(bytes, sizeof bytes, whole ? "0x%02X 0x%02X" : "0x%02X", first,
                whole ? static_cast<unsigned char>(text[i + 1]) : 0u);
  TQRErrorRecord record;
  record.Code = qeCharOutOfSet;
  record.Idx = at;
  record.ErrorChar = text[i];
  return TRequestError{rcNotShiftJis,
                       "Kanji mode needs Shift JIS: character " + std::to_string(i / 2 + 1) +
                           " (bytes " + bytes +
                           ") is not a Shift JIS Kanji character; leave out -k for this text",
                       QRErrorMessage(record)};
}

TRequestError OutOfMemoryError(const std::string& what) {
  return {rcOutOfMemory,
          "out of memory: the system refused the memory for " +
              (what.empty() ? std::string("the request") : what),
          "Out of memory"};
}

}  // namespace liveqr
