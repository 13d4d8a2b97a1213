// The QR settings of a barcode component: what the user asks for (level, mode,
// Micro QR, version, mask, structured-append parity) and, after each
// successful encoding, what was actually used.
#pragma once

#include <cstdint>
#include <string>

#include "qr/qr_input.h"
#include "qr/qr_types.h"

namespace liveqr {

class TBarcodeComponent;
void EncodeQRCodeRecord(TBarcodeComponent& component, const std::string& text);

class TQRParams {
 public:
  // owner may be null; it is then told about no change.
  explicit TQRParams(TBarcodeComponent* owner) : FOwner(owner) {}
  TQRParams(const TQRParams&) = delete;
  TQRParams& operator=(const TQRParams&) = delete;

  // Copies the seven settings unchecked (the used values stay), then Changed
  // once.
  void Assign(const TQRParams& source);

  TQrEccLevel GetEccLevel() const { return FEccLevel; }
  void SetEccLevel(TQrEccLevel value);
  TQrMode GetMode() const { return FMode; }
  void SetMode(TQrMode value);
  bool GetMicroQR() const { return FMicroQR; }
  // Switching Micro QR on lowers a Version above 4 to 4.
  void SetMicroQR(bool value);
  // 0 = automatic; 1 to 40, or 1 to 4 with Micro QR. Other values are ignored
  // silently.
  std::int32_t GetVersion() const { return FVersion; }
  void SetVersion(std::int32_t value);
  // -1 = automatic; 0 to 7, or 1, 4, 6, 7 with Micro QR. Other values raise
  // BarcodeException "QR code bad mask value" and change nothing.
  std::int32_t GetMask() const { return FMask; }
  void SetMask(std::int32_t value);
  // Kept and copied; the encoder does not read it.
  const std::string& GetFileName() const { return FFileName; }
  void SetFileName(const std::string& value);
  // Parity data of the structured-append header.
  std::int32_t GetChecksum() const { return FChecksum; }
  void SetChecksum(std::int32_t value);

  // How the standalone encoder reads and cuts the text: not a published
  // setting, not streamed and not copied by Assign. The plug-in leaves it at
  // single-mode encoding; the command sets it.
  const TSegmentOptions& GetSegmentOptions() const { return FSegmentOptions; }
  void SetSegmentOptions(const TSegmentOptions& value);

  // Rectangular Micro QR (rMQR) and the height and width it keeps to (0 =
  // any): not published settings either, left off by the plug-in and set by
  // the command. With rMQR, Version is an rMQR version, 1 to 32.
  bool GetRMQR() const { return FRMQR; }
  std::int32_t GetRMQRHeight() const { return FRMQRHeight; }
  std::int32_t GetRMQRWidth() const { return FRMQRWidth; }
  void SetRMQR(bool value, std::int32_t height = 0, std::int32_t width = 0);

  // The settings of the last successful encoding; never reset.
  std::int32_t GetUsedVersion() const { return FUsedVersion; }
  std::int32_t GetUsedMask() const { return FUsedMask; }
  bool GetUsedMicroQR() const { return FUsedMicroQR; }
  bool GetUsedRMQR() const { return FUsedRMQR; }
  TQrMode GetUsedMode() const { return FUsedMode; }
  TQrEccLevel GetUsedECCLevel() const { return FUsedECCLevel; }

  TBarcodeComponent* GetOwner() const { return FOwner; }

 private:
  // The driver reports the used settings straight into the fields.
  friend void EncodeQRCodeRecord(TBarcodeComponent& component, const std::string& text);
  friend struct TQRParamsTestAccess;

  void Changed();

  TBarcodeComponent* FOwner;
  TQrMode FMode = QrAutomatic;
  bool FMicroQR = false;
  TQrEccLevel FEccLevel = QrEccLevelM;
  std::int32_t FVersion = 0;
  std::int32_t FMask = 0;
  std::string FFileName;
  std::int32_t FChecksum = 0;
  TSegmentOptions FSegmentOptions;
  bool FRMQR = false;
  std::int32_t FRMQRHeight = 0;
  std::int32_t FRMQRWidth = 0;
  std::int32_t FUsedVersion = 0;
  std::int32_t FUsedMask = 0;
  bool FUsedMicroQR = false;
  bool FUsedRMQR = false;
  TQrMode FUsedMode = QrAutomatic;
  TQrEccLevel FUsedECCLevel = QrEccLevelL;
};

}  // namespace liveqr
