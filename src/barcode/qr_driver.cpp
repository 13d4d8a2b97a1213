/*
 * Runs an encoding for a component. QRInputOf gathers the settings into a request, EncodeSymbol
 * fills the matrix from it, and the values the encoder settled on go back into the QR parameters.
 * A QRException on the way ends in RaiseQRError, which turns its record into an error of the
 * component and does not return. PrepareGS1Text shares the request and the error path but hands
 * over no matrix.
 */
#include "barcode/qr_driver.h"

#include <array>
#include <string>

#include "barcode/component.h"
#include "qr/qr_messages.h"
#include "qr/symbol.h"

namespace liveqr {

namespace {

// The error-table code of each encoder error the component stores as a
// record; erOK for those it raises otherwise.
constexpr std::array<TBarcodeErrorCode, qeGS1_ValueMustBeInteger + 1> kRecordCodes = {
    erOK,                      // qeOK
    erCharOutOfSet,            // qeCharOutOfSet
    erOutOfMaxCapacity,        // qeOutOfMaxCapacity
    erOK,                      // qeNoVersionFits
    erOK,                      // qeNoGenerator
    erGS1,                     // qeGS1
    erGS1_AI_MustBeInteger,    // qeGS1_AI_MustBeInteger
    erGS1_AI_NotFound,         // qeGS1_AI_NotFound
    erGS1_BadValueLength,      // qeGS1_BadValueLength
    erGS1_ValueMustBeInteger,  // qeGS1_ValueMustBeInteger
};

}  // namespace

TQRInput QRInputOf(const TBarcodeComponent& component) {
  const TParams& params = component.GetParams();
  const TQRParams& qr = params.GetQRCode();
  TQRInput input;
  input.Text = component.GetBarCode();
  input.MicroQR = qr.GetMicroQR();
  input.Version = qr.GetVersion();
  input.EccLevel = qr.GetEccLevel();
  input.Mode = qr.GetMode();
  input.Mask = qr.GetMask();
  input.ECI = params.GetECI();
  input.FNC1Type = params.GetGS1().GetFNC1Type();
  input.FNC1InputType = params.GetGS1().GetFNC1InputType();
  input.SegmentIndex = params.GetSegmentIndex();
  input.SegmentCount = params.GetSegmentCount();
  input.Parity = qr.GetChecksum();
  input.Segments = qr.GetSegmentOptions();
  return input;
}

void RaiseQRError(TBarcodeComponent& component, const TQRErrorRecord& record) {
  switch (record.Code) {
    case qeNoVersionFits:
    case qeNoGenerator:
    case qeAppendNeedsVersion:
    case qeTooManySymbols:
      throw BarcodeException(QRErrorMessage(record));
    case qeOutOfMaxCapacity:
      component.RaiseError(erOutOfMaxCapacity, record.Idx, "", 0);
    default:
      break;
  }
  TErrRecord converted;
  // The table ends at qeGS1_ValueMustBeInteger, so the size check keeps a higher code from reading
  // past it; such a code becomes erErrorInBarCode.
  converted.Code = record.Code < kRecordCodes.size() ? kRecordCodes[record.Code] : erErrorInBarCode;
  converted.Idx = record.Idx;
  converted.ErrorChar = record.ErrorChar;
  converted.Par1 = record.Par1;
  converted.Par2 = record.Par2;
  converted.Text = record.Text;
  component.RaiseErrorRecord(converted);
}

std::int32_t EncodeQRCode(TBarcodeComponent& component) {
  return EncodeQRCode(component, component.GetBarCode());
}

std::int32_t EncodeQRCode(TBarcodeComponent& component, const std::string& text) {
  if (text.empty()) return 1;
  TQRInput input = QRInputOf(component);
  // QRInputOf has filled in the component's BarCode. The text passed in replaces it, so a caller
  // can encode something other than the property.
  input.Text = text;
  TQRUsedSettings used;
  try {
    used = EncodeSymbol(input, component.GetMatrix());
  } catch (const QRException& error) {
    RaiseQRError(component, error.Record());
  }
  // Reached only after EncodeSymbol has returned normally, because RaiseQRError cannot come back
  // from the catch block. The fields are written directly and not through setters, so an encoding
  // does not itself report a change of settings.
  TQRParams& qr = component.GetParams().GetQRCode();
  qr.FUsedVersion = used.Version;
  qr.FUsedECCLevel = used.EccLevel;
  qr.FUsedMicroQR = used.MicroQR;
  qr.FUsedMode = used.Mode;
  qr.FUsedMask = used.Mask;
  return 1;
}

std::string PrepareGS1Text(TBarcodeComponent& component) {
  try {
    return PrepareGS1Text(QRInputOf(component));
  } catch (const QRException& error) {
    RaiseQRError(component, error.Record());
  }
}

}  // namespace liveqr
