/*
 * Stores the QR settings a user asks for and passes each effective change on to the owning
 * component. The setters compare with the stored value first, so rewriting it neither checks nor
 * notifies. Version and mask are checked against the current Micro QR flag, so that flag has to be
 * set before them.
 */
#include "barcode/qr_params.h"

#include "barcode/component.h"
#include "barcode/errors.h"
#include "barcode/settings.h"
#include "qr/version.h"

namespace liveqr {

namespace {

// -1 (automatic) or a mask the symbol kind has.
bool MaskAccepted(std::int32_t mask, bool microQR) {
  return mask == -1 || IsAllowedMask(microQR, mask);
}

}  // namespace

// Fields are written directly, since the source's Micro QR flag, version and mask belong together
// and the setters' checks would depend on the order. The rMQR flag, height and width are not
// copied.
void TQRParams::Assign(const TQRParams& source) {
  FEccLevel = source.FEccLevel;
  FMode = source.FMode;
  FMicroQR = source.FMicroQR;
  FVersion = source.FVersion;
  FMask = source.FMask;
  FFileName = source.FFileName;
  FChecksum = source.FChecksum;
  Changed();
}

void TQRParams::SetEccLevel(TQrEccLevel value) {
  if (ChangeSetting(FEccLevel, value)) Changed();
}

void TQRParams::SetMode(TQrMode value) {
  if (ChangeSetting(FMode, value)) Changed();
}

void TQRParams::SetMicroQR(bool value) {
  if (value == FMicroQR) return;
  FMicroQR = value;
  // Written to the field rather than through SetVersion, so that one Changed covers both values.
  if (FMicroQR && FVersion > MaxVersion(true)) FVersion = MaxVersion(true);
  Changed();
}

void TQRParams::SetVersion(std::int32_t value) {
  if (value == FVersion) return;
  if (value < 0 || value > MaxVersion(FMicroQR)) return;
  FVersion = value;
  Changed();
}

void TQRParams::SetMask(std::int32_t value) {
  if (value == FMask) return;
  if (!MaskAccepted(value, FMicroQR)) throw BarcodeException("QR code bad mask value");
  FMask = value;
  Changed();
}

void TQRParams::SetFileName(const std::string& value) {
  if (ChangeSetting(FFileName, value)) Changed();
}

void TQRParams::SetChecksum(std::int32_t value) {
  if (ChangeSetting(FChecksum, value)) Changed();
}

void TQRParams::SetSegmentOptions(const TSegmentOptions& value) {
  if (ChangeSetting(FSegmentOptions, value)) Changed();
}

void TQRParams::SetRMQR(bool value, std::int32_t height, std::int32_t width) {
  // The three values are compared as a set, so a new size alone also notifies, and just once.
  if (value == FRMQR && height == FRMQRHeight && width == FRMQRWidth) return;
  FRMQR = value;
  FRMQRHeight = height;
  FRMQRWidth = width;
  Changed();
}

void TQRParams::Changed() {
  if (FOwner != nullptr) FOwner->Changed();
}

}  // namespace liveqr
