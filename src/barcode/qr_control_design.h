// The settings every barcode component of a QR control starts with: QR Code
// of level M in the smallest version, automatic mode, mask 0, black on white,
// no quiet zone, visible captions without text, and errors hidden.
#pragma once

namespace liveqr {

class TBarcodeComponent;

// Applies every design setting but the text, the symbology first (which
// gives the text the QR Code sample value). Notifies like the property writes.
void ApplyQRControlDesign(TBarcodeComponent& component);

}  // namespace liveqr
