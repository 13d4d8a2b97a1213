// The encoder's front door: a request in, a finished symbol out. Everything
// else in this folder is a stage of the road between them.
#pragma once

#include <cstdint>
#include <string>

#include "qr/matrix.h"
#include "qr/qr_input.h"
#include "qr/qr_types.h"

namespace liveqr {

// The settings a symbol was built with: the request with every automatic
// choice settled.
struct TQRUsedSettings {
  bool MicroQR = false;
  std::int32_t Version = 0;
  TQrEccLevel EccLevel = QrEccLevelM;
  TQrMode Mode = QrAutomatic;
  std::int32_t Mask = 0;
};

// The text of the request converted by its GS1 settings; raises QRException
// with the GS1 error records.
std::string PrepareGS1Text(const TQRInput& input);

// Builds the symbol of input in matrix (resized to it) and returns the
// settings used. Every failure raises QRException before the matrix is
// touched.
TQRUsedSettings EncodeSymbol(const TQRInput& input, TMatrix& matrix);

}  // namespace liveqr
