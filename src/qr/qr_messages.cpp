/*
 * Turns an error record into its message: codes whose template has placeholders go through Fill,
 * the others return a fixed text or append the record's number themselves.
 */
#include "qr/qr_messages.h"

#include <cstdint>
#include <string>

namespace liveqr {

namespace {

// pattern with its %d placeholders replaced by the numbers in order and its
// %s by text.
std::string Fill(const char* pattern, std::int32_t first, std::int32_t second,
                 const std::string& text = {}) {
  // The first %d takes first and any later one second: the length template with 2 and 30 ends in
  // "between 2 and 30".
  std::string result;
  int numbers = 0;
  for (const char* p = pattern; *p != '\0'; ++p) {
    if (p[0] == '%' && p[1] == 'd') {
      result += std::to_string(numbers++ == 0 ? first : second);
      ++p;
    } else if (p[0] == '%' && p[1] == 's') {
      // Inserted text is not scanned again, so an offending character of % stays as it is.
      result += text;
      ++p;
    } else {
      result += *p;
    }
  }
  return result;
}

}  // namespace

std::string QRErrorMessage(const TQRErrorRecord& record) {
  switch (record.Code) {
    case qeOK:
      return "O.K";
    case qeCharOutOfSet:
      return Fill(kCharOutOfSetText, record.Idx, 0, std::string(1, record.ErrorChar));
    case qeOutOfMaxCapacity:
      // This template has a single %d, so the 0 is never used.
      return Fill(kOutOfMaxCapacityText, record.Idx, 0);
    case qeNoVersionFits:
      return kNoVersionFitsText;
    case qeNoGenerator:
      return kNoGeneratorText + std::to_string(record.Idx);
    case qeGS1:
      return kGS1Text;
    case qeGS1_AI_MustBeInteger:
      return kGS1AIMustBeIntegerText;
    case qeGS1_AI_NotFound:
      return kGS1AINotFoundText;
    case qeGS1_BadValueLength:
      return Fill(kGS1BadValueLengthText, record.Par1, record.Par2);
    case qeGS1_ValueMustBeInteger:
      return kGS1ValueMustBeIntegerText;
    case qeAppendNeedsVersion:
      return "Structured append needs a fixed QR Code version from 1 to 40";
    case qeTooManySymbols:
      return "The text needs " + std::to_string(record.Idx) +
             " symbols; structured append holds at most 16";
    case qeNoStructuredAppend:
      return "rMQR has no structured append";
  }
  // Reached only by a value outside the enumeration, since every enumerator returns above.
  return "Unspecified error, no code generated";
}

}  // namespace liveqr
