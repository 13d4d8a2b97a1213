/*
 * Stores the symbology settings and passes changes on to the owning component when there is one.
 * Setters notify only if ChangeSetting reports a change, while the Assign methods notify without
 * comparing.
 */
#include "barcode/params.h"

#include "barcode/component.h"
#include "barcode/settings.h"

namespace liveqr {

void TGS1::Assign(const TGS1& source) {
  FFNC1InputType = source.FFNC1InputType;
  FFNC1Type = source.FFNC1Type;
  Changed();
}

void TGS1::SetFNC1InputType(TFNC1InputType value) {
  if (ChangeSetting(FFNC1InputType, value)) Changed();
}

void TGS1::SetFNC1Type(TFNC1Type value) {
  if (ChangeSetting(FFNC1Type, value)) Changed();
}

void TGS1::Changed() {
  if (FBarcodeComponent != nullptr) FBarcodeComponent->Changed();
}

// The nested GS1 settings get the same component pointer, so their changes reach it directly and
// not through TParams::Changed.
TParams::TParams(TBarcodeComponent* component)
    : FBarcodeComponent(component), FGS1(component), FQRCode(component) {}

void TParams::Assign(const TParams& source) {
  FSegmentCount = source.FSegmentCount;
  FSegmentIndex = source.FSegmentIndex;
  FECI = source.FECI;
  // This call already notifies the component, before the QR settings are copied; the closing
  // Changed covers the complete set.
  FGS1.Assign(source.FGS1);
  FQRCode.Assign(source.FQRCode);
  Changed();
}

void TParams::SetSegmentCount(std::int32_t value) {
  if (ChangeSetting(FSegmentCount, value)) Changed();
}

void TParams::SetSegmentIndex(std::int32_t value) {
  if (ChangeSetting(FSegmentIndex, value)) Changed();
}

void TParams::SetECI(std::int32_t value) {
  if (ChangeSetting(FECI, value)) Changed();
}

void TParams::SetRatio(TRatio value) {
  if (ChangeSetting(FRatio, value)) Changed();
}

void TParams::SetFileID(const std::string& value) {
  if (ChangeSetting(FFileID, value)) Changed();
}

void TParams::Changed() {
  if (FBarcodeComponent != nullptr) FBarcodeComponent->Changed();
}

}  // namespace liveqr
