// How the encoding stages report a caller's mistake: through the component's
// error information, so that its message comes from the error table.
#pragma once

#include <cstdint>

#include "barcode/error_codes.h"
#include "qr/qr_code.h"

namespace liveqr {

// Stores the record in code.ErrorRecord and raises it as BarcodeException
// through the component behind code.Params (without a component, the same
// message is raised directly).
[[noreturn]] void RaiseQRErrorRecord(TQRCode& code, const TErrRecord& record);

// The same for an error that has only a code and an index.
[[noreturn]] void RaiseQRError(TQRCode& code, TBarcodeErrorCode error, std::int32_t idx);

}  // namespace liveqr
