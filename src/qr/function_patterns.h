// Function patterns: the finder patterns with their separators, the timing
// patterns and the alignment patterns of QR Code versions 1 to 40, Micro QR
// versions M1 to M4 and rMQR versions 1 to 32. Patterns are clipped at the
// symbol's edge, so the separator ring of a corner finder shows along its two
// inner sides only.
#pragma once

#include <array>
#include <cstdint>

#include "qr/matrix.h"
#include "qr/qr_code.h"

namespace liveqr {

// Modules per side of the object's kind (TSymbolKind::Side): -1 when the
// version is not valid and for rMQR, whose sides differ.
std::int32_t SymbolSize(const TQRCode& code);

// The columns of the alignment patterns' centres of an rMQR symbol width, in
// ascending order, 0 after the last one (all 0 for width 27).
const std::array<std::uint8_t, 4>& RMQRAlignmentColumns(std::int32_t width);

// Alignment pattern centre coordinates of a valid QR Code version, in
// ascending order, 0 beyond the version's count (all 0 for version 1).
const std::array<std::uint8_t, 7>& AlignmentCenters(std::int32_t version);

// One finder pattern centred on (cx, cy) with its light separator ring; the
// parts of the separator outside the matrix are dropped.
void PlaceFinder(TMatrix& matrix, std::int32_t cx, std::int32_t cy);

// The finder top-left and, for QR Code, bottom-left and top-right; for rMQR
// the finder sub-pattern bottom-right (5 x 5, as an alignment pattern) and
// the corner patterns top-right and bottom-left (2 x 2, three dark modules).
void PlaceFinderPatterns(const TQRCode& code, TMatrix& matrix);

// Alternating dark and light modules, dark on even coordinates: row 0 and
// column 0 from 7 to the edge for Micro QR; row 6 and column 6 between the
// separators for QR Code; all four edges between the patterns for rMQR.
void PlaceTimingPatterns(const TQRCode& code, TMatrix& matrix);

// One 5 x 5 alignment pattern centred on (cx, cy), unless the centre lies in
// one of the three finder corners.
void PlaceAlignment(const TQRCode& code, TMatrix& matrix, std::int32_t cx, std::int32_t cy);

// Every alignment pattern of a QR Code version; for rMQR, at each column of
// RMQRAlignmentColumns, a 3 x 3 pattern at the top and at the bottom edge
// with a timing column between them; nothing for Micro QR.
void PlaceAlignmentPatterns(const TQRCode& code, TMatrix& matrix);

}  // namespace liveqr
