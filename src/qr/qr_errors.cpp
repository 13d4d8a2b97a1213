/*
 * Names the error codes and raises errors: the short form fills a record and hands it to the full
 * one, which throws.
 */
#include "qr/qr_errors.h"

#include <array>

#include "qr/qr_code.h"

namespace liveqr {

namespace {

// Indexed by the code's ordinal, so the order must match the enumeration, whose last enumerator
// sets the size.
constexpr std::array<const char*, qeNoStructuredAppend + 1> kCodeNames = {
    "qeOK",
    "qeCharOutOfSet",
    "qeOutOfMaxCapacity",
    "qeNoVersionFits",
    "qeNoGenerator",
    "qeGS1",
    "qeGS1_AI_MustBeInteger",
    "qeGS1_AI_NotFound",
    "qeGS1_BadValueLength",
    "qeGS1_ValueMustBeInteger",
    "qeAppendNeedsVersion",
    "qeTooManySymbols",
    "qeNoStructuredAppend",
};

}  // namespace

const char* QRErrorCodeName(TQRErrorCode code) {
  return code < kCodeNames.size() ? kCodeNames[code] : "qeUnknown";
}

const char* QRException::what() const noexcept {
  return QRErrorCodeName(FRecord.Code);
}

void RaiseQRErrorRecord(TQRCode& code, const TQRErrorRecord& record) {
  // Stored before the throw, so code still holds the record afterwards.
  code.ErrorRecord = record;
  throw QRException(record);
}

void RaiseQRError(TQRCode& code, TQRErrorCode error, std::int32_t idx) {
  TQRErrorRecord record;
  record.Code = error;
  record.Idx = idx;
  RaiseQRErrorRecord(code, record);
}

}  // namespace liveqr
