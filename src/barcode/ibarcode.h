// The barcode property interface. The barcode component and the barcode
// control both offer it, so the settings editor reaches the component behind
// either object the same way. Every accessor does what the property of the
// same name does on the object that offers the interface; writing a settings
// object copies its settings into the owned one.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/symbology_info.h"
#include "platform/base/colour.h"

namespace liveqr {

class TBarcodeCaption;
class TBarcodeComponent;
class TBarcodeError;
class TBarcodeOptions;
class THorzLines;
class TParams;
class TQuietZone;

// The interface identifier, as the framework's interface queries use it.
constexpr const char* IID_IBarcode = "{E063906E-70C0-47F1-A4F9-EE9E756E761F}";

class IBarcode {
 public:
  virtual std::string GetAbout() const = 0;
  // The component itself, or the control's inner component.
  virtual TBarcodeComponent* GetBarcodeComponent() = 0;

  virtual TBarcodeOptions GetOptions() const = 0;
  virtual void SetOptions(TBarcodeOptions value) = 0;
  virtual TColor GetBackgroundColor() const = 0;
  virtual void SetBackgroundColor(TColor value) = 0;
  virtual std::int32_t GetAngle() const = 0;
  virtual void SetAngle(std::int32_t value) = 0;
  virtual const std::string& GetBarCode() const = 0;
  virtual void SetBarCode(const std::string& value) = 0;
  virtual TBarcodeSymbology GetBarcodeSymbology() const = 0;
  virtual void SetBarcodeSymbology(TBarcodeSymbology value) = 0;
  virtual TColor GetLinesColor() const = 0;
  virtual void SetLinesColor(TColor value) = 0;
  virtual TQuietZone& GetQuietZone() = 0;
  virtual void SetQuietZone(const TQuietZone& value) = 0;
  virtual THorzLines& GetHorzLines() = 0;
  virtual void SetHorzLines(const THorzLines& value) = 0;
  virtual TParams& GetParams() = 0;
  virtual void SetParams(const TParams& value) = 0;
  virtual TBarcodeCaption& GetCaptionUpper() = 0;
  virtual void SetCaptionUpper(const TBarcodeCaption& value) = 0;
  virtual TBarcodeCaption& GetCaptionBottom() = 0;
  virtual void SetCaptionBottom(const TBarcodeCaption& value) = 0;
  virtual TBarcodeCaption& GetCaptionHuman() = 0;
  virtual void SetCaptionHuman(const TBarcodeCaption& value) = 0;
  virtual TBarcodeError& GetErrorInfo() = 0;
  virtual void SetErrorInfo(const TBarcodeError& value) = 0;

 protected:
  // Objects offering the interface are owned and freed through their own
  // class, never through the interface.
  ~IBarcode() = default;
};

}  // namespace liveqr
