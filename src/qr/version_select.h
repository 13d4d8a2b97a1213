// Version selection: the smallest version of the kind that holds the message,
// or the requested one when it does.
#pragma once

#include <cstdint>
#include <string>

#include "qr/message.h"
#include "qr/qr_code.h"
#include "qr/version.h"

namespace liveqr {

// Settles Version: with the requested version 0 or less the smallest one that
// has the mode and holds the message (for rMQR the smallest by area among the
// versions of the requested height and width), otherwise the requested one. Raises
// QRException qeNoVersionFits when no version holds it, qeOutOfMaxCapacity
// (with the version's data codewords) for a fixed version that does not, and
// qeCharOutOfSet for a fixed version without the mode.
void ChooseVersion(TQRCode& code, const std::string& text, const TMessagePlan& plan);

// Raises the error of a search that found no version: qeOutOfMaxCapacity for
// the requested version when there is one, qeNoVersionFits otherwise.
[[noreturn]] void RaiseNoVersionFits(TQRCode& code);

// Whether the automatic choice may take an rMQR version: it has the height
// and width the request asks for, where it asks.
bool RMQRSizeAllowed(const TQRInput* input, std::int32_t version);

// The same search for any message: fits() tells whether the object's Version
// holds it. Raises qeNoVersionFits and qeOutOfMaxCapacity as above. A
// template, where a std::function would take a heap block for the captures
// of every search (measured by qr_symbol_bench, BM_LiveQR_EncodeSymbol_Micro).
template <typename Fits>
void ChooseVersionBy(TQRCode& code, Fits&& fits) {
  const std::int32_t requested = code.Input != nullptr ? code.Input->Version : 0;
  if (requested > 0) {
    code.Version = requested;
    if (!fits()) RaiseNoVersionFits(code);
    return;
  }
  code.Version = -1;
  if (code.RMQR) {
    for (std::int32_t v : kRMQRVersionsByArea) {
      if (!RMQRSizeAllowed(code.Input, v)) continue;
      code.Version = v;
      if (fits()) return;
    }
    RaiseNoVersionFits(code);
  }
  for (std::int32_t v = 1; v <= MaxVersion(code.MicroQR); ++v) {
    code.Version = v;
    if (fits()) return;
  }
  RaiseNoVersionFits(code);
}

}  // namespace liveqr
