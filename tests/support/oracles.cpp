/*
 * Gives each oracle a program path fixed when the tests were compiled and a display name for
 * messages. LIVEQR_SKIP_WITHOUT uses both: an empty path skips the test and the name goes into the
 * message. Each function is a switch over the enum, so a new oracle needs a case in both.
 */
#include "support/oracles.h"

namespace liveqr::test {

// The paths come from the build's configuration (tests/CMakeLists.txt).
const std::string& OracleProgram(TOracle oracle) {
  // Static, because the function returns references that must outlive the call.
  static const std::string kOffice = LIVEQR_ORACLE_OFFICE;
  static const std::string kLibwmf = LIVEQR_ORACLE_LIBWMF;
  static const std::string kSegno = LIVEQR_ORACLE_SEGNO;
  static const std::string kZXing = LIVEQR_ORACLE_ZXINGREADER;
  static const std::string kZbarimg = LIVEQR_ORACLE_ZBARIMG;
  static const std::string kRsvg = LIVEQR_ORACLE_RSVG;
  static const std::string kPoppler = LIVEQR_ORACLE_PDFTOPPM;
  switch (oracle) {
    case TOracle::Office:
      return kOffice;
    case TOracle::Libwmf:
      return kLibwmf;
    case TOracle::ZXing:
      return kZXing;
    case TOracle::Zbarimg:
      return kZbarimg;
    case TOracle::Rsvg:
      return kRsvg;
    case TOracle::Poppler:
      return kPoppler;
    // Segno leaves the switch for the return at the end, so that no path runs off the function.
    case TOracle::Segno:
      break;
  }
  return kSegno;
}

const char* OracleName(TOracle oracle) {
  switch (oracle) {
    case TOracle::Office:
      return "LibreOffice (soffice)";
    case TOracle::Libwmf:
      return "libwmf (wmf2gd)";
    case TOracle::ZXing:
      return "ZXing (ZXingReader)";
    case TOracle::Zbarimg:
      return "zbar (zbarimg)";
    case TOracle::Rsvg:
      return "librsvg (rsvg-convert)";
    case TOracle::Poppler:
      return "poppler (pdftoppm)";
    case TOracle::Segno:
      break;
  }
  return "segno (python3 with segno)";
}

}  // namespace liveqr::test
