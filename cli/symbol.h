// From the command line's settings and text to a finished symbol, through the
// same barcode component and QR Code driver the plug-in paints with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "barcode/component.h"
#include "cli/errors.h"
#include "cli/options.h"

namespace liveqr {
namespace cli {

// Configures the component for QR Code with the options and encodes text into
// its matrix. Raises TDataError, decided by the encoder's error codes: the
// capacity with its numbers and a way out when the text does not fit, the
// character when a Kanji text is not Shift JIS, the component's message for
// everything else.
void EncodeWithOptions(const TOptions& options, const std::string& text,
                       TBarcodeComponent& component);

// What the last encoding used, e.g. "version 2, level M, mode byte, mask 0" or
// "version M3, level L, mode numeric, mask 2" (Micro QR masks numbered 0 to 3)
// or "version R13x77, level M, mode byte" (rMQR has one mask).
std::string UsedSettingsText(const TBarcodeComponent& component);

// The texts of a structured-append sequence (-S) of the options' version:
// the fewest symbols that hold the text, each in its own segments as the
// options ask; a text that one symbol holds without the header stays whole.
struct TSequence {
  std::vector<std::string> Texts;
  std::int32_t Parity = 0;  // of the whole text as encoded
  // The texts are converted by the GS1 settings already: encode them with
  // --gs1-input separators.
  bool Converted = false;
};

// Raises TDataError when even 16 symbols cannot hold the text, and with
// the reason the text cannot be encoded at all.
TSequence SplitForStructuredAppend(const TOptions& options, const std::string& text);

}  // namespace cli
}  // namespace liveqr
