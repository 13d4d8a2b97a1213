#include "qr/format_info.h"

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

// An information bit b is stored as base + b: "4"/"5" version, "6"/"7" format.
char InfoCell(char base, std::uint32_t code, std::int32_t k) {
  return static_cast<char>(base + ((code >> k) & 1));
}

}  // namespace

std::string FormatBits(const TQRCode& code, bool final) {
  return IntToBin(static_cast<std::int32_t>(FormatCode(code, final)), 15);
}

void PlaceFormatAndVersion(const TQRCode& code, TMatrix& matrix, bool final) {
  const std::int32_t w = code.SymbolWidth;
  const std::int32_t h = code.SymbolHeight;
  // SetCell's clipping, without a call per cell.
  const auto set = [&matrix](std::int32_t x, std::int32_t y, char c) {
    if (x >= 0 && x < matrix.Width && y >= 0 && y < matrix.Height)
      matrix.Cells[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * matrix.Width] = c;
  };
  if (!code.MicroQR && code.Version >= kFirstVersionWithInfo &&
      IsValidVersion(false, code.Version)) {
    const std::uint32_t version = final ? kVersionCodes[code.Version - kFirstVersionWithInfo] : 0;
    for (std::int32_t k = 0; k < 18; ++k) {
      const char c = InfoCell('4', version, k);
      set(k / 3, h - 11 + k % 3, c);
      set(w - 11 + k % 3, k / 3, c);
    }
  }

  const std::uint32_t format = FormatCode(code, final);
  if (code.MicroQR) {
    for (std::int32_t k = 0; k < 8; ++k) set(8, k + 1, InfoCell('6', format, k));
    for (std::int32_t k = 8; k < 15; ++k) set(15 - k, 8, InfoCell('6', format, k));
    return;
  }
  set(8, h - 8, '7');
  // First copy around the top-left finder, stepping over the timing row and
  // column 6; second copy split between the other two finders.
  for (std::int32_t k = 0; k < 15; ++k) {
    const char c = InfoCell('6', format, k);
    if (k < 6) {
      set(8, k, c);
    } else if (k < 8) {
      set(8, k + 1, c);
    } else if (k == 8) {
      set(7, 8, c);
    } else {
      set(14 - k, 8, c);
    }
    if (k < 8) {
      set(w - 1 - k, 8, c);
    } else {
      set(8, h - 15 + k, c);
    }
  }
}

}  // namespace liveqr
