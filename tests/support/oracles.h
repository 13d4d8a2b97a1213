// The independent programs the tests compare with, as the build found them
// when it was configured. A plain build may lack some; tests that need a
// missing one skip with a message, and scripts/test requires them all.
#pragma once

#include <string>

namespace liveqr::test {

enum class TOracle {
  Office,   // LibreOffice's soffice: renders metafiles and SVG documents
  Libwmf,   // libwmf's wmf2gd: renders Windows metafiles
  Segno,    // a Python with segno: QR Code and Micro QR symbols
  ZXing,    // ZXing's ZXingReader: reads QR Code and Micro QR from image files
  Zbarimg,  // zbar's zbarimg: reads QR Code from image files and standard input
  Rsvg,     // librsvg's rsvg-convert: renders SVG files
  Poppler,  // poppler's pdftoppm: renders PDF files
};

// The program's path, or "" when the build did not find it.
const std::string& OracleProgram(TOracle oracle);
// The oracle's name, for messages.
const char* OracleName(TOracle oracle);

}  // namespace liveqr::test

// Skips the current test when the oracle is missing.
#define LIVEQR_SKIP_WITHOUT(oracle)                  \
  if (::liveqr::test::OracleProgram(oracle).empty()) \
  GTEST_SKIP() << ::liveqr::test::OracleName(oracle) \
               << " was not found when the build was configured"
