// Barcode error codes and the error record the error information stores (the
// QR driver converts the encoder's records into it). The ordinal of a code
// indexes the message table of the error information.
#pragma once

#include <cstdint>
#include <string>

namespace liveqr {

enum TBarcodeErrorCode : std::uint8_t {
  erOK,
  erNotSupported,
  erMustBe,
  erErrorInBarCode,
  erCharOutOfSet,
  erSmallPaintBox,
  erOutOfSecurityBox,
  erBarcodeLengthInvalid,
  erBarcodeLengthRange,
  erFirstCharMustBeZero,
  erCharMustBeSpace,
  erCountCharMustBeEven,
  erEmptyCode,
  erBadPrefix,
  erBadSuffix,
  erCode16KMode,
  er2DBadColCount,
  er2DBadRowCount,
  er2DOutOfSymbolSpace,
  erCPCBadCode,
  erBarcodeValueOutOfRange,
  erItalianPharmaBad,
  erNumericBarcode,
  erNumericRange,
  erNoSymbology,
  erOutOfMaxCapacity,
  erGS1,
  erGS1_AI_MustBeInteger,
  erGS1_AI_NotFound,
  erGS1_BadValueLength,
  erGS1_ValueMustBeInteger,
};

constexpr int kBarcodeErrorCodeCount = erGS1_ValueMustBeInteger + 1;  // 31

struct TErrRecord {
  TBarcodeErrorCode Code = erOK;
  std::int32_t Idx = 0;   // 1-based position, or a count
  char ErrorChar = '\0';  // the offending character
  std::int32_t Par1 = 0;
  std::int32_t Par2 = 0;
  std::string Text;  // the offending value; not read by the error information
};

}  // namespace liveqr
