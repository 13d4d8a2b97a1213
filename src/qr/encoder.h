// The QR Code driver: from a barcode component's text and settings to its
// module matrix, with the used settings reported back into its QR settings.
#pragma once

#include <cstdint>
#include <string>

namespace liveqr {

class TBarcodeComponent;

// Encodes the component's BarCode into its Matrix and writes UsedVersion,
// UsedECCLevel, UsedMicroQR, UsedMode and UsedMask. An empty text changes
// nothing. Always returns 1; every error is raised as BarcodeException and
// leaves the matrix and the used settings as they were.
std::int32_t EncodeQRCode(TBarcodeComponent& component);

// The component's BarCode converted by its GS1 settings; a GS1 syntax error
// is raised through the component's RaiseErrorRecord.
std::string PrepareGS1Text(TBarcodeComponent& component);

}  // namespace liveqr
