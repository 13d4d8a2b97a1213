// The barcode control: a child window that shows the live symbol of its inner
// barcode component and repaints whenever a setting changes. Every write of a
// setting through the control or through its component repaints at once; a
// write of an equal value repaints nothing. A double click opens the settings
// editor unless the control has an OnDblClick handler.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "barcode/component.h"
#include "barcode/ibarcode.h"
#include "platform/ui/controls.h"

namespace liveqr {

// Message $0464, the first user message plus 100: asks the control to repaint.
constexpr std::uint32_t WM_BARCODE_REPAINT = WM_USER + 100;

class TCustomBarcode : public TCustomControl, public IBarcode {
 public:
  // Refuses an owner that already holds a "TQuickRep" (letter case aside)
  // with a message box and the silent abort. 160 x 80, or wider when the
  // default symbol needs more (MinWidth, whose encoding errors pass).
  explicit TCustomBarcode(TComponent* owner);
  ~TCustomBarcode() override;

  std::string ClassName() const override { return "TCustomBarcode"; }

  // A TCustomBarcode source: its component's settings and its font, then a
  // repaint. Other sources go to the framework's assignment.
  void Assign(const TComponent& source) override;
  // The same for any barcode control; nothing for null.
  virtual void AssignBarcode(const TCustomBarcode* source);

  // Paints the symbol into rect of canvas; a barcode error escaping the
  // component's paint goes to its error information.
  void PaintTo(TCanvas& canvas, const TRect& rect);
  // Replace everything on the clipboard by the symbol as the control shows
  // it, at the control's size: one bitmap, or one enhanced metafile recorded
  // with the screen as reference device. Raise Exception "Cannot open
  // clipboard" while another window holds it open, and the encoder's
  // BarcodeException for a symbol that cannot be encoded (whatever the error
  // display shows of it); the clipboard then keeps what it had.
  void CopyToClipboardBitmap();
  void CopyToClipboardMetafile();
  // The inner component's natural width (0 for QR Code).
  std::int32_t MinWidth();
  void GetBarcodeInfo(TBarCodeInfo& info) const;
  // With boAutoHint, the hint becomes the symbol's hint text, after extra and
  // two line breaks when extra is given.
  void UpdateHint(const std::optional<std::string>& extra = std::nullopt);
  // Repaints at once (invalidate and update).
  virtual void UpdateBarcode();

  // --- IBarcode, with the control's write rules.
  std::string GetAbout() const override;
  TBarcodeComponent* GetBarcodeComponent() override { return FBarcodeComponent.get(); }
  const TBarcodeComponent& GetComponent() const { return *FBarcodeComponent; }

  TBarcodeOptions GetOptions() const override;
  // With boAutoSize the control widens to MinWidth.
  void SetOptions(TBarcodeOptions value) override;
  TColor GetBackgroundColor() const override;
  void SetBackgroundColor(TColor value) override;
  std::int32_t GetAngle() const override;
  void SetAngle(std::int32_t value) override;
  const std::string& GetBarCode() const override;
  // A new text is written, the hint rebuilt and the control repainted (twice
  // in all: once from the component's notification, once from here).
  void SetBarCode(const std::string& value) override;
  TBarcodeSymbology GetBarcodeSymbology() const override;
  // bcCodablockF and bcCode16K are refused with "Sorry,not supported now.".
  void SetBarcodeSymbology(TBarcodeSymbology value) override;
  TColor GetLinesColor() const override;
  void SetLinesColor(TColor value) override;
  // Settings objects: the component's object copies the given settings; the
  // repaint comes through its change notification.
  TQuietZone& GetQuietZone() override;
  void SetQuietZone(const TQuietZone& value) override;
  THorzLines& GetHorzLines() override;
  void SetHorzLines(const THorzLines& value) override;
  TParams& GetParams() override;
  void SetParams(const TParams& value) override;
  TBarcodeCaption& GetCaptionUpper() override;
  void SetCaptionUpper(const TBarcodeCaption& value) override;
  TBarcodeCaption& GetCaptionBottom() override;
  void SetCaptionBottom(const TBarcodeCaption& value) override;
  TBarcodeCaption& GetCaptionHuman() override;
  void SetCaptionHuman(const TBarcodeCaption& value) override;
  TBarcodeError& GetErrorInfo() override;
  void SetErrorInfo(const TBarcodeError& value) override;

 protected:
  void Paint() override;
  void DblClick() override;
  void WndProc(TMessage& message) override;
  // A double click opens the settings editor: no OnDblClick handler, and the
  // editor enabled in the options.
  bool OpensEditorOnDblClick() const;

 private:
  void ComponentUpdated(TBarcodeComponent* sender);
  void CopySettings(const TCustomBarcode& source);

  std::unique_ptr<TBarcodeComponent> FBarcodeComponent;
};

// The control as a form places it; every barcode setting is published.
class TBarcode : public TCustomBarcode {
 public:
  explicit TBarcode(TComponent* owner) : TCustomBarcode(owner) {}
  std::string ClassName() const override { return "TBarcode"; }
};

}  // namespace liveqr
