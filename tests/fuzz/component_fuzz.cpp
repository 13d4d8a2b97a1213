// The barcode component encoding a random text with random settings and
// painting it into a bitmap: nothing but the component's own errors may come
// out, and a symbol that encodes is a square of a size the standard allows.
#include <cstddef>
#include <cstdint>

#include "barcode/component.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/random_component.h"
#include "platform/base/exceptions.h"
#include "platform/graphics/bitmap.h"

using namespace liveqr;

namespace {

bool IsSymbolSide(std::int32_t side, bool micro) {
  if (micro) return side >= 11 && side <= 17 && side % 2 == 1;
  return side >= 21 && side <= 177 && (side - 17) % 4 == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::TFuzzInput in(data, size);
  const TRect rect = fuzz::RandomRect(in, 300);
  TBarcodeComponent component;
  fuzz::ConfigureComponent(in, component);
  try {
    component.Encode(component.GetBarCode());
    const TMatrix& matrix = component.GetMatrix();
    LIVEQR_FUZZ_CHECK(matrix.Width == matrix.Height);
    LIVEQR_FUZZ_CHECK(IsSymbolSide(matrix.Width, component.GetParams().GetQRCode().GetMicroQR()));
  } catch (const Exception&) {
  }
  try {
    TBitmap bitmap(320, 320);
    component.PaintBarcode(bitmap.GetCanvas(), rect);
  } catch (const Exception&) {
  }
  return 0;
}
