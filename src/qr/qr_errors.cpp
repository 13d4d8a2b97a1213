#include "qr/qr_errors.h"

#include "barcode/component.h"
#include "barcode/errors.h"
#include "barcode/params.h"

namespace liveqr {

namespace {

TBarcodeComponent* ComponentOf(const TQRCode& code) {
  return code.Params != nullptr ? code.Params->GetBarcodeComponent() : nullptr;
}

}  // namespace

void RaiseQRErrorRecord(TQRCode& code, const TErrRecord& record) {
  code.ErrorRecord = record;
  if (TBarcodeComponent* component = ComponentOf(code)) component->RaiseErrorRecord(record);
  TBarcodeError(nullptr).SetErrorRecord(record);
}

void RaiseQRError(TQRCode& code, TBarcodeErrorCode error, std::int32_t idx) {
  if (TBarcodeComponent* component = ComponentOf(code)) component->RaiseError(error, idx, "", 0);
  TBarcodeError(nullptr).SetError(error, idx, "", 0);
}

}  // namespace liveqr
