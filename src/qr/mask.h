// Data masking and mask selection. Mask n is the data mask pattern whose
// three-bit reference is n (i the row y, j the column x):
//   0: (i + j) mod 2 = 0                 4: (i div 2 + j div 3) mod 2 = 0
//   1: i mod 2 = 0                       5: (i j) mod 2 + (i j) mod 3 = 0
//   2: j mod 3 = 0                       6: ((i j) mod 2 + (i j) mod 3) mod 2 = 0
//   3: (i + j) mod 3 = 0                 7: ((i + j) mod 2 + (i j) mod 3) mod 2 = 0
// Micro QR uses masks 1, 4, 6 and 7, its mask references 00, 01, 10 and 11;
// rMQR mask 4 alone.
#pragma once

#include <cstdint>
#include <vector>

#include "qr/matrix.h"
#include "qr/qr_code.h"

namespace liveqr {

// Inverts the data cells ("0" and "1") where the mask's condition holds: a
// dark one becomes "8", a light one "9". Every other cell, the already masked
// ones included, stays. A mask of 8 or more read as unsigned (so every
// negative one) changes nothing.
void ApplyMask(const TQRCode& code, TMatrix& matrix, std::int32_t mask);

// ApplyMask for a matrix whose maskable cells are known beforehand: flips
// holds one byte per cell, 0x09 at each maskable one and 0 elsewhere, since
// XOR with 0x09 turns "0" into "9" and "1" into "8". The mask must be 0 to 7.
void ApplyMaskToCells(const TQRCode& code, const char* flips, TMatrix& matrix, std::int32_t mask);

// Every mask repeats after 12 rows and 12 columns: the place of cell (x, y)
// in that period, (y mod 12) * 12 + x mod 12.
std::uint8_t MaskPhase(std::int32_t x, std::int32_t y);

// The flips of the cells of order under each mask 0 to 7, mask after mask:
// element mask * order.size() + i is 0x09 where the mask inverts cell
// order[i] (XOR with 0x09 turns "0" into "9" and "1" into "8"), else 0.
// phases[i] is the MaskPhase of cell order[i].
std::vector<char> MaskFlipsInOrder(const std::vector<std::uint8_t>& phases);

// PlaceDataInOrder, then ApplyMaskToCells for the same free cells, in one
// pass: flips holds one mask's part of MaskFlipsInOrder for order, and the
// cells of order beyond the bit string are masked as "0".
void PlaceMaskedDataInOrder(const TQRCode& code, const std::vector<std::uint16_t>& order,
                            const char* flips, TMatrix& matrix);

// Penalty of the matrix as it is; lower is better. QR Code: the sum of the
// run, block, finder-like and balance rules. Micro QR: the edge evaluation
// (smaller dark count of the right column and bottom row times 16 plus the
// larger), negated.
std::int32_t MaskPenalty(const TQRCode& code, const TMatrix& matrix);

// The mask with the lowest penalty among 0 to 7 (QR Code) or 1, 4, 6 and 7
// (Micro QR), the lower number on a tie; rMQR's one mask, 4, unscored. The cells are left as they
// were; SavedCells holds them afterwards.
std::int32_t SelectMask(const TQRCode& code, TMatrix& matrix);

}  // namespace liveqr
