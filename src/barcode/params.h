// The symbology parameters of a barcode component. Each holder keeps a back
// reference to its component and tells it about every effective change.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/qr_params.h"
#include "qr/qr_types.h"

namespace liveqr {

class TBarcodeComponent;

// Wide-to-narrow ratio of some linear symbologies; QR Code does not use it.
enum TRatio : std::uint8_t { ra20, ra25, ra30 };

// How GS1 data is given in the text and which FNC1 indicator the symbol gets.
class TGS1 {
 public:
  explicit TGS1(TBarcodeComponent* component) : FBarcodeComponent(component) {}
  TGS1(const TGS1&) = delete;
  TGS1& operator=(const TGS1&) = delete;

  // Copies both settings, then notifies once.
  void Assign(const TGS1& source);

  TFNC1InputType GetFNC1InputType() const { return FFNC1InputType; }
  void SetFNC1InputType(TFNC1InputType value);
  TFNC1Type GetFNC1Type() const { return FFNC1Type; }
  void SetFNC1Type(TFNC1Type value);

 private:
  void Changed();

  TBarcodeComponent* FBarcodeComponent;
  TFNC1InputType FFNC1InputType = gs1Separators;
  TFNC1Type FFNC1Type = fnc1None;
};

class TParams {
 public:
  // component may be null; nothing is then notified.
  explicit TParams(TBarcodeComponent* component);
  TParams(const TParams&) = delete;
  TParams& operator=(const TParams&) = delete;

  // Copies SegmentCount, SegmentIndex and ECI, lets GS1 and QRCode copy their
  // counterparts, then notifies. Ratio and FileID are not copied.
  void Assign(const TParams& source);

  TBarcodeComponent* GetBarcodeComponent() const { return FBarcodeComponent; }

  // Structured append: this symbol is number SegmentIndex (1-based) of
  // SegmentCount; a count of 1 writes no header.
  std::int32_t GetSegmentCount() const { return FSegmentCount; }
  void SetSegmentCount(std::int32_t value);
  std::int32_t GetSegmentIndex() const { return FSegmentIndex; }
  void SetSegmentIndex(std::int32_t value);
  // ECI designator 0 to 999999; -1 (and 3, the default interpretation) write
  // no ECI header.
  std::int32_t GetECI() const { return FECI; }
  void SetECI(std::int32_t value);
  TRatio GetRatio() const { return FRatio; }
  void SetRatio(TRatio value);
  const std::string& GetFileID() const { return FFileID; }
  void SetFileID(const std::string& value);

  // Writing a sub-object copies the given settings into the owned one.
  TGS1& GetGS1() { return FGS1; }
  const TGS1& GetGS1() const { return FGS1; }
  void SetGS1(const TGS1& value) { FGS1.Assign(value); }
  TQRParams& GetQRCode() { return FQRCode; }
  const TQRParams& GetQRCode() const { return FQRCode; }
  void SetQRCode(const TQRParams& value) { FQRCode.Assign(value); }

 private:
  void Changed();

  TBarcodeComponent* FBarcodeComponent;
  std::int32_t FSegmentCount = 1;
  std::int32_t FSegmentIndex = 0;
  std::int32_t FECI = -1;
  TRatio FRatio = ra20;
  TGS1 FGS1;
  std::string FFileID;
  TQRParams FQRCode;
};

}  // namespace liveqr
