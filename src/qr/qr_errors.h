// How the encoder reports a caller's mistake: an error record with the code
// and the numbers that explain it, raised as QRException. The encoder writes
// no message texts of its own; whoever shows the error turns the record into
// words (the barcode component through its error table).
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace liveqr {

struct TQRCode;

enum TQRErrorCode : std::uint8_t {
  qeOK,
  qeCharOutOfSet,          // Idx: 1-based position, ErrorChar: the character
  qeOutOfMaxCapacity,      // a fixed version too small; Idx: its data codewords
  qeNoVersionFits,         // no version of the symbol kind holds the text
  qeNoGenerator,           // Idx: error-correction codewords without a generator
  qeGS1,                   // Idx, ErrorChar: where the GS1 syntax breaks
  qeGS1_AI_MustBeInteger,  // Idx, ErrorChar: the "(" of the identifier
  qeGS1_AI_NotFound,       // Idx: the "(" after the identifier
  qeGS1_BadValueLength,    // Idx: the value; Par1, Par2: its length limits
  qeGS1_ValueMustBeInteger,
  qeAppendNeedsVersion,  // splitting asked of an automatic or Micro QR version; Idx: it
  qeTooManySymbols,      // a split needs more than 16 symbols; Idx: how many
  qeNoStructuredAppend,  // structured append asked of rMQR, which has none; Idx: the count
};

struct TQRErrorRecord {
  TQRErrorCode Code = qeOK;
  std::int32_t Idx = 0;   // 1-based position, or a count
  char ErrorChar = '\0';  // the offending character
  std::int32_t Par1 = 0;
  std::int32_t Par2 = 0;
  std::string Text;  // the offending value
};

// Carries the record; what() names the code only.
class QRException : public std::exception {
 public:
  explicit QRException(TQRErrorRecord record) : FRecord(std::move(record)) {}
  const TQRErrorRecord& Record() const { return FRecord; }
  const char* what() const noexcept override;

 private:
  TQRErrorRecord FRecord;
};

// The name of a code, as in the enumeration ("qeCharOutOfSet").
const char* QRErrorCodeName(TQRErrorCode code);

// Stores the record in code.ErrorRecord and raises it.
[[noreturn]] void RaiseQRErrorRecord(TQRCode& code, const TQRErrorRecord& record);

// The same for an error that has only a code and an index.
[[noreturn]] void RaiseQRError(TQRCode& code, TQRErrorCode error, std::int32_t idx);

}  // namespace liveqr
