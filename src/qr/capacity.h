// Capacity: the data codewords and data bits of each symbol kind and level.
#pragma once

#include <cstdint>

#include "qr/qr_code.h"
#include "qr/qr_types.h"
#include "qr/version.h"

namespace liveqr {

// Data codewords of a version and level; 0 for a level the version lacks and
// for a version outside 1 to MaxVersion. The 4-bit final codeword of M1 and
// M3 counts as one.
std::int32_t DataCodewords(std::int32_t version, bool microQR, TQrEccLevel level);
std::int32_t RMQRDataCodewords(std::int32_t version, TQrEccLevel level);
// The same for any kind (inline for the reason of segment.h's).
inline std::int32_t DataCodewords(const TSymbolKind& kind, TQrEccLevel level) {
  return kind.RMQR ? RMQRDataCodewords(kind.Version, level)
                   : DataCodewords(kind.Version, kind.MicroQR, level);
}

// Data bits of the object's version and level: 8 per data codeword, 4 less
// for M1 and M3.
std::int32_t DataCapacityBits(const TQRCode& code);

}  // namespace liveqr
