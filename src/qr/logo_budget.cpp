/*
 * Works out which codewords a centred plate would damage and which function modules it would hide,
 * without encoding any data. CoverageOfPlate draws only the function patterns, follows the data
 * cells in placement order and charges each touched codeword to the block BlockOfCodeword finds
 * for it. Fits and the two Worst methods then judge the stored counts against Allowed.
 */
#include "qr/logo_budget.h"

#include <algorithm>
#include <cmath>

#include "qr/format_info.h"
#include "qr/function_patterns.h"
#include "qr/interleave.h"
#include "qr/matrix.h"
#include "qr/placement.h"
#include "qr/qr_code.h"

namespace liveqr {
namespace {

// Rounds down so that the share is not exceeded: a block that corrects 9 errors allows floor(6.75)
// = 6.
std::int32_t Allowed(std::int32_t correctable) {
  return static_cast<std::int32_t>(std::floor(correctable * kLogoShareOfCorrection));
}

// The block of interleaved codeword j: data codewords go round the blocks a
// column at a time, the longer blocks of group 2 taking the last column
// alone; then the error-correction codewords, round all blocks alike.
std::int32_t BlockOfCodeword(const TECBlockCell& cell, std::int32_t j) {
  const std::int32_t blocks1 = cell.Group1.Blocks, blocks2 = cell.Group2.Blocks;
  const std::int32_t blocks = blocks1 + blocks2;
  const std::int32_t short1 = cell.Group1.DataCodewords;
  const std::int32_t data = blocks1 * short1 + blocks2 * cell.Group2.DataCodewords;
  // For version 5 at level Q, short1 is 15, blocks 4 and data 62. Codeword 59 falls in block 59 %
  // 4 = 3, codewords 60 and 61 are the extra ones of blocks 2 and 3, and codeword 62 starts the
  // correction at block 0.
  if (j < short1 * blocks) return j % blocks;
  if (j < data) return blocks1 + (j - short1 * blocks);
  return (j - data) % blocks;
}

}  // namespace

// Each block is judged alone, because spare correction in one cannot repair another. Covered
// alignment modules do not count against the plate.
bool TLogoCoverage::Fits() const {
  for (std::size_t b = 0; b < Damaged.size(); ++b)
    if (Damaged[b] > Allowed(Correctable[b])) return false;
  return CoveredFinderTimingInfo == 0;
}

// Picks the block with the highest damage less allowance, a figure that is negative while there is
// room left. On a tie the first block wins, and without blocks the result is 0.
std::int32_t TLogoCoverage::WorstDamaged() const {
  std::size_t worst = 0;
  for (std::size_t b = 1; b < Damaged.size(); ++b)
    if (Damaged[b] - Allowed(Correctable[b]) > Damaged[worst] - Allowed(Correctable[worst]))
      worst = b;
  return Damaged.empty() ? 0 : Damaged[worst];
}

// Must select exactly as WorstDamaged does, so that the two numbers describe the same block.
std::int32_t TLogoCoverage::WorstAllowed() const {
  std::size_t worst = 0;
  for (std::size_t b = 1; b < Damaged.size(); ++b)
    if (Damaged[b] - Allowed(Correctable[b]) > Damaged[worst] - Allowed(Correctable[worst]))
      worst = b;
  return Damaged.empty() ? 0 : Allowed(Correctable[worst]);
}

TLogoCoverage CoverageOfPlate(std::int32_t version, TQrEccLevel level, std::int32_t width,
                              std::int32_t height) {
  TQRCode code;
  code.Version = version;
  code.EccLevel = level;
  const std::int32_t side = SymbolSize(code);
  code.SymbolWidth = code.SymbolHeight = side;
  TLogoCoverage coverage;
  coverage.Side = side;
  // The function patterns with the format and version areas reserved, and
  // the alignment patterns alone.
  TMatrix all, alignment;
  all.SetSize(side, side);
  alignment.SetSize(side, side);
  PlaceFinderPatterns(code, all);
  PlaceTimingPatterns(code, all);
  PlaceFormatAndVersion(code, all, false);
  PlaceAlignmentPatterns(code, alignment);
  PlaceAlignmentPatterns(code, all);
  // With side and plate both odd the difference is even and the plate sits exactly in the middle:
  // side 37 and width 9 give left = 14, columns 14 to 22 around column 18.
  const std::int32_t left = (side - width) / 2, top = (side - height) / 2;
  const auto under = [&](std::int32_t x, std::int32_t y) {
    return x >= left && x < left + width && y >= top && y < top + height;
  };
  coverage.Function.assign(static_cast<std::size_t>(side) * side, 0);
  for (std::int32_t y = 0; y < side; ++y) {
    for (std::int32_t x = 0; x < side; ++x) {
      if (!all.IsFunction(x, y)) continue;
      // Set before the plate test, so the map covers the whole symbol and not just the part under
      // the plate.
      coverage.Function[static_cast<std::size_t>(y) * side + x] = 1;
      if (!under(x, y)) continue;
      if (alignment.IsFunction(x, y))
        ++coverage.CoveredAlignment;
      else
        ++coverage.CoveredFinderTimingInfo;
    }
  }
  const TECBlockCell& cell = ECBlocks(false, version, level);
  const std::int32_t blocks = cell.Group1.Blocks + cell.Group2.Blocks;
  const std::int32_t codewords = cell.Group1.Blocks * cell.Group1.TotalCodewords +
                                 cell.Group2.Blocks * cell.Group2.TotalCodewords;
  coverage.Damaged.assign(static_cast<std::size_t>(blocks), 0);
  coverage.Correctable.assign(static_cast<std::size_t>(blocks), 0);
  // Group 1 takes the lower block numbers, matching what BlockOfCodeword returns.
  for (std::int32_t b = 0; b < blocks; ++b)
    coverage.Correctable[static_cast<std::size_t>(b)] =
        (b < cell.Group1.Blocks ? cell.Group1 : cell.Group2).CorrectableErrors;
  // Codewords with a module under the plate, each counted once.
  std::vector<std::uint8_t> hit(static_cast<std::size_t>(codewords), 0);
  // Needs every function pattern in place in the matrix: a missing one would count as data cells
  // and shift all later codewords.
  const std::vector<std::uint16_t> order = DataCellOrder(code, all);
  for (std::size_t bit = 0; bit < order.size(); ++bit) {
    const std::int32_t j = static_cast<std::int32_t>(bit / 8);
    if (j >= codewords) break;  // the remainder bits belong to no codeword
    const std::int32_t x = order[bit] % side, y = order[bit] / side;
    // An error-correction block pays once for a wrong codeword however many of its 8 modules are
    // hidden, so a codeword already hit is passed over.
    if (!under(x, y) || hit[static_cast<std::size_t>(j)]) continue;
    hit[static_cast<std::size_t>(j)] = 1;
    ++coverage.Damaged[static_cast<std::size_t>(BlockOfCodeword(cell, j))];
  }
  return coverage;
}

}  // namespace liveqr
