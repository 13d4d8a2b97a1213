// A barcode component set up from fuzzer input: symbology QR Code, then
// every setting that changes what is encoded or painted.
#pragma once

#include "barcode/component.h"
#include "fuzz/fuzz_input.h"

namespace liveqr::fuzz {

// Sets the QR settings (level, mode, Micro QR, version, mask), ECI,
// structured append, FNC1 and the GS1 input, angle, flips and the other
// options, colours, quiet zone, captions and error mode, then the text.
void ConfigureComponent(TFuzzInput& in, TBarcodeComponent& component);

// A layout rectangle of up to max pixels a side, sometimes inverted or empty.
TRect RandomRect(TFuzzInput& in, std::int32_t max);

}  // namespace liveqr::fuzz
