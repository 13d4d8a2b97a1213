// ZXing, a second reader: the text of a QR Code symbol as it shows it (by the
// symbol's ECI, or its guess), and the symbol's place in a structured-append
// sequence.
#pragma once

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <string>

#include "support/grey_image.h"

namespace liveqr::test {

struct TZxingResult {
  bool Valid = false;
  std::string Text;
  std::string Bytes;  // the data bytes as they are, without ECI (Kanji as Shift JIS)
  int Index = -1;     // 0-based position in a sequence, -1 outside one
  int Count = -1;
  std::string Id;  // the sequence's parity, as text
};

inline TZxingResult ReadWithZxing(const TGreyImage& image) {
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setIsPure(true);
  const ZXing::Result r = ZXing::ReadBarcode(
      ZXing::ImageView(image.Pixels.data(), image.Width, image.Height, ZXing::ImageFormat::Lum),
      hints);
  TZxingResult result;
  result.Valid = r.isValid();
  if (!result.Valid) return result;
  result.Text = r.text();
  result.Bytes.assign(r.bytes().begin(), r.bytes().end());
  result.Index = r.sequenceIndex();
  result.Count = r.sequenceSize();
  result.Id = r.sequenceId();
  return result;
}

}  // namespace liveqr::test
