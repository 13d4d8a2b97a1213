// Symbol construction: from a finished encoding (the encoder object with its
// final bit string) to the complete module matrix.
#pragma once

#include "qr/matrix.h"
#include "qr/qr_code.h"

namespace liveqr {

// Sizes the matrix and lays, in this order, the finder, timing and alignment
// patterns, the reserved format and version areas with the dark module, the
// bit string, the mask and the final format and version information. A Mask of
// 0 to 7 (for Micro QR 1, 4, 6 or 7) is applied as given; any other is chosen
// by SelectMask. rMQR always takes its one mask, 4. Afterwards code.Mask holds the mask used and
// SymbolWidth and SymbolHeight the symbol's size. Called only after a successful encoding, so the
// version is valid. What depends on the version alone (function patterns, reserved areas, the order
// of the data cells) is worked out the first time a version is built and kept for the life of the
// process.
void BuildMatrix(TQRCode& code, TMatrix& matrix);

}  // namespace liveqr
