// A build without zxing-cpp: nothing reads pictures back, and the raster
// files are not decoded.
#include "export/read_back/symbol_reader.h"

namespace liveqr {

bool HaveSymbolReader() {
  return false;
}

const char* SymbolReaderName() {
  return "none (built without zxing-cpp)";
}

TGreyPixels PixelsOfRasterFile(TPictureType, const std::string&) {
  throw TPictureError("this build reads no pictures back (built without zxing-cpp)");
}

TSymbolReading ReadSymbol(const TGreyPixels&, bool) {
  TSymbolReading reading;
  reading.Why = "this build has no reader (built without zxing-cpp)";
  return reading;
}

}  // namespace liveqr
