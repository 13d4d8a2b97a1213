#include "qr/message.h"

#include <string_view>

#include "qr/bit_string.h"
#include "qr/qr_errors.h"
#include "qr/segment.h"

namespace liveqr {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// With FNC1 in the second position the text starts with its application
// indicator: two digits give their value, one letter its code + 100.
// Returns the indicator and the characters it takes, or -1.
std::int32_t ApplicationIndicator(const std::string& text, std::size_t& length) {
  // "01" gives 1 and takes two characters; "a" gives 97 + 100 = 197 and takes one. A lone digit
  // fits neither form and ends in -1, with length left as it was.
  if (text.size() >= 2 && IsDigit(text[0]) && IsDigit(text[1])) {
    length = 2;
    return (text[0] - '0') * 10 + (text[1] - '0');
  }
  if (!text.empty() && IsLetter(text[0])) {
    length = 1;
    return static_cast<unsigned char>(text[0]) + 100;
  }
  return -1;
}

[[noreturn]] void RaiseCharOutOfSet(TQRCode& code, const std::string& text, std::size_t pos) {
  TQRErrorRecord record;
  record.Code = qeCharOutOfSet;
  record.Idx = static_cast<std::int32_t>(pos);
  // Positions are 1-based here, hence the step back by one. A position outside the text reports a
  // zero character.
  record.ErrorChar = pos >= 1 && pos <= text.size() ? text[pos - 1] : '\0';
  RaiseQRErrorRecord(code, record);
}

}  // namespace

std::string ECIHeader(const TQRCode& code, std::int32_t value) {
  if (code.MicroQR || value < 0 || value > 999999) return "";
  // rMQR's mode indicators are a bit shorter: 111 for ECI.
  std::string bits = code.RMQR ? "111" : "0111";
  if (value <= 127) {
    bits += '0';
    AppendBits(bits, value, 7);
  } else if (value <= 16383) {
    bits += "10";
    AppendBits(bits, value, 14);
  } else {
    bits += "110";
    AppendBits(bits, value, 21);
  }
  return bits;
}

std::string StructuredAppendHeader(const TQRCode& code, std::int32_t index, std::int32_t count,
                                   std::int32_t parity) {
  if (code.MicroQR || code.RMQR || count < 2 || count > 16 || index < 1 || index > count) return "";
  std::string bits = "0011";
  AppendBits(bits, (index - 1) * 16 + (count - 1), 8);
  AppendBits(bits, parity % 256, 8);
  return bits;
}

TMessageHeader BuildMessageHeader(TQRCode& code, const std::string& text) {
  TMessageHeader header;
  std::int32_t indicator = -1;
  if (FNC1Active(code) && code.FNC1Type == fnc1SecondPosition) {
    indicator = ApplicationIndicator(text, header.TextStart);
    if (indicator < 0) {
      TQRErrorRecord record;
      record.Code = qeGS1;
      record.Idx = 1;
      record.ErrorChar = text.empty() ? '\0' : text[0];
      RaiseQRErrorRecord(code, record);
    }
  }
  if (code.MicroQR) return header;
  const TQRInput* input = code.Input;
  if (input != nullptr && input->SegmentCount > 1) {
    // rMQR has no structured append.
    if (code.RMQR) RaiseQRError(code, qeNoStructuredAppend, input->SegmentCount);
    header.Leading +=
        StructuredAppendHeader(code, input->SegmentIndex, input->SegmentCount, input->Parity);
  }
  if (code.FNC1Type == fnc1FirstPosition || code.FNC1Type == fnc1GS1) {
    header.Leading += code.RMQR ? "101" : "0101";
  } else if (code.FNC1Type == fnc1SecondPosition) {
    header.Leading += code.RMQR ? "110" : "1001";
    AppendBits(header.Leading, indicator, 8);
  }
  if (input != nullptr && input->ECI != 3) header.ECI = ECIHeader(code, input->ECI);
  return header;
}

TMessagePlan PlanMessage(TQRCode& code, const std::string& text) {
  TMessagePlan plan;
  const bool fnc1 = FNC1Active(code);
  const TMessageHeader header = BuildMessageHeader(code, text);
  plan.TextStart = header.TextStart;
  const std::string_view segmentText = std::string_view(text).substr(plan.TextStart);
  if (code.Mode == QrAutomatic) {
    // The detected mode replaces QrAutomatic in the object. Planning another text with the same
    // object would therefore treat that mode as fixed, so a caller that wants detection again
    // needs a fresh copy.
    code.Mode = DetectMode(segmentText, fnc1);
  } else {
    std::int32_t pos = code.Mode == QrKanji ? FindNonKanji(segmentText)
                                            : FindOutOfMode(segmentText, code.Mode, fnc1);
    // A position of 0 means that no character was refused. Otherwise it counts from 1 within the
    // segment, and adding TextStart turns it into a position in the whole text: 3 after a
    // two-digit indicator is reported as 5.
    if (pos > 0) RaiseCharOutOfSet(code, text, plan.TextStart + static_cast<std::size_t>(pos));
  }
  plan.Header = header.Leading;
  plan.Header += header.ECI;
  plan.CharCount = SegmentCharCount(segmentText, code.Mode, fnc1);
  plan.DataBits = SegmentDataBits(segmentText, code.Mode, fnc1);
  return plan;
}

bool CheckVersionHasMode(TQRCode& code, const std::string& text, const TMessagePlan& plan) {
  if (code.RMQR || VersionHasMode(code.Mode, code.MicroQR, code.Version)) return true;
  const bool automatic = code.Input == nullptr || code.Input->Version <= 0;
  if (automatic) return false;
  // The first character beyond the highest mode of this version; where every
  // character would fit a lower mode, the requested mode itself is missing.
  TQrMode highest = QrNumeric;
  while (highest < QrKanji &&
         VersionHasMode(static_cast<TQrMode>(highest + 1), true, code.Version)) {
    highest = static_cast<TQrMode>(highest + 1);
  }
  const std::string_view segmentText = std::string_view(text).substr(plan.TextStart);
  std::int32_t pos = FindOutOfMode(segmentText, highest, FNC1Active(code));
  if (pos == 0) pos = 1;
  RaiseCharOutOfSet(code, text, plan.TextStart + static_cast<std::size_t>(pos));
}

std::size_t MessageLength(const TQRCode& code, const TMessagePlan& plan) {
  // rMQR tested first keeps the other kinds' calls as they were (measured
  // by qr_symbol_bench, BM_LiveQR_EncodeSymbol_Micro).
  const std::size_t indicators =
      code.RMQR
          ? RMQRModeIndicator(code.Mode).size() +
                static_cast<std::size_t>(RMQRCountIndicatorBits(code.Mode, code.Version))
          : ModeIndicator(code.Mode, code.MicroQR, code.Version).size() +
                static_cast<std::size_t>(CountIndicatorBits(code.Mode, code.MicroQR, code.Version));
  const std::size_t segment = indicators + plan.DataBits;
  return segment == 0 ? 0 : plan.Header.size() + segment;
}

TMessageSize MessageSize(const TQRCode& code, const TMessagePlan& plan) {
  TMessageSize size;
  size.Bits = MessageLength(code, plan);
  size.Mode = code.Mode;
  size.Characters = plan.CharCount;
  // The unsigned subtraction cannot wrap: Bits includes DataBits, and a length of 0 occurs when
  // DataBits is 0 as well.
  size.OverheadBits = size.Bits - plan.DataBits;
  return size;
}

void AppendMessage(const TQRCode& code, const TMessagePlan& plan, const std::string& text,
                   std::string& bits) {
  if (MessageLength(code, plan) == 0) return;
  bits += plan.Header;
  bits += ModeIndicator(code.Mode, code.Kind());
  AppendBits(bits, plan.CharCount, CountIndicatorBits(code.Mode, code.Kind()));
  // Fast path: the data is compacted straight into the message, where a
  // plan holding it would cost a string of its own and a copy. Measured by
  // qr_symbol_bench, BM_LiveQR_EncodeSymbol_Micro and BM_LiveQR_EncodeSymbol.
  AppendSegmentData(std::string_view(text).substr(plan.TextStart), code.Mode, FNC1Active(code),
                    bits);
}

}  // namespace liveqr
