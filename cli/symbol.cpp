#include "cli/symbol.h"

namespace liveqr {
namespace cli {

void EncodeSymbol(const TOptions& options, const std::string& text, TBarcodeComponent& component) {
  component.SetBarcodeSymbology(bcQRCode);
  TParams& params = component.GetParams();
  TQRParams& qr = params.GetQRCode();
  // Micro QR first: the version and mask setters check against it.
  qr.SetMicroQR(options.MicroQR);
  qr.SetVersion(options.Version);
  qr.SetEccLevel(options.Level);
  qr.SetMode(options.Mode);
  qr.SetMask(options.Mask);
  qr.SetChecksum(options.Parity);
  params.SetECI(options.ECI);
  params.SetSegmentCount(options.AppendCount);
  params.SetSegmentIndex(options.AppendIndex);
  params.GetGS1().SetFNC1Type(options.FNC1);
  params.GetGS1().SetFNC1InputType(options.GS1Input);
  component.SetBarCode(text);
  component.Encode(text);
}

std::string UsedSettingsText(const TBarcodeComponent& component) {
  static const char* const kLevels[] = {"L", "M", "Q", "H"};
  static const char* const kModes[] = {"auto", "numeric", "alphanumeric", "byte", "kanji"};
  const TQRParams& qr = component.GetParams().GetQRCode();
  return std::string("version ") + (qr.GetUsedMicroQR() ? "M" : "") +
         std::to_string(qr.GetUsedVersion()) + ", level " + kLevels[qr.GetUsedECCLevel() & 3] +
         ", mode " + kModes[qr.GetUsedMode() <= QrKanji ? qr.GetUsedMode() : 0] + ", mask " +
         std::to_string(qr.GetUsedMask());
}

}  // namespace cli
}  // namespace liveqr
