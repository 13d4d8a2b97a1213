// The barcode component encoding a random text with random settings and
// painting it into a bitmap: nothing but the component's own errors may come
// out, a symbol that encodes is a square of a size the standard allows, and
// a repaint from the kept encoding gives what a new component of the same
// settings paints, error display and message included.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "barcode/component.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/random_component.h"
#include "platform/exceptions.h"
#include "platform/gdi/bitmap.h"

using namespace liveqr;

namespace {

bool IsSymbolSide(std::int32_t side, bool micro) {
  if (micro) return side >= 11 && side <= 17 && side % 2 == 1;
  return side >= 21 && side <= 177 && (side - 17) % 4 == 0;
}

struct TPainted {
  std::vector<std::uint8_t> Pixels;
  std::string Message;  // of what the paint raised
};

TPainted Paint(TBarcodeComponent& component, const TRect& rect) {
  TPainted painted;
  TBitmap bitmap(320, 320);
  try {
    component.PaintBarcode(bitmap.GetCanvas(), rect);
  } catch (const Exception& error) {
    painted.Message = error.what();
  }
  painted.Pixels = bitmap.GetPixels().Bytes;
  return painted;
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
  const TPainted first = Paint(component, rect);
  const TPainted again = Paint(component, rect);
  LIVEQR_FUZZ_CHECK(again.Pixels == first.Pixels && again.Message == first.Message);
  fuzz::TFuzzInput same(data, size);
  const TRect freshRect = fuzz::RandomRect(same, 300);
  TBarcodeComponent fresh;
  fuzz::ConfigureComponent(same, fresh);
  const TPainted painted = Paint(fresh, freshRect);
  LIVEQR_FUZZ_CHECK(painted.Pixels == first.Pixels && painted.Message == first.Message);
  return 0;
}
