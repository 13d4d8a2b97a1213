/*
 * Carries a component's text and settings to the QR encoder and brings the result or the error
 * back. The settings are gathered into one record and joined with the text into a request;
 * EncodeSymbol fills the component's matrix, and what it reports as used is written into the QR
 * settings. The encoder fails with a QRException, whose record RaiseQRError turns into a component
 * error. EncodeQRCode and PrepareGS1Text do that conversion themselves, while EncodeQRCodeRecord
 * lets the QRException through to its caller.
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

TQRSettings QRSettingsOf(const TBarcodeComponent& component) {
  const TParams& params = component.GetParams();
  const TQRParams& qr = params.GetQRCode();
  TQRSettings settings;
  settings.MicroQR = qr.GetMicroQR();
  settings.Version = qr.GetVersion();
  settings.EccLevel = qr.GetEccLevel();
  settings.Mode = qr.GetMode();
  settings.Mask = qr.GetMask();
  settings.ECI = params.GetECI();
  settings.FNC1Type = params.GetGS1().GetFNC1Type();
  settings.FNC1InputType = params.GetGS1().GetFNC1InputType();
  settings.SegmentIndex = params.GetSegmentIndex();
  settings.SegmentCount = params.GetSegmentCount();
  settings.Parity = qr.GetChecksum();
  settings.Segments = qr.GetSegmentOptions();
  settings.RMQR = qr.GetRMQR();
  settings.RMQRHeight = qr.GetRMQRHeight();
  settings.RMQRWidth = qr.GetRMQRWidth();
  return settings;
}

// SetVersion drops a number out of range without an error, so a Micro QR record with version 10
// leaves the version the component had, lowered to at most 4. Each setter notifies on its own, so
// one call can notify several times.
void ApplyQRSettings(TBarcodeComponent& component, const TQRSettings& settings) {
  component.SetBarcodeSymbology(bcQRCode);
  TParams& params = component.GetParams();
  TQRParams& qr = params.GetQRCode();
  qr.SetMicroQR(settings.MicroQR);
  qr.SetVersion(settings.Version);
  qr.SetEccLevel(settings.EccLevel);
  qr.SetMode(settings.Mode);
  qr.SetMask(settings.Mask);
  qr.SetChecksum(settings.Parity);
  qr.SetSegmentOptions(settings.Segments);
  qr.SetRMQR(settings.RMQR, settings.RMQRHeight, settings.RMQRWidth);
  params.SetECI(settings.ECI);
  params.SetSegmentCount(settings.SegmentCount);
  params.SetSegmentIndex(settings.SegmentIndex);
  params.GetGS1().SetFNC1Type(settings.FNC1Type);
  params.GetGS1().SetFNC1InputType(settings.FNC1InputType);
}

TQRInput QRInputOf(const TBarcodeComponent& component) {
  return MakeQRInput(component.GetBarCode(), QRSettingsOf(component));
}

void RaiseQRError(TBarcodeComponent& component, const TQRErrorRecord& record) {
  switch (record.Code) {
    case qeNoVersionFits:
    case qeNoGenerator:
    case qeAppendNeedsVersion:
    case qeTooManySymbols:
    case qeNoStructuredAppend:
      throw BarcodeException(QRErrorMessage(record));
    case qeOutOfMaxCapacity:
      // Only the index goes along; the record's character, parameters and text are left out.
      component.RaiseError(erOutOfMaxCapacity, record.Idx, "", 0);
    default:
      break;
  }
  TErrRecord converted;
  // The code itself is the index, so the table must follow the order of the encoder's codes; the
  // size test sends later codes to erErrorInBarCode. The erOK entries for qeNoVersionFits and
  // qeNoGenerator are not reached, because the switch has already thrown for them.
  converted.Code = record.Code < kRecordCodes.size() ? kRecordCodes[record.Code] : erErrorInBarCode;
  converted.Idx = record.Idx;
  converted.ErrorChar = record.ErrorChar;
  converted.Par1 = record.Par1;
  converted.Par2 = record.Par2;
  converted.Text = record.Text;
  component.RaiseErrorRecord(converted);
}

// Gets the words by raising the error and catching it, so they cannot drift from what RaiseQRError
// reports. RaiseQRError does not return, which is why nothing follows the try block.
std::string QRErrorText(TBarcodeComponent& component, const TQRErrorRecord& record) {
  try {
    RaiseQRError(component, record);
  } catch (const BarcodeException& error) {
    return error.what();
  }
}

std::int32_t EncodeQRCode(TBarcodeComponent& component) {
  return EncodeQRCode(component, component.GetBarCode());
}

std::int32_t EncodeQRCode(TBarcodeComponent& component, const std::string& text) {
  if (text.empty()) return 1;
  try {
    EncodeQRCodeRecord(component, text);
  } catch (const QRException& error) {
    RaiseQRError(component, error.Record());
  }
  return 1;
}

void EncodeQRCodeRecord(TBarcodeComponent& component, const std::string& text) {
  // The encoder runs before any used field is touched: when it throws, the writes below are
  // skipped and the fields still describe the last symbol that worked.
  const TQRUsedSettings used =
      EncodeSymbol(MakeQRInput(text, QRSettingsOf(component)), component.GetMatrix());
  TQRParams& qr = component.GetParams().GetQRCode();
  qr.FUsedVersion = used.Version;
  qr.FUsedECCLevel = used.EccLevel;
  qr.FUsedMicroQR = used.MicroQR;
  qr.FUsedRMQR = used.RMQR;
  qr.FUsedMode = used.Mode;
  qr.FUsedMask = used.Mask;
}

std::string PrepareGS1Text(TBarcodeComponent& component) {
  try {
    // The TQRInput argument selects the encoder's function of the same name, not this one.
    return PrepareGS1Text(QRInputOf(component));
  } catch (const QRException& error) {
    RaiseQRError(component, error.Record());
  }
}

}  // namespace liveqr
