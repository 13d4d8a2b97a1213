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

// What the component's last encoding of text with the options used and
// wrote, e.g. "version 2, level M, mode byte, mask 0, ECI 26, bytes in UTF-8,
// segments byte 14" or "version M3, level L, mode mixed, mask 2, no ECI,
// bytes in ISO-8859-1, segments byte 3 + numeric 12" (Micro QR masks
// numbered 0 to 3), "version R13x77, level M, mode byte, no ECI, ..." (rMQR
// has one mask): the fields of the library's Used().
std::string UsedSettingsText(const TOptions& options, const std::string& text,
                             const TBarcodeComponent& component);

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
