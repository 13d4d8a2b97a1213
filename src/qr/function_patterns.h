// Function patterns: the finder patterns with their separators, the timing
// patterns and the alignment patterns of QR Code versions 1 to 40 and Micro QR
// versions M1 to M4. Patterns are clipped at the symbol's edge, so the
// separator ring of a corner finder shows along its two inner sides only.
#pragma once

#include <array>
#include <cstdint>

#include "qr/matrix.h"
#include "qr/qr_code.h"

namespace liveqr {

// Modules per side of the object's kind (TSymbolKind::Side): -1 when the
// version is not valid.
std::int32_t SymbolSize(const TQRCode& code);

// Alignment pattern centre coordinates of a valid QR Code version, in
// ascending order, 0 beyond the version's count (all 0 for version 1).
const std::array<std::uint8_t, 7>& AlignmentCenters(std::int32_t version);

// One finder pattern centred on (cx, cy) with its light separator ring; the
// parts of the separator outside the matrix are dropped.
void PlaceFinder(TMatrix& matrix, std::int32_t cx, std::int32_t cy);

// The finder top-left and, for QR Code, bottom-left and top-right.
void PlaceFinderPatterns(const TQRCode& code, TMatrix& matrix);

// Alternating dark and light modules, dark on even coordinates: row 0 and
// column 0 from 7 to the edge for Micro QR; row 6 and column 6 between the
// separators for QR Code.
void PlaceTimingPatterns(const TQRCode& code, TMatrix& matrix);

// One 5 x 5 alignment pattern centred on (cx, cy), unless the centre lies in
// one of the three finder corners.
void PlaceAlignment(const TQRCode& code, TMatrix& matrix, std::int32_t cx, std::int32_t cy);

// Every alignment pattern of a QR Code version; nothing for Micro QR.
void PlaceAlignmentPatterns(const TQRCode& code, TMatrix& matrix);

}  // namespace liveqr
