#include "qr/format_info.h"

#include <cassert>

#include "qr/bit_string.h"

namespace liveqr {
namespace {

constexpr std::uint32_t kLevelBits[4] = {1, 0, 3, 2};  // L, M, Q, H

// Symbol number of Micro QR: M1; M2-L, M2-M; M3-L, M3-M; M4-L, M4-M, M4-Q.
std::uint32_t MicroQRSymbolNumber(std::int32_t version, TQrEccLevel level) {
  switch (version) {
    case 1:
      return 0;
    case 2:
      return level == QrEccLevelL ? 1 : 2;
    case 3:
      return level == QrEccLevelL ? 3 : 4;
    default:
      return level == QrEccLevelL ? 5 : level == QrEccLevelM ? 6 : 7;
  }
}

std::uint32_t FormatCode(const TQRCode& code, bool final) {
  if (!final) return 0;
  if (code.MicroQR)
    return kMicroQRFormatCodes[MicroQRSymbolNumber(code.Version, code.EccLevel) * 4 +
                               MicroQRMaskCode(code.Mask)];
  return kFormatCodes[kLevelBits[code.EccLevel & 3] * 8 + (code.Mask & 7)];
}

// Calls visit(x, y, base, k) for every cell of the version information, the
// dark module and the format information, in that order: the cell takes
// information bit k stored as base + bit ("4"/"5" version, "6"/"7" format;
// the dark module is "6" + 1, k = -1 for it).
template <typename Visit>
void ForEachInfoCell(const TQRCode& code, Visit&& visit) {
  const std::int32_t w = code.SymbolWidth;
  const std::int32_t h = code.SymbolHeight;
  if (code.RMQR) {
    // Bit 5j + i of the first 15 in column j, row i of a 3 x 5 block, then
    // three bits in a line: downwards right of the block beside the finder,
    // rightwards above the right part of the sub-pattern's block.
    for (std::int32_t k = 0; k < 15; ++k) visit(8 + k / 5, 1 + k % 5, '6', k);
    for (std::int32_t k = 15; k < 18; ++k) visit(11, k - 14, '6', k);
    for (std::int32_t k = 0; k < 15; ++k)
      visit(w - 8 + k / 5, h - 6 + k % 5, '6', kRMQRFormatBits + k);
    for (std::int32_t k = 15; k < 18; ++k) visit(w - 20 + k, h - 6, '6', kRMQRFormatBits + k);
    return;
  }
  if (!code.MicroQR && code.Version >= kFirstVersionWithInfo &&
      IsValidVersion(false, code.Version)) {
    for (std::int32_t k = 0; k < 18; ++k) {
      visit(k / 3, h - 11 + k % 3, '4', k);
      visit(w - 11 + k % 3, k / 3, '4', k);
    }
  }
  if (code.MicroQR) {
    for (std::int32_t k = 0; k < 8; ++k) visit(8, k + 1, '6', k);
    for (std::int32_t k = 8; k < 15; ++k) visit(15 - k, 8, '6', k);
    return;
  }
  visit(8, h - 8, '6', -1);
  // First copy around the top-left finder, stepping over the timing row and
  // column 6; second copy split between the other two finders.
  for (std::int32_t k = 0; k < 15; ++k) {
    if (k < 6) {
      visit(8, k, '6', k);
    } else if (k < 8) {
      visit(8, k + 1, '6', k);
    } else if (k == 8) {
      visit(7, 8, '6', k);
    } else {
      visit(14 - k, 8, '6', k);
    }
    if (k < 8) {
      visit(w - 1 - k, 8, '6', k);
    } else {
      visit(8, h - 15 + k, '6', k);
    }
  }
}

// The information of a symbol as one word: the format bits at 0 to 14, a
// one for the dark module at 15, the version bits from 16 on; the cell of
// ForEachInfoCell's bit k (-1 the dark module) reads bit InfoShift of it.
constexpr std::int32_t kDarkModuleShift = 15;
constexpr std::int32_t kVersionShift = 16;

std::uint64_t InfoWord(std::uint32_t version, std::uint32_t format) {
  return std::uint64_t{version} << kVersionShift | std::uint64_t{1} << kDarkModuleShift | format;
}

// rMQR's information word: the finder side's format bits at 0 to 17, the
// sub-pattern side's from 18 on, as ForEachInfoCell numbers them.
std::uint64_t RMQRInfoWord(const TQRCode& code, bool final) {
  if (!final) return 0;
  const bool levelH = code.EccLevel == QrEccLevelH;
  return std::uint64_t{RMQRFormatCode(code.Version, levelH, true)} << kRMQRFormatBits |
         RMQRFormatCode(code.Version, levelH, false);
}

std::int32_t InfoShift(char base, std::int32_t k) {
  return k < 0 ? kDarkModuleShift : base == '4' ? kVersionShift + k : k;
}

char InfoValue(char base, std::uint64_t word, std::int32_t shift) {
  return static_cast<char>(base + ((word >> shift) & 1));
}

std::uint32_t VersionCode(const TQRCode& code, bool final) {
  if (!final || code.MicroQR || code.Version < kFirstVersionWithInfo ||
      !IsValidVersion(false, code.Version))
    return 0;
  return kVersionCodes[code.Version - kFirstVersionWithInfo];
}

inline std::uint64_t SymbolInfoWord(const TQRCode& code, bool final) {
  if (code.RMQR) return RMQRInfoWord(code, final);
  return InfoWord(VersionCode(code, final), FormatCode(code, final));
}

}  // namespace

std::string FormatBits(const TQRCode& code, bool final) {
  if (code.RMQR)
    return IntToBin(static_cast<std::int32_t>(RMQRInfoWord(code, final) & 0x3FFFF),
                    kRMQRFormatBits);
  return IntToBin(static_cast<std::int32_t>(FormatCode(code, final)), 15);
}

void PlaceFormatAndVersion(const TQRCode& code, TMatrix& matrix, bool final) {
  const std::uint64_t word = SymbolInfoWord(code, final);
  ForEachInfoCell(code, [&](std::int32_t x, std::int32_t y, char base, std::int32_t k) {
    matrix.SetCell(x, y, InfoValue(base, word, InfoShift(base, k)));
  });
}

std::vector<TInfoCell> InfoCells(const TQRCode& code) {
  std::vector<TInfoCell> cells;
  ForEachInfoCell(code, [&](std::int32_t x, std::int32_t y, char base, std::int32_t k) {
    if (x >= 0 && x < code.SymbolWidth && y >= 0 && y < code.SymbolHeight) {
      cells.push_back({static_cast<std::uint16_t>(x + y * code.SymbolWidth), base,
                       static_cast<std::uint8_t>(InfoShift(base, k))});
    }
  });
  return cells;
}

std::vector<char> InfoCellValues(const TQRCode& code, const std::vector<TInfoCell>& cells) {
  std::vector<char> values;
  values.reserve(4 * 8 * cells.size());
  TQRCode variant = code;
  for (TQrEccLevel level : {QrEccLevelL, QrEccLevelM, QrEccLevelQ, QrEccLevelH}) {
    variant.EccLevel = level;
    for (std::int32_t mask = 0; mask < 8; ++mask) {
      variant.Mask = mask;
      const std::uint64_t word = SymbolInfoWord(variant, true);
      for (const TInfoCell& cell : cells) values.push_back(InfoValue(cell.Base, word, cell.Shift));
    }
  }
  return values;
}

void PlaceInfoCells(const TQRCode& code, const std::vector<TInfoCell>& cells,
                    const std::vector<char>& values, TMatrix& matrix) {
  const std::size_t count = cells.size();
  const std::size_t variant = static_cast<std::size_t>((code.EccLevel & 3) * 8 + (code.Mask & 7));
  assert(values.size() == 32 * count);
  // Plain pointers, as in PlaceDataInOrder.
  const char* const value = values.data() + variant * count;
  const TInfoCell* const cell = cells.data();
  char* const matrixCells = matrix.Cells.data();
  for (std::size_t i = 0; i < count; ++i) matrixCells[cell[i].Index] = value[i];
}

}  // namespace liveqr
