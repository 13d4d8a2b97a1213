// The encoder object: one per encoding run. It carries the request to the
// stages and the intermediate results from stage to stage, data side first
// (mode, version, bit string), then the symbol side (symbol size, mask used).
#pragma once

#include <cstdint>
#include <string>

#include "qr/qr_errors.h"
#include "qr/qr_input.h"
#include "qr/qr_types.h"
#include "qr/version.h"

namespace liveqr {

struct TQRCode {
  // The request, borrowed; null (as in the stage tests) reads as an automatic
  // version without structured-append or ECI header.
  const TQRInput* Input = nullptr;
  bool MicroQR = false;
  bool RMQR = false;           // rectangular Micro QR; MicroQR is then false
  std::int32_t Version = 0;    // 1..40, 1..4 for M1..M4, 1..32 for rMQR; -1 while the search starts
  TQrMode Mode = QrAutomatic;  // replaced by the detected mode when automatic
  TQrEccLevel EccLevel = QrEccLevelM;  // never changed by the encoder
  std::int32_t Mask = 0;               // requested; after BuildMatrix the mask used (0..7)
  bool UsedMicroQR = false;
  TFNC1Type FNC1Type = fnc1None;
  std::int32_t SymbolWidth = 0;   // modules across
  std::int32_t SymbolHeight = 0;  // modules down: equal to SymbolWidth but for rMQR
  // Interleaved data codewords, error-correction codewords, remainder bits:
  // one character "0" or "1" per bit, most significant bit first.
  std::string BitString;
  TQRErrorRecord ErrorRecord;

  TSymbolKind Kind() const { return {MicroQR, Version, RMQR}; }
};

// An encoder object for the request, before any stage has run.
inline TQRCode StartQRCode(const TQRInput& input) {
  TQRCode code;
  code.Input = &input;
  code.Version = input.Version;
  code.Mode = input.Mode;
  code.MicroQR = input.MicroQR && !input.RMQR;
  code.RMQR = input.RMQR;
  code.Mask = input.Mask;
  code.EccLevel = input.EccLevel;
  code.UsedMicroQR = code.MicroQR;
  code.FNC1Type = input.FNC1Type;
  return code;
}

}  // namespace liveqr
