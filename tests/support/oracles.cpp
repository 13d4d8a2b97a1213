#include "support/oracles.h"

namespace liveqr::test {

// The paths come from the build's configuration (tests/CMakeLists.txt).
const std::string& OracleProgram(TOracle oracle) {
  static const std::string kOffice = LIVEQR_ORACLE_OFFICE;
  static const std::string kLibwmf = LIVEQR_ORACLE_LIBWMF;
  static const std::string kSegno = LIVEQR_ORACLE_SEGNO;
  switch (oracle) {
    case TOracle::Office:
      return kOffice;
    case TOracle::Libwmf:
      return kLibwmf;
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
    case TOracle::Segno:
      break;
  }
  return "segno (python3 with segno)";
}

}  // namespace liveqr::test
