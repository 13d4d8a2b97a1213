// zxing-cpp as the reader of written pictures.
#include "export/read_back/symbol_reader.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <ZXing/ZXVersion.h>

#include <cmath>

namespace liveqr {
namespace {

#define LIVEQR_TEXT(x) #x
#define LIVEQR_NUMBER(x) LIVEQR_TEXT(x)

// The first ECI of the reader's ECI-protocol bytes: "]Q2" and the data, each
// ECI as a backslash and six digits, a backslash of the data doubled.
std::int32_t FirstEci(const ZXing::ByteArray& bytes) {
  for (std::size_t i = 3; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != '\\') continue;
    if (bytes[i + 1] == '\\') {
      ++i;
      continue;
    }
    if (i + 7 > bytes.size()) return -1;
    std::int32_t eci = 0;
    for (std::size_t d = i + 1; d < i + 7; ++d) {
      if (bytes[d] < '0' || bytes[d] > '9') return -1;
      eci = eci * 10 + (bytes[d] - '0');
    }
    return eci;
  }
  return -1;
}

double Distance(const ZXing::PointI& a, const ZXing::PointI& b) {
  return std::hypot(double(a.x - b.x), double(a.y - b.y));
}

}  // namespace

bool HaveSymbolReader() {
  return true;
}

const char* SymbolReaderName() {
  return "zxing-cpp " LIVEQR_NUMBER(ZXING_VERSION_MAJOR) "." LIVEQR_NUMBER(
      ZXING_VERSION_MINOR) "." LIVEQR_NUMBER(ZXING_VERSION_PATCH);
}

TSymbolReading ReadSymbol(const TGreyPixels& image, bool microQR) {
  ZXing::DecodeHints hints;
  hints.setFormats(microQR ? ZXing::BarcodeFormat::MicroQRCode : ZXing::BarcodeFormat::QRCode);
  const ZXing::ImageView view(image.Pixels.data(), image.Width, image.Height,
                              ZXing::ImageFormat::Lum);
  // A picture of the symbol alone first, as the module pictures are; then a
  // search of the whole picture, which finds it between captions too.
  // The pure reading wants the finder patterns where an upright symbol has
  // them: a turned symbol is read in each quarter turn.
  hints.setIsPure(true);
  ZXing::Result result = ZXing::ReadBarcode(view, hints);
  for (int turn = 90; turn < 360 && !result.isValid(); turn += 90)
    result = ZXing::ReadBarcode(view.rotated(turn), hints);
  if (!result.isValid()) {
    hints.setIsPure(false);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    result = ZXing::ReadBarcode(view, hints);
  }
  TSymbolReading reading;
  if (!result.isValid()) {
    reading.Why = result.error() ? result.error().msg() : "no symbol found";
    if (reading.Why.empty()) reading.Why = "no symbol found";
    return reading;
  }
  reading.Found = true;
  reading.Text = result.text();
  reading.Bytes.assign(result.bytes().begin(), result.bytes().end());
  const std::string level = result.ecLevel();
  reading.Level = level.size() == 1 ? level[0] : '?';
  reading.Eci = result.hasECI() ? FirstEci(result.bytesECI()) : -1;
  const ZXing::Position& corners = result.position();
  reading.SidePixels = (Distance(corners.topLeft(), corners.topRight()) +
                        Distance(corners.topLeft(), corners.bottomLeft())) /
                       2;
  return reading;
}

}  // namespace liveqr
