// Error-correction blocks: the data codewords cut into the blocks of the
// symbol, each block's Reed-Solomon codewords, and both interleaved into the
// final codeword order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "qr/qr_code.h"
#include "qr/qr_types.h"

namespace liveqr {

// One group of equal blocks, as the standard's block table lists it.
struct TECBlockGroup {
  std::int32_t TotalECCodewords = 0;  // of the whole symbol at this level
  std::int32_t Blocks = 0;            // 0: the cell has no such group
  std::int32_t TotalCodewords = 0;    // c, per block
  std::int32_t DataCodewords = 0;     // k, per block
  std::int32_t CorrectableErrors = 0;
};

// One level of one symbol: group 2 has one codeword more per block.
struct TECBlockCell {
  TECBlockGroup Group1;
  TECBlockGroup Group2;
};

// The cell of a symbol and level; an all-zero cell for a level the symbol
// does not have (rMQR has M and H only) and for a kind that is not valid.
const TECBlockCell& ECBlocks(bool microQR, std::int32_t version, TQrEccLevel level);
const TECBlockCell& RMQRECBlocks(std::int32_t version, TQrEccLevel level);
// The same for any kind (inline for the reason of segment.h's).
inline const TECBlockCell& ECBlocks(const TSymbolKind& kind, TQrEccLevel level) {
  return kind.RMQR ? RMQRECBlocks(kind.Version, level)
                   : ECBlocks(kind.MicroQR, kind.Version, level);
}

// Data codewords interleaved, then error-correction codewords interleaved,
// for the object's kind and EccLevel. bits is the complete data
// bit string; the 4-bit final codeword of M1 and M3 keeps its 4 characters.
std::string InterleaveBlocks(const TQRCode& code, const std::string& bits);
// The same in place: bits becomes the interleaved codewords.
void InterleaveBlocksInPlace(const TQRCode& code, std::string& bits);

// The characters of the object's finished bit string: data, error correction
// and remainder bits; 0 for a version or level the kind lacks.
std::size_t SymbolBitCount(const TQRCode& code);

// Bits left over after the last codeword of a QR Code or rMQR symbol (0 for
// Micro QR).
std::int32_t RemainderBitCount(bool microQR, std::int32_t version);
std::int32_t RMQRRemainderBitCount(std::int32_t version);
inline std::int32_t RemainderBitCount(const TSymbolKind& kind) {
  return kind.RMQR ? RMQRRemainderBitCount(kind.Version)
                   : RemainderBitCount(kind.MicroQR, kind.Version);
}

// Appends the remainder bits of the object's version, all zero.
void AppendRemainderBits(const TQRCode& code, std::string& bits);

}  // namespace liveqr
