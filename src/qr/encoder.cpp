/*
 * Runs one encoding from start to finish: the settings are copied into a local encoder object, the
 * text gets its GS1 conversion, the data is encoded and the matrix is built. The component's
 * matrix and used settings are touched only once EncodeData has succeeded.
 */
#include "qr/encoder.h"

#include "barcode/component.h"
#include "qr/build_matrix.h"
#include "qr/capacity.h"
#include "qr/gs1.h"
#include "qr/qr_code.h"

namespace liveqr {

std::int32_t EncodeQRCode(TBarcodeComponent& component) {
  if (component.GetBarCode().empty()) return 1;
  TParams& params = component.GetParams();
  TQRParams& qr = params.GetQRCode();

  TQRCode code;
  code.Params = &params;
  code.Version = qr.GetVersion();
  code.Mode = qr.GetMode();
  code.MicroQR = qr.GetMicroQR();
  code.Mask = qr.GetMask();
  code.EccLevel = qr.GetEccLevel();
  code.UsedMicroQR = qr.GetMicroQR();
  code.FNC1Type = params.GetGS1().GetFNC1Type();

  const std::string text = PrepareGS1Text(component);
  if (EncodeData(code, text)) {
    qr.FUsedVersion = code.Version;
    qr.FUsedECCLevel = code.EccLevel;
    qr.FUsedMicroQR = code.UsedMicroQR;
    qr.FUsedMode = code.Mode;
    BuildMatrix(code, component.GetMatrix());
    // Read only after BuildMatrix, which replaces a mask that asks for automatic selection with
    // the one it chose; earlier, this would report the requested value.
    qr.FUsedMask = code.Mask;
  }
  return 1;
}

std::string PrepareGS1Text(TBarcodeComponent& component) {
  const TGS1& gs1 = component.GetParams().GetGS1();
  TErrRecord record;
  std::string text =
      ConvertGS1Text(component.GetBarCode(), gs1.GetFNC1Type(), gs1.GetFNC1InputType(), record);
  if (record.Code != erOK) component.RaiseErrorRecord(record);
  return text;
}

}  // namespace liveqr
