#include "qr/build_matrix.h"

#include <cassert>

#include "qr/format_info.h"
#include "qr/function_patterns.h"
#include "qr/mask.h"
#include "qr/placement.h"

namespace liveqr {
namespace {

// A mask of 8 or more read as unsigned, every negative one included, asks for
// automatic selection. So does a fixed mask that Micro QR does not have (0, 2,
// 3 or 5): its format information could not name it.
bool SelectsMaskAutomatically(const TQRCode& code) {
  if (static_cast<std::uint32_t>(code.Mask) >= 8) return true;
  return code.MicroQR && !IsMicroQRMask(code.Mask);
}

}  // namespace

void BuildMatrix(TQRCode& code, TMatrix& matrix) {
  const std::int32_t size = SymbolSize(code);
  assert(size > 0);
  code.SymbolWidth = size;
  code.SymbolHeight = size;
  matrix.SetSize(size, size);

  PlaceFinderPatterns(code, matrix);
  PlaceTimingPatterns(code, matrix);
  PlaceAlignmentPatterns(code, matrix);
  PlaceFormatAndVersion(code, matrix, false);
  PlaceData(code, matrix);
  if (SelectsMaskAutomatically(code)) code.Mask = SelectMask(code, matrix);
  ApplyMask(code, matrix, code.Mask);
  PlaceFormatAndVersion(code, matrix, true);
}

}  // namespace liveqr
