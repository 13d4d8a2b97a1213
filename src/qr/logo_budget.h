// What a picture laid over the middle of a QR Code symbol costs its error
// correction: the codewords of each block that have a module under it,
// against what the block can correct, and the function modules under it.
#pragma once

#include <cstdint>
#include <vector>

#include "qr/qr_types.h"

namespace liveqr {

// A share of each block's correctable errors that a logo may take; the rest
// is left for the damage of print, light and lens.
constexpr double kLogoShareOfCorrection = 0.75;

struct TLogoCoverage {
  std::int32_t Side = 0;  // modules across the symbol
  // Per error-correction block, in the interleaving order: the codewords with
  // a module under the plate, and the errors the block corrects.
  std::vector<std::int32_t> Damaged;
  std::vector<std::int32_t> Correctable;
  // 1 at every function module of the symbol (finder patterns with their
  // separators, timing, alignment, format and version information, the dark
  // module), cell x + y * Side.
  std::vector<std::uint8_t> Function;
  // Function modules under the plate that are not alignment patterns: the
  // plate may never cover one.
  std::int32_t CoveredFinderTimingInfo = 0;
  std::int32_t CoveredAlignment = 0;

  // Whether every block keeps its damage within the share of its correction.
  bool Fits() const;
  // The block that comes closest: damaged and allowed codewords.
  std::int32_t WorstDamaged() const;
  std::int32_t WorstAllowed() const;
};

// A centred plate width x height modules (each odd, as the side is) over a
// QR Code symbol of version 1 to 40 at level.
TLogoCoverage CoverageOfPlate(std::int32_t version, TQrEccLevel level, std::int32_t width,
                              std::int32_t height);

}  // namespace liveqr
