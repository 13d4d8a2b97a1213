// The QR Code driver: the one place where the barcode component meets the QR
// encoder. It turns the component's text and settings into the encoder's
// request, fills the component's matrix, reports the used settings back into
// its QR settings and turns the encoder's error records into the component's
// errors.
#pragma once

#include <cstdint>
#include <string>

#include "qr/qr_errors.h"
#include "qr/qr_input.h"

namespace liveqr {

class TBarcodeComponent;

// Encodes text with the component's settings into its Matrix and writes
// UsedVersion, UsedECCLevel, UsedMicroQR, UsedRMQR, UsedMode and UsedMask. An empty text
// changes nothing. Always returns 1; every error is raised as
// BarcodeException and leaves the matrix and the used settings as they were.
std::int32_t EncodeQRCode(TBarcodeComponent& component, const std::string& text);
// The same for the component's BarCode.
std::int32_t EncodeQRCode(TBarcodeComponent& component);

// EncodeQRCode for a caller that words the encoder's errors itself (the
// command): an error is raised as the encoder's QRException, its record as the
// encoder made it. The text must not be empty.
void EncodeQRCodeRecord(TBarcodeComponent& component, const std::string& text);

// The component's BarCode converted by its GS1 settings; a GS1 syntax error
// is raised through the component's RaiseErrorRecord.
std::string PrepareGS1Text(TBarcodeComponent& component);

// The component's QR settings, GS1 settings, ECI and structured append as a
// settings record; and the component set up for QR Code with a record's
// settings (Micro QR first, as the version and mask setters check against it;
// a mask the kind lacks raises BarcodeException "QR code bad mask value").
TQRSettings QRSettingsOf(const TBarcodeComponent& component);
void ApplyQRSettings(TBarcodeComponent& component, const TQRSettings& settings);

// The encoder's request for the component's BarCode and settings.
TQRInput QRInputOf(const TBarcodeComponent& component);

// Raises an encoder error as the component reports it: through its error
// information where the error table has a message for it, otherwise as a
// BarcodeException with the encoder's own words.
[[noreturn]] void RaiseQRError(TBarcodeComponent& component, const TQRErrorRecord& record);
// The message RaiseQRError raises for the record.
std::string QRErrorText(TBarcodeComponent& component, const TQRErrorRecord& record);

}  // namespace liveqr
