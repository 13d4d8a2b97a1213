// From the command line's settings and text to a finished symbol, through the
// same barcode component and QR Code driver the plug-in paints with.
#pragma once

#include <string>

#include "barcode/component.h"
#include "cli/options.h"

namespace liveqr {
namespace cli {

// Configures the component for QR Code with the options and encodes text into
// its matrix. Raises BarcodeException with the system's message when the
// settings or the text cannot be encoded.
void EncodeSymbol(const TOptions& options, const std::string& text, TBarcodeComponent& component);

// What the last encoding used, e.g. "version 2, level M, mode byte, mask 0" or
// "version M3, level L, mode numeric, mask 4".
std::string UsedSettingsText(const TBarcodeComponent& component);

}  // namespace cli
}  // namespace liveqr
