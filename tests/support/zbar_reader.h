// zbar, an independent reader, as the judge of the symbols we draw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/grey_image.h"

namespace liveqr::test {

enum class TReaderText {
  Decoded,   // as zbar gives it: its guess at the character set, in UTF-8
  RawBytes,  // the data bytes as they are in the symbol
};

// The texts of every QR Code symbol zbar finds in the image, placed on a
// white page with margin pixels on every side (for pictures that carry no
// quiet zone of their own). zbar does not read Micro QR.
std::vector<std::string> DecodeQR(const TGreyImage& image, std::int32_t margin = 0,
                                  TReaderText text = TReaderText::Decoded);
// The same for EAN-13 symbols, each given with its check digit.
std::vector<std::string> DecodeEan13(const TGreyImage& image, std::int32_t margin = 0);

}  // namespace liveqr::test
