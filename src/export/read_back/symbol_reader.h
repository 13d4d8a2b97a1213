// An independent reader of QR Code and Micro QR symbols in grey pixels, for
// reading back the pictures the system writes. The build links zxing-cpp
// where it finds it (read_back/zxing); without it (read_back/no_reader) nothing is
// read and SymbolReaderName says so.
#pragma once

#include <cstdint>
#include <string>

#include "export/read_back/picture_pixels.h"

namespace liveqr {

struct TSymbolReading {
  bool Found = false;
  std::string Text;       // UTF-8: by the symbol's ECI, or the reader's guess
  std::string Bytes;      // the data bytes as the symbol holds them
  char Level = '?';       // 'L', 'M', 'Q' or 'H'
  std::int32_t Eci = -1;  // the first ECI designator; -1 none
  double SidePixels = 0;  // the symbol's side between the corners the reader found
  std::string Why;        // without Found: what the reader said
};

// Whether this build has a reader, and its name ("zxing-cpp 1.4.0").
bool HaveSymbolReader();
const char* SymbolReaderName();

// The symbol in image, a picture with nothing else in it.
TSymbolReading ReadSymbol(const TGreyPixels& image, bool microQR);

}  // namespace liveqr
