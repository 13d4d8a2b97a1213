#include "qr/symbol.h"

#include "qr/build_matrix.h"
#include "qr/capacity.h"
#include "qr/gs1.h"
#include "qr/qr_code.h"

namespace liveqr {

std::string PrepareGS1Text(const TQRInput& input) {
  TQRErrorRecord record;
  std::string text = ConvertGS1Text(input.Text, input.FNC1Type, input.FNC1InputType, record);
  if (record.Code != qeOK) throw QRException(record);
  return text;
}

TQRUsedSettings EncodeSymbol(const TQRInput& input, TMatrix& matrix) {
  TQRCode code = StartQRCode(input);
  EncodeData(code, PrepareGS1Text(input));
  BuildMatrix(code, matrix);
  return {code.UsedMicroQR, code.Version, code.EccLevel, code.Mode, code.Mask};
}

}  // namespace liveqr
