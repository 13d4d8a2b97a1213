#include "qr/mask.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "qr/mask_rules.h"

namespace liveqr {
namespace {

using mask_rules::MaskCondition;
using mask_rules::TBitLine;

// Every mask repeats after 12 rows and 12 columns (the periods are 2, 3, 4 and
// 6), so a row's pattern depends on y mod 12 and a column's on x mod 12.
constexpr std::int32_t kPeriod = 12;
constexpr std::int32_t kMaxSize = 177;
constexpr std::size_t kMaxWords = mask_rules::WordsFor(kMaxSize);

using TMaskLines = std::array<std::array<TBitLine<kMaxWords>, kPeriod>, 8>;

// kMaskLines[mask][y mod 12] has bit x set where the mask inverts (x, y);
// transposed, it is also the column pattern for x mod 12.
constexpr TMaskLines MakeMaskRowLines(bool transposed) {
  TMaskLines lines{};
  for (std::int32_t mask = 0; mask < 8; ++mask)
    for (std::int32_t r = 0; r < kPeriod; ++r)
      for (std::int32_t p = 0; p < kMaxSize; ++p)
        if (transposed ? MaskCondition(mask, p, r) : MaskCondition(mask, r, p))
          lines[mask][r].Set(p);
  return lines;
}
constexpr TMaskLines kMaskRows = MakeMaskRowLines(false);
constexpr TMaskLines kMaskColumns = MakeMaskRowLines(true);

// The same row patterns one byte per module, for masking the cells themselves.
using TMaskCells = std::array<std::array<std::array<std::uint8_t, kMaxSize>, kPeriod>, 8>;
constexpr TMaskCells MakeMaskCells() {
  TMaskCells cells{};
  for (std::int32_t mask = 0; mask < 8; ++mask)
    for (std::int32_t r = 0; r < kPeriod; ++r)
      for (std::int32_t x = 0; x < kMaxSize; ++x) cells[mask][r][x] = MaskCondition(mask, r, x);
  return cells;
}
constexpr TMaskCells kMaskCells = MakeMaskCells();

constexpr std::int32_t kMicroQRMasks[] = {1, 4, 6, 7};
constexpr std::int32_t kQRMasks[] = {0, 1, 2, 3, 4, 5, 6, 7};

template <std::size_t N>
TBitLine<N> Prefix(const TBitLine<kMaxWords>& line) {
  TBitLine<N> r;
  for (std::size_t i = 0; i < N; ++i) r.w[i] = line.w[i];
  return r;
}

// The symbol as packed rows and columns: which modules are dark and which may
// be masked. Masking a candidate is then D ^ (M & pattern) per line.
template <std::size_t N>
struct TPackedSymbol {
  TPackedSymbol(const TMatrix& matrix, bool withColumns)
      : Width(matrix.Width), Height(matrix.Height), Dark(Height), Maskable(Height) {
    if (withColumns) {
      DarkColumns.resize(Width);
      MaskableColumns.resize(Width);
    }
    const char* cells = matrix.Cells.data();
    for (std::int32_t y = 0; y < Height; ++y) {
      for (std::int32_t x = 0; x < Width; ++x) {
        const char c = *cells++;
        const bool dark = TMatrix::IsDarkValue(c);
        const bool maskable = !TMatrix::IsFunctionValue(c);
        if (dark) Dark[y].Set(x);
        if (maskable) Maskable[y].Set(x);
        if (!withColumns) continue;
        if (dark) DarkColumns[x].Set(y);
        if (maskable) MaskableColumns[x].Set(y);
      }
    }
  }

  void Mask(std::int32_t mask, std::vector<TBitLine<N>>& rows,
            std::vector<TBitLine<N>>& columns) const {
    for (std::int32_t y = 0; y < Height; ++y)
      rows[y] = Dark[y] ^ (Maskable[y] & Prefix<N>(kMaskRows[mask][y % kPeriod]));
    for (std::size_t x = 0; x < DarkColumns.size(); ++x)
      columns[x] =
          DarkColumns[x] ^ (MaskableColumns[x] & Prefix<N>(kMaskColumns[mask][x % kPeriod]));
  }

  std::int32_t Width, Height;
  std::vector<TBitLine<N>> Dark, Maskable;                // one per row
  std::vector<TBitLine<N>> DarkColumns, MaskableColumns;  // one per column, QR Code only
};

template <std::size_t N>
std::int32_t QRPenalty(const std::vector<TBitLine<N>>& rows,
                       const std::vector<TBitLine<N>>& columns, std::int32_t w, std::int32_t h) {
  using namespace mask_rules;
  std::int32_t penalty = 0;
  std::int32_t dark = 0;
  for (std::int32_t y = 0; y < h; ++y) {
    penalty += RunPenalty(rows[y], w) + FinderPenalty(rows[y], w);
    if (y > 0) penalty += BlockPenalty(rows[y - 1], rows[y], w);
    dark += PopCount(rows[y]);
  }
  for (std::int32_t x = 0; x < w; ++x)
    penalty += RunPenalty(columns[x], h) + FinderPenalty(columns[x], h);
  return penalty + BalancePenalty(dark, w * h);
}

template <std::size_t N>
std::int32_t MicroQRPenalty(const std::vector<TBitLine<N>>& rows, std::int32_t w, std::int32_t h) {
  std::int32_t right = 0;
  for (std::int32_t y = 1; y < h; ++y) right += rows[y].Bit(w - 1);
  const std::int32_t bottom = mask_rules::PopCount(rows[h - 1] & ~mask_rules::FirstBits<N>(1) &
                                                   mask_rules::FirstBits<N>(w));
  return -mask_rules::MicroQREvaluation(right, bottom);
}

template <std::size_t N>
std::int32_t Penalty(const TQRCode& code, const std::vector<TBitLine<N>>& rows,
                     const std::vector<TBitLine<N>>& columns, std::int32_t w, std::int32_t h) {
  return code.MicroQR ? MicroQRPenalty(rows, w, h) : QRPenalty(rows, columns, w, h);
}

template <std::size_t N>
std::int32_t PackedPenalty(const TQRCode& code, const TMatrix& matrix) {
  const TPackedSymbol<N> symbol(matrix, !code.MicroQR);
  return Penalty(code, symbol.Dark, symbol.DarkColumns, symbol.Width, symbol.Height);
}

template <std::size_t N>
std::int32_t PackedSelectMask(const TQRCode& code, const TMatrix& matrix) {
  const TPackedSymbol<N> symbol(matrix, !code.MicroQR);
  std::vector<TBitLine<N>> rows(symbol.Height);
  std::vector<TBitLine<N>> columns(symbol.DarkColumns.size());
  std::int32_t best = -1;
  std::int32_t bestPenalty = 0;
  const auto tryMask = [&](std::int32_t mask) {
    symbol.Mask(mask, rows, columns);
    const std::int32_t penalty = Penalty(code, rows, columns, symbol.Width, symbol.Height);
    if (best < 0 || penalty < bestPenalty) {
      best = mask;
      bestPenalty = penalty;
    }
  };
  if (code.MicroQR) {
    for (std::int32_t mask : kMicroQRMasks) tryMask(mask);
  } else {
    for (std::int32_t mask : kQRMasks) tryMask(mask);
  }
  return best;
}

// Runs the packed form with the fewest words that hold the symbol's side.
template <typename Result, typename F>
Result ForSymbolWords(std::int32_t size, F&& f) {
  if (size <= 64) return f(std::integral_constant<std::size_t, 1>{});
  if (size <= 128) return f(std::integral_constant<std::size_t, 2>{});
  return f(std::integral_constant<std::size_t, 3>{});
}

}  // namespace

bool IsMicroQRMask(std::int32_t mask) {
  return mask == 1 || mask == 4 || mask == 6 || mask == 7;
}

void ApplyMask(const TQRCode& code, TMatrix& matrix, std::int32_t mask) {
  if (static_cast<std::uint32_t>(mask) >= 8) return;
  const std::int32_t w = code.SymbolWidth;
  const std::int32_t h = code.SymbolHeight;
  assert(matrix.Width == w && matrix.Height == h && w <= kMaxSize);
  char* cells = matrix.Cells.data();
  for (std::int32_t y = 0; y < h; ++y, cells += w) {
    const std::uint8_t* inverted = kMaskCells[mask][y % kPeriod].data();
    for (std::int32_t x = 0; x < w; ++x) {
      const char c = cells[x];
      if (inverted[x] && !TMatrix::IsFunctionValue(c)) cells[x] = c == '1' ? '8' : '9';
    }
  }
}

std::int32_t MaskPenalty(const TQRCode& code, const TMatrix& matrix) {
  if (matrix.Width <= 0 || matrix.Height <= 0) return 0;
  assert(matrix.Width <= kMaxSize && matrix.Height <= kMaxSize);
  return ForSymbolWords<std::int32_t>(std::max(matrix.Width, matrix.Height), [&](auto words) {
    return PackedPenalty<decltype(words)::value>(code, matrix);
  });
}

std::int32_t SelectMask(const TQRCode& code, TMatrix& matrix) {
  // The candidates are scored on a packed copy; the copy slot still ends up
  // holding the unmasked cells, as trying each mask on the cells would leave it.
  matrix.SaveCells();
  if (matrix.Width <= 0 || matrix.Height <= 0) return code.MicroQR ? 1 : 0;
  assert(matrix.Width <= kMaxSize && matrix.Height <= kMaxSize);
  return ForSymbolWords<std::int32_t>(std::max(matrix.Width, matrix.Height), [&](auto words) {
    return PackedSelectMask<decltype(words)::value>(code, matrix);
  });
}

}  // namespace liveqr
