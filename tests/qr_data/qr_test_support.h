// A barcode component set up as the plug-in sets it up, and encoder objects
// filled from it as the driver fills them.
#pragma once

#include <string>

#include "barcode/component.h"
#include "qr/qr_code.h"

namespace liveqr {

class QRComponent {
 public:
  QRComponent() {
    component.SetBarcodeSymbology(bcQRCode);
    component.GetErrorInfo().SetMode(emHideOnError);
  }

  TParams& params() { return component.GetParams(); }
  TQRParams& qr() { return component.GetParams().GetQRCode(); }

  // An encoder object as the driver makes it from the current settings.
  TQRCode Code() {
    TQRCode code;
    code.Params = &component.GetParams();
    code.Version = qr().GetVersion();
    code.Mode = qr().GetMode();
    code.MicroQR = qr().GetMicroQR();
    code.Mask = qr().GetMask();
    code.EccLevel = qr().GetEccLevel();
    code.UsedMicroQR = qr().GetMicroQR();
    code.FNC1Type = params().GetGS1().GetFNC1Type();
    return code;
  }

  TBarcodeComponent component;
};

// The message of the BarcodeException that f raises, or "" when it raises none.
template <typename F>
std::string RaisedMessage(F&& f) {
  try {
    f();
  } catch (const BarcodeException& e) {
    return e.what();
  }
  return "";
}

// Hexadecimal bytes "10 20 0C" as a bit string.
inline std::string HexBits(const std::string& hex) {
  std::string bits;
  unsigned value = 0;
  int digits = 0;
  for (char c : hex) {
    if (c == ' ') continue;
    value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'A' + 10);
    if (++digits == 2) {
      for (int b = 7; b >= 0; --b) bits += ((value >> b) & 1) ? '1' : '0';
      value = 0;
      digits = 0;
    }
  }
  return bits;
}

}  // namespace liveqr
