// Format and version information: the standard's code tables, the format
// information as text and the writer of both into the matrix.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qr/matrix.h"
#include "qr/qr_code.h"

namespace liveqr {

// Format information of QR Code (ISO/IEC 18004, Annex C, Table C.1), indexed
// by level bits x 8 + mask, the level bits being 01 for L, 00 for M, 11 for Q
// and 10 for H: the five data bits, their BCH(15,5) remainder of
// x^10 + x^8 + x^5 + x^4 + x^2 + x + 1, XORed with 101010000010010.
inline constexpr std::uint32_t kFormatCodes[32] = {
    0x5412, 0x5125, 0x5E7C, 0x5B4B, 0x45F9, 0x40CE, 0x4F97, 0x4AA0,  // M
    0x77C4, 0x72F3, 0x7DAA, 0x789D, 0x662F, 0x6318, 0x6C41, 0x6976,  // L
    0x1689, 0x13BE, 0x1CE7, 0x19D0, 0x0762, 0x0255, 0x0D0C, 0x083B,  // H
    0x355F, 0x3068, 0x3F31, 0x3A06, 0x24B4, 0x2183, 0x2EDA, 0x2BED,  // Q
};

// Format information of Micro QR (Annex C, Table C.2), indexed by symbol
// number x 4 + mask code: the same BCH(15,5) code, XORed with 100010001000101.
inline constexpr std::uint32_t kMicroQRFormatCodes[32] = {
    0x4445, 0x4172, 0x4E2B, 0x4B1C, 0x55AE, 0x5099, 0x5FC0, 0x5AF7,  // M1, M2-L
    0x6793, 0x62A4, 0x6DFD, 0x68CA, 0x7678, 0x734F, 0x7C16, 0x7921,  // M2-M, M3-L
    0x06DE, 0x03E9, 0x0CB0, 0x0987, 0x1735, 0x1202, 0x1D5B, 0x186C,  // M3-M, M4-L
    0x2508, 0x203F, 0x2F66, 0x2A51, 0x34E3, 0x31D4, 0x3E8D, 0x3BBA,  // M4-M, M4-Q
};

// The smallest QR Code version that carries version information.
inline constexpr std::int32_t kFirstVersionWithInfo = 7;

// Version information of QR Code versions 7 to 40 (Annex D, Table D.1): the
// six version bits and their BCH(18,6) remainder of
// x^12 + x^11 + x^10 + x^9 + x^8 + x^5 + x^2 + 1.
inline constexpr std::uint32_t kVersionCodes[kMaxQRVersion - kFirstVersionWithInfo + 1] = {
    0x07C94, 0x085BC, 0x09A99, 0x0A4D3, 0x0BBF6, 0x0C762, 0x0D847, 0x0E60D, 0x0F928,
    0x10B78, 0x1145D, 0x12A17, 0x13532, 0x149A6, 0x15683, 0x168C9, 0x177EC, 0x18EC4,
    0x191E1, 0x1AFAB, 0x1B08E, 0x1CC1A, 0x1D33F, 0x1ED75, 0x1F250, 0x209D5, 0x216F0,
    0x228BA, 0x2379F, 0x24B0B, 0x2542E, 0x26A64, 0x27541, 0x28C69,
};

// The BCH(18,6) code of six bits: the bits, then the remainder of their
// division by x^12 + x^11 + x^10 + x^9 + x^8 + x^5 + x^2 + 1. QR Code's
// version information and rMQR's format information.
constexpr std::uint32_t BCH18(std::uint32_t data) {
  std::uint32_t rest = data << 12;
  for (std::int32_t bit = 17; bit >= 12; --bit)
    if ((rest >> bit) & 1) rest ^= 0x1F25u << (bit - 12);
  return data << 12 | rest;
}
static_assert(BCH18(7) == kVersionCodes[0] && BCH18(40) == kVersionCodes[33],
              "the version information is BCH18 of the version");

// rMQR format information: BCH18 of the level bit (0 M, 1 H) and the
// version's 5-bit indicator (version - 1), XORed with one mask beside the
// finder and another beside the finder sub-pattern.
inline constexpr std::uint32_t kRMQRFinderSideMask = 0x1FAB2;     // 011111101010110010
inline constexpr std::uint32_t kRMQRSubFinderSideMask = 0x20A7B;  // 100000101001111011
inline constexpr std::int32_t kRMQRFormatBits = 18;

// The two words of an rMQR version and level (M or H).
constexpr std::uint32_t RMQRFormatCode(std::int32_t version, bool levelH, bool subFinderSide) {
  const std::uint32_t data = (levelH ? 32u : 0u) | static_cast<std::uint32_t>(version - 1);
  return BCH18(data) ^ (subFinderSide ? kRMQRSubFinderSideMask : kRMQRFinderSideMask);
}
// R7x59-M beside the finder, R17x139-H beside the sub-pattern, from the
// standard's table of all 64.
static_assert(RMQRFormatCode(2, false, false) == 0x1E597 &&
                  RMQRFormatCode(32, true, true) == 0x1F1FE,
              "rMQR format information");

// The format bits, most significant first: all "0" when final is false;
// otherwise from EccLevel and Mask (QR Code) or from Version, EccLevel and
// Mask (Micro QR; masks 4, 6 and 7 have the mask codes 1, 2 and 3, every
// other mask the code 0): 15 bits. rMQR: the 18 bits beside the finder, from
// Version and EccLevel (H, or else M).
std::string FormatBits(const TQRCode& code, bool final);

// Writes the version information (QR Code versions 7 to 40) in the blocks
// above the bottom-left and left of the top-right finder, the dark module
// (QR Code) and the format information around the finders (rMQR: 3 x 5 and
// 3 modules right of the finder, and left of and above the sub-pattern, each
// side with its mask): all-zero
// information when final is false, so that data placement skips these cells
// and mask selection scores them light; the real information when true.
void PlaceFormatAndVersion(const TQRCode& code, TMatrix& matrix, bool final);

// One cell that PlaceFormatAndVersion writes: its index in Cells, and where
// its bit lies in the symbol's information word (format, dark module,
// version), stored as Base + bit.
struct TInfoCell {
  std::uint16_t Index;
  char Base;
  std::uint8_t Shift;
};

// The cells PlaceFormatAndVersion writes for the object's kind, in its order.
std::vector<TInfoCell> InfoCells(const TQRCode& code);

// The values the cells take in the finished symbols of the object's kind:
// element (level * 8 + mask) * cells.size() + i is the value of cells[i] at
// that level (0 to 3, L to H) and mask (0 to 7), as PlaceFormatAndVersion
// with final true writes it.
std::vector<char> InfoCellValues(const TQRCode& code, const std::vector<TInfoCell>& cells);

// PlaceFormatAndVersion with final true for the object's level and mask, by
// the cells InfoCells listed and their InfoCellValues. Fast path: both are
// worked out once per kind (see BuildMatrix), where finding each cell's
// place and bit costs more than writing it. Measured by qr_symbol_bench,
// BM_LiveQR_EncodeSymbol_Micro and BM_LiveQR_EncodeSymbol.
void PlaceInfoCells(const TQRCode& code, const std::vector<TInfoCell>& cells,
                    const std::vector<char>& values, TMatrix& matrix);

}  // namespace liveqr
