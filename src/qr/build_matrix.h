// Symbol construction: from a finished encoding (the encoder object with its
// final bit string) to the complete module matrix.
#pragma once

#include "qr/matrix.h"
#include "qr/qr_code.h"

namespace liveqr {

// Sizes the matrix and lays function patterns, data, mask, format and version
// information. Afterwards code.Mask holds the mask used and SymbolWidth /
// SymbolHeight the symbol's size. Called only after a successful encoding.
void BuildMatrix(TQRCode& code, TMatrix& matrix);

}  // namespace liveqr
