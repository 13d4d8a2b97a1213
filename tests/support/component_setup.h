// Barcode components set up for a test through their own setters. What the
// encoder is asked for follows from these settings through the driver
// (QRInputOf in barcode/qr_driver.h), the one place that maps them.
#pragma once

#include <string>

#include "barcode/component.h"
#include "barcode/qr_control_design.h"
#include "barcode/qr_driver.h"
#include "qr/qr_input.h"

namespace liveqr::test {

// A component as the plug-in's QR control sets it up, with a text of the
// test's choice.
inline void ApplyPluginSettings(TBarcodeComponent& component, const std::string& text = "0") {
  ApplyQRControlDesign(component);
  component.SetBarCode(text);
}

// Selects QR Code and gives the component every setting of the request and
// its text, so that the component encodes what the encoder alone encodes for
// the request.
inline void ApplyQRInput(const TQRInput& input, TBarcodeComponent& component) {
  ApplyQRSettings(component, input);
  component.SetBarCode(input.Text);
}

}  // namespace liveqr::test
