// Data placement: lays the encoder object's final bit string into the free
// cells of the matrix along the two-module-wide zigzag of QR Code.
#pragma once

#include <cstdint>
#include <vector>

#include "qr/matrix.h"
#include "qr/qr_code.h"

namespace liveqr {

// The zigzag walks the column pairs from the right edge, alternately upwards
// and downwards (the first pair upwards), each row right cell before left
// cell; QR Code skips the vertical timing column 6, passing once over (6, 0),
// and Micro QR ends on column 0. The data fill the cells on the way that still
// hold "0" (PlaceData, in qr/test_access.h, walks and fills at once). rMQR
// walks the same two-column strips from its right-hand timing column on.

// The free cells on the zigzag, as indices into Cells, in its order.
std::vector<std::uint16_t> DataCellOrder(const TQRCode& code, const TMatrix& matrix);

// The next character of BitString into each cell of order, in that order;
// stops when either runs out. Fast path: the order is worked out once per
// kind (see BuildMatrix), where walking the zigzag tests every cell of the
// symbol for each one. Measured by qr_symbol_bench, BM_LiveQR_BuildMatrix.
void PlaceDataInOrder(const TQRCode& code, const std::vector<std::uint16_t>& order,
                      TMatrix& matrix);

}  // namespace liveqr
