// The settings the plug-in gives both barcode components of a QR control.
#pragma once

#include <string>

#include "barcode/component.h"

namespace liveqr {

inline void ApplyPluginSettings(TBarcodeComponent& component, const std::string& text = "0") {
  component.SetBarcodeSymbology(bcQRCode);
  component.SetBackgroundColor(clWhite);
  component.SetLinesColor(clBlack);
  component.SetOptions(TBarcodeOptions(0x1FF).Without(boTransparent));
  component.GetErrorInfo().SetMode(emHideOnError);
  for (TBarcodeCaption* caption : {&component.GetCaptionUpper(), &component.GetCaptionBottom(),
                                   &component.GetCaptionHuman()}) {
    caption->SetVisible(true);
    caption->GetFont().SetName("Arial");
    caption->GetFont().SetHeight(-13);
    caption->SetMaxHeight(25);
    caption->SetBgColor(clNone);
  }
  component.SetBarCode(text);
}

}  // namespace liveqr
