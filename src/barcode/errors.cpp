/*
 * Stores the last barcode error, renders it as text and raises it. SetError and SetErrorRecord
 * fill the fields and then throw through RaiseLastError, whose message GetErrorMessage builds from
 * the table row of the stored code. The exception carries the text alone; the code and its
 * parameters stay in the object until the next error or Clear, so a catcher can still read them
 * there.
 */
#include "barcode/errors.h"

#include "barcode/component.h"
#include "platform/base/text_format.h"
#include "qr/qr_messages.h"

namespace liveqr {

// Each row's Arguments must match the number, type and order of the placeholders in its template,
// because GetErrorMessage picks the values by Arguments alone. The extern declaration in the
// header gives this constexpr array external linkage.
constexpr std::array<TBarcodeErrorInfo, kBarcodeErrorCodeCount> ErrorMessages = {{
    {erOK, "O.K", eaNone},
    {erNotSupported,
     "Sorry, this feature (%s) not supported now.\r\n"
     "Please contact us on email support@liveqr.example for detail info.\r\n"
     "Thanks.",
     eaFeature},
    {erMustBe, "Char(s) at(from) position %d must be (equal or in range) %s", eaIdxChar},
    {erErrorInBarCode, "Unspecified error, no code generated", eaNone},
    {erCharOutOfSet, kCharOutOfSetText, eaIdxChar},
    {erSmallPaintBox, "Rectangle for painting is very small.", eaNone},
    {erOutOfSecurityBox, "Rectangle for secure painting is very small.", eaNone},
    {erBarcodeLengthInvalid, "Invalid length of barcode, must be in [%s].", eaChar},
    {erBarcodeLengthRange, "Invalid length of barcode, must be between %d and %d.", eaPar1Par2},
    {erFirstCharMustBeZero, "ITF14 - first char must be 0.", eaNone},
    {erCharMustBeSpace, "%d. char must be space.", eaIdx},
    {erCountCharMustBeEven, "2of5 Interleaved/ITF - count of digits must be even.", eaNone},
    {erEmptyCode, kEmptyCodeText, eaNone},
    {erBadPrefix, "Bad barcode prefix, must  be %s", eaChar},
    {erBadSuffix, "Bad barcode sufix , must  be %s", eaChar},
    {erCode16KMode, "Mode Code16K must be -1 for automatic mode selection or between 0..6", eaNone},
    {er2DBadColCount, "Bad columns count, you have %d, must be 0 or in %s .", eaIdxChar},
    {er2DBadRowCount, "Bad rows count, you have %d, must be 0 or in %s .", eaIdxChar},
    {er2DOutOfSymbolSpace,
     "Symbol data capacity is smaller than you need.\rNeed/Have codewords : (%s).", eaChar},
    {erCPCBadCode, "Error in CPC/Postbar code %s at %d position.", eaCharIdx},
    {erBarcodeValueOutOfRange, "Barcode value must be between %d and %d", eaPar1Par2},
    {erItalianPharmaBad, "Italian Pharmacode value bad.\rMust be in format ANNNNNNNN .", eaNone},
    {erNumericBarcode, "Barcode symbology is accept only digits.", eaNone},
    {erNumericRange, "Chars from position %d to %d must be digits.", eaPar1Par2},
    {erNoSymbology, "Empty barcode.", eaNone},
    {erOutOfMaxCapacity, kOutOfMaxCapacityText, eaIdx},
    {erGS1, kGS1Text, eaNone},
    {erGS1_AI_MustBeInteger, kGS1AIMustBeIntegerText, eaNone},
    {erGS1_AI_NotFound, kGS1AINotFoundText, eaNone},
    {erGS1_BadValueLength, kGS1BadValueLengthText, eaPar1Par2},
    {erGS1_ValueMustBeInteger, kGS1ValueMustBeIntegerText, eaNone},
}};

namespace {

// A row left out at the end is value-initialised, so its Code is erOK, 0, and differs from its
// index; two swapped rows fail at the first of them. Either way the build stops.
constexpr bool RowsFollowCodes() {
  for (std::size_t i = 0; i < ErrorMessages.size(); ++i) {
    if (ErrorMessages[i].Code != i) return false;
  }
  return true;
}
static_assert(RowsFollowCodes(), "the message table is indexed by the error code");

}  // namespace

// Clear is virtual, but during construction this class's own version runs, even for a derived
// object.
TBarcodeError::TBarcodeError(TBarcodeComponent* component) : FBarcodeComponent(component) {
  Clear();
}

// FMode is left alone: it is a setting, not part of the last error.
void TBarcodeError::Clear() {
  FCode = erOK;
  FIdx = -1;
  FPar1 = 1;
  FPar2 = 1;
  FErrorChar.clear();
  FHelpIndex = 0;
}

void TBarcodeError::Assign(const TBarcodeError& source) {
  SetMode(source.FMode);
}

void TBarcodeError::SetMode(TBarcodeErrorMode value) {
  FMode = value;
  if (FBarcodeComponent != nullptr) FBarcodeComponent->Changed();
}

void TBarcodeError::SetError(TBarcodeErrorCode code, std::int32_t idx, const std::string& errorChar,
                             std::int32_t helpIndex) {
  FCode = code;
  FIdx = idx;
  FErrorChar = errorChar;
  FHelpIndex = helpIndex;
  RaiseLastError();
}

void TBarcodeError::SetErrorRecord(const TErrRecord& record) {
  FCode = record.Code;
  FIdx = record.Idx;
  FErrorChar.assign(1, record.ErrorChar);
  FPar1 = record.Par1;
  FPar2 = record.Par2;
  RaiseLastError();
}

void TBarcodeError::RaiseLastError() const {
  // The text is built at the throw, so the fields must be stored before this call.
  throw BarcodeException(GetErrorMessage());
}

std::string TBarcodeError::GetErrorMessage() const {
  // The ordinal is the index: erBarcodeLengthRange is 8, and with FPar1 1 and FPar2 80 its row
  // gives "Invalid length of barcode, must be between 1 and 80."
  const TBarcodeErrorInfo& row = ErrorMessages[FCode];
  switch (row.Arguments) {
    case eaNone:
      return row.Message;
    case eaFeature: {
      std::string feature = FErrorChar;
      if (feature.empty() && FBarcodeComponent != nullptr) {
        feature = SymbologyDisplayName(FBarcodeComponent->GetBarcodeSymbology());
      }
      return Format(row.Message, {feature});
    }
    case eaIdx:
      return Format(row.Message, {FIdx});
    case eaChar:
      return Format(row.Message, {FErrorChar});
    case eaIdxChar:
      return Format(row.Message, {FIdx, FErrorChar});
    case eaCharIdx:
      // Reversed order for a template that names the character first: "X" and 3 give "Error in
      // CPC/Postbar code X at 3 position."
      return Format(row.Message, {FErrorChar, FIdx});
    case eaPar1Par2:
      return Format(row.Message, {FPar1, FPar2});
  }
  // Reached only for an Arguments value outside the enumerators, as the switch has a case for each
  // of them.
  return row.Message;
}

}  // namespace liveqr
