/*
 * Puts a component into a fixed starting state by writing its settings one after another through
 * their setters: first the component's own, then the three captions in one loop, then the GS1 and
 * QR parameters.
 */
#include "barcode/qr_control_design.h"

#include "barcode/component.h"

namespace liveqr {

void ApplyQRControlDesign(TBarcodeComponent& component) {
  component.SetBarcodeSymbology(bcQRCode);
  component.SetBackgroundColor(clWhite);
  component.SetLinesColor(clBlack);
  component.SetOptions({boSecurity, boStartStopLines, boAddOnUp, boEnableEditor, boAutoSize,
                        boAutoHint, boAutoCheckDigit, boEditorAfterCreate});
  component.GetErrorInfo().SetMode(emHideOnError);
  for (TBarcodeCaption* caption : {&component.GetCaptionUpper(), &component.GetCaptionBottom(),
                                   &component.GetCaptionHuman()}) {
    caption->SetVisible(true);
    caption->SetText({});
    caption->GetFont().SetName("Arial");
    caption->GetFont().SetHeight(-13);
    caption->SetAutoSize(true);
    caption->SetAlignment(taLeftJustify);
    caption->SetAutoCaption(false);
    caption->SetMaxHeight(25);
    caption->SetLineSpacing(0);
    caption->SetBgColor(clNone);
    caption->SetParentFont(false);
  }
  TGS1& gs1 = component.GetParams().GetGS1();
  gs1.SetFNC1InputType(gs1Separators);
  gs1.SetFNC1Type(fnc1None);
  TQRParams& qr = component.GetParams().GetQRCode();
  qr.SetEccLevel(QrEccLevelM);
  qr.SetMode(QrAutomatic);
  // Micro QR has to be off before the mask is written. Mask 0 is not one of the Micro QR masks, so
  // SetMask(0) would throw on a component that still had Micro QR on and another mask stored.
  qr.SetMicroQR(false);
  qr.SetVersion(0);
  qr.SetMask(0);
  qr.SetChecksum(0);
}

}  // namespace liveqr
