#include "qr/build_matrix.h"

namespace liveqr {

// First stage only: the symbol's size. The patterns, data placement, masking
// and format information follow.
void BuildMatrix(TQRCode& code, TMatrix& matrix) {
  const std::int32_t size = code.MicroQR ? 2 * code.Version + 9 : 4 * code.Version + 17;
  code.SymbolWidth = size;
  code.SymbolHeight = size;
  matrix.SetSize(size, size);
}

}  // namespace liveqr
