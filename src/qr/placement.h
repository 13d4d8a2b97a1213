// Data placement: lays the encoder object's final bit string into the free
// cells of the matrix along the two-module-wide zigzag of QR Code.
#pragma once

#include <cstdint>
#include <vector>

#include "qr/matrix.h"
#include "qr/qr_code.h"

namespace liveqr {

// Walks the column pairs from the right edge, alternately upwards and
// downwards (the first pair upwards), each row right cell before left cell,
// and stores the next character of BitString, unchanged, in every cell that
// still holds "0". QR Code skips the vertical timing column 6, passing once
// over (6, 0); Micro QR ends on column 0. Stops when the string is used up;
// characters left when the walk runs off the left edge are ignored.
void PlaceData(const TQRCode& code, TMatrix& matrix);

// The cells that PlaceData would fill, as indices into Cells, in its order.
std::vector<std::uint16_t> DataCellOrder(const TQRCode& code, const TMatrix& matrix);

// PlaceData for a matrix whose free cells are those of order, in that order:
// the next character of BitString into each listed cell.
void PlaceDataInOrder(const TQRCode& code, const std::vector<std::uint16_t>& order,
                      TMatrix& matrix);

}  // namespace liveqr
