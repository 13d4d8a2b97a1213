// A component as the plug-in sets it up, with a text of the test's choice.
#pragma once

#include <string>

#include "barcode/component.h"
#include "barcode/qr_control_design.h"

namespace liveqr {

inline void ApplyPluginSettings(TBarcodeComponent& component, const std::string& text = "0") {
  ApplyQRControlDesign(component);
  component.SetBarCode(text);
}

}  // namespace liveqr
