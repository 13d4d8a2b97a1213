#include "qr/mask.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "qr/eight_chars.h"
#include "qr/mask_rules.h"
#include "qr/version.h"

namespace liveqr {
namespace {

using mask_rules::MaskCondition;
using mask_rules::TBitLine;

// Every mask repeats after 12 rows and 12 columns (the periods are 2, 3, 4 and
// 6), so a row's pattern depends on y mod 12 only.
constexpr std::int32_t kPeriod = 12;
constexpr std::int32_t kMaxSize = TSymbolKind{false, kMaxQRVersion}.Side();
constexpr std::size_t kMaxWords = mask_rules::WordsFor(kMaxSize);

// kMaskRows[mask][y mod 12] has bit x set where the mask inverts (x, y).
using TMaskRows = std::array<std::array<TBitLine<kMaxWords>, kPeriod>, kQRMasks.size()>;
constexpr TMaskRows MakeMaskRows() {
  TMaskRows rows{};
  for (std::int32_t mask : kQRMasks)
    for (std::int32_t y = 0; y < kPeriod; ++y)
      for (std::int32_t x = 0; x < kMaxSize; ++x)
        if (MaskCondition(mask, y, x)) rows[mask][y].Set(x);
  return rows;
}
constexpr TMaskRows kMaskRows = MakeMaskRows();

// The same patterns one byte per module, for masking the cells themselves.
using TMaskCells =
    std::array<std::array<std::array<std::uint8_t, kMaxSize>, kPeriod>, kQRMasks.size()>;
constexpr TMaskCells MakeMaskCells() {
  TMaskCells cells{};
  for (std::int32_t mask : kQRMasks)
    for (std::int32_t y = 0; y < kPeriod; ++y)
      for (std::int32_t x = 0; x < kMaxSize; ++x) cells[mask][y][x] = MaskCondition(mask, y, x);
  return cells;
}
constexpr TMaskCells kMaskCells = MakeMaskCells();

// Fast path: ApplyMask and the packing below read and write eight cells per
// word, where a loop per cell would test each cell's kind on its own.
// Measured by qr_symbol_bench, BM_LiveQR_BuildMatrix.
using eight_chars::LoadEight;
using eight_chars::StoreEight;

// Byte-wise constants: each repeats one byte eight times.
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
constexpr std::uint64_t kHigh = 0x8080808080808080u;
constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kToZero = 0x5050505050505050u;     // 0x30 ("0") + 0x50 sets bit 7
constexpr std::uint64_t kToTwo = 0x4E4E4E4E4E4E4E4Eu;      // 0x32 ("2") + 0x4E sets bit 7
constexpr std::uint64_t kCellOne = 0x3131313131313131u;    // "1" in every byte
constexpr std::uint64_t kMaskedSum = 0x3939393939393939u;  // "9": "1" becomes "8", "0" "9"
// Multiplying bit 0 of byte k by this moves it to bit 56 + k.
constexpr std::uint64_t kGatherMultiplier = 0x0102040810204080u;

// Bit 0 of byte k tells whether cell k is dark, by the matrix's own rule.
std::uint64_t DarkBytes(std::uint64_t v) {
  // Bit 7 of each byte: its low seven bits are "0" (0x30) or above.
  const std::uint64_t fromZero = ((v & kLow7) + kToZero) & kHigh;
  // A byte of 0x80 or more is below "0" where char is signed, above it otherwise.
  const std::uint64_t inRange =
      std::is_signed<char>::value ? fromZero & ~v : fromZero | (v & kHigh);
  return (inRange >> 7) & v & kOnes;
}

// Bit 0 of byte k tells whether cell k is maskable: not above "1" as an
// unsigned byte.
std::uint64_t MaskableBytes(std::uint64_t v) {
  const std::uint64_t fromTwo = ((v & kLow7) + kToTwo) & kHigh;
  return (~(fromTwo | v) & kHigh) >> 7;
}

// Bit 0 of byte k tells whether byte k is "1".
std::uint64_t OneBytes(std::uint64_t v) {
  const std::uint64_t x = v ^ kCellOne;
  return (~(((x & kLow7) + kLow7) | x) & kHigh) >> 7;
}

// Bit 0 of each byte gathered into one byte, byte k giving bit k.
std::uint32_t GatherBits(std::uint64_t bytes) {
  return static_cast<std::uint32_t>((bytes * kGatherMultiplier) >> 56);
}

// h rows with an empty line before the first and after the last, so that the
// rules may look one row beyond either edge without a test. The lines sit in
// the object, room for the largest symbol, so that scoring the masks takes
// no heap block, where vectors took four per symbol (measured by
// qr_symbol_bench, BM_LiveQR_EncodeSymbol with automatic masks).
template <std::size_t N>
struct TPaddedRows {
  explicit TPaddedRows(std::int32_t h) {
    std::fill_n(Lines.begin(), static_cast<std::size_t>(h) + 2, TBitLine<N>{});
  }
  TBitLine<N>* Rows() { return Lines.data() + 1; }
  const TBitLine<N>* Rows() const { return Lines.data() + 1; }
  std::array<TBitLine<N>, kMaxSize + 2> Lines;
};

// The symbol as packed rows: which modules are dark and which may be masked.
// Masking a candidate is then dark ^ (maskable & pattern) per row.
template <std::size_t N>
struct TPackedSymbol {
  explicit TPackedSymbol(const TMatrix& matrix)
      : Width(matrix.Width), Height(matrix.Height), Dark(Height), Maskable(Height) {
    const char* cells = matrix.Cells.data();
    TBitLine<N>* dark = Dark.Rows();
    TBitLine<N>* maskable = Maskable.Rows();
    for (std::int32_t y = 0; y < Height; ++y, cells += Width) {
      std::int32_t x = 0;
      for (; x + 8 <= Width; x += 8) {
        const std::uint64_t v = LoadEight(cells + x);
        dark[y].w[x >> 6] |= std::uint64_t{GatherBits(DarkBytes(v))} << (x & 63);
        maskable[y].w[x >> 6] |= std::uint64_t{GatherBits(MaskableBytes(v))} << (x & 63);
      }
      for (; x < Width; ++x) {
        if (TMatrix::IsDarkValue(cells[x])) dark[y].Set(x);
        if (!TMatrix::IsFunctionValue(cells[x])) maskable[y].Set(x);
      }
    }
  }

  void Mask(std::int32_t mask, TPaddedRows<N>& masked) const {
    const TBitLine<N>* dark = Dark.Rows();
    const TBitLine<N>* maskable = Maskable.Rows();
    TBitLine<N>* rows = masked.Rows();
    for (std::int32_t y = 0; y < Height; ++y) {
      const TBitLine<kMaxWords>& pattern = kMaskRows[mask][y % kPeriod];
      for (std::size_t i = 0; i < N; ++i)
        rows[y].w[i] = dark[y].w[i] ^ (maskable[y].w[i] & pattern.w[i]);
    }
  }

  std::int32_t Width, Height;
  TPaddedRows<N> Dark, Maskable;
};

template <std::size_t N>
std::int32_t MicroQRPenalty(const TBitLine<N>* rows, std::int32_t w, std::int32_t h) {
  std::int32_t right = 0;
  for (std::int32_t y = 1; y < h; ++y) right += rows[y].Bit(w - 1);
  const std::int32_t bottom = mask_rules::PopCount(rows[h - 1] & ~mask_rules::FirstBits<N>(1) &
                                                   mask_rules::FirstBits<N>(w));
  return -mask_rules::MicroQREvaluation(right, bottom);
}

// scratch has room for the rows' neighbour sets.
template <std::size_t N>
std::int32_t Penalty(const TQRCode& code, const TPaddedRows<N>& rows, std::int32_t w,
                     std::int32_t h, TPaddedRows<N>& scratch) {
  return code.MicroQR ? MicroQRPenalty(rows.Rows(), w, h)
                      : mask_rules::SymbolPenalty(rows.Rows(), w, h, scratch.Rows());
}

template <std::size_t N>
std::int32_t PackedPenalty(const TQRCode& code, const TMatrix& matrix) {
  const TPackedSymbol<N> symbol(matrix);
  TPaddedRows<N> scratch(symbol.Height);
  return Penalty(code, symbol.Dark, symbol.Width, symbol.Height, scratch);
}

// The first of code's masks whose penalty(mask) is lowest.
template <typename F>
std::int32_t LowestPenaltyMask(const TQRCode& code, F&& penalty) {
  std::int32_t best = -1;
  std::int32_t bestPenalty = 0;
  for (std::int32_t mask : code.Kind().Masks()) {
    const std::int32_t p = penalty(mask);
    if (best < 0 || p < bestPenalty) {
      best = mask;
      bestPenalty = p;
    }
  }
  return best;
}

// Fast path: a Micro QR symbol is judged by its right column and bottom row
// alone, so only those cells are read, once, as bits, and each mask is tried
// by a few word operations on them, where packing the whole symbol and
// masking every row costs more than the judging. Measured by qr_symbol_bench,
// BM_LiveQR_EncodeSymbol_Micro with automatic masks.
std::int32_t MicroQRSelectMask(const TQRCode& code, const TMatrix& matrix) {
  const std::int32_t w = matrix.Width;
  const std::int32_t h = matrix.Height;
  const char* cells = matrix.Cells.data();
  // Bit k: cell k of the right column (y = k) or of the bottom row (x = k),
  // from k = 1 on.
  std::uint64_t darkRight = 0, maskableRight = 0, darkBottom = 0, maskableBottom = 0;
  for (std::int32_t k = 1; k < h; ++k) {
    const char c = cells[static_cast<std::size_t>(w - 1) + static_cast<std::size_t>(k) * w];
    darkRight |= std::uint64_t{TMatrix::IsDarkValue(c)} << k;
    maskableRight |= std::uint64_t{!TMatrix::IsFunctionValue(c)} << k;
  }
  const char* bottomRow = cells + static_cast<std::size_t>(h - 1) * w;
  for (std::int32_t k = 1; k < w; ++k) {
    darkBottom |= std::uint64_t{TMatrix::IsDarkValue(bottomRow[k])} << k;
    maskableBottom |= std::uint64_t{!TMatrix::IsFunctionValue(bottomRow[k])} << k;
  }
  return LowestPenaltyMask(code, [&](std::int32_t mask) {
    std::uint64_t invertRight = 0;
    for (std::int32_t k = 1; k < h; ++k)
      invertRight |= std::uint64_t{kMaskCells[mask][k % kPeriod][w - 1]} << k;
    const std::uint64_t invertBottom = kMaskRows[mask][(h - 1) % kPeriod].w[0];
    const std::int32_t right = mask_rules::PopCount(darkRight ^ (maskableRight & invertRight));
    const std::int32_t bottom = mask_rules::PopCount(darkBottom ^ (maskableBottom & invertBottom));
    return -mask_rules::MicroQREvaluation(right, bottom);
  });
}

template <std::size_t N>
std::int32_t PackedSelectMask(const TQRCode& code, const TMatrix& matrix) {
  const TPackedSymbol<N> symbol(matrix);
  TPaddedRows<N> rows(symbol.Height);
  TPaddedRows<N> scratch(symbol.Height);
  return LowestPenaltyMask(code, [&](std::int32_t mask) {
    symbol.Mask(mask, rows);
    return Penalty(code, rows, symbol.Width, symbol.Height, scratch);
  });
}

// Fast path: a symbol up to 32 modules wide packs two or more of its rows
// into one word, side by side in lanes, so that each word operation of the
// rules scores that many rows or columns at once (three for version 1),
// where a word per row leaves half of it or more empty. Measured by
// qr_symbol_bench, BM_LiveQR_EncodeSymbol at version 1 with automatic masks.
//
// Lane l of word m holds row m + Depth l, bit l Width + x for column x, so
// words m and m + 1 hold rows one below the other in every lane, and the
// column rules read down words as the row rules read along them. Words from
// -1 to Depth + 6 are kept: the column rules look one row above a start and
// seven below it. Rows outside the symbol are light (0); the rules mask out
// the starts whose reads would cross from one lane into the next.
constexpr std::int32_t kMaxLaneWidth = 32;
constexpr std::int32_t kMaxDepth = (kMaxSize + 1) / 2;
constexpr std::int32_t kLaneWords = kMaxDepth + 8;

// The low n bits of a word; none when n <= 0.
constexpr std::uint64_t LowBits(std::int32_t n) {
  return n >= 64 ? ~std::uint64_t{0} : n <= 0 ? 0 : (std::uint64_t{1} << n) - 1;
}

struct TLaneShape {
  TLaneShape(std::int32_t width, std::int32_t height)
      : Width(width),
        Height(height),
        Lanes(std::min(64 / width, height)),
        Depth((height + Lanes - 1) / Lanes) {
    for (std::int32_t l = 0; l < Lanes; ++l) {
      const std::int32_t shift = l * Width;
      Starts |= std::uint64_t{1} << shift;
      Columns |= LowBits(Width) << shift;
      RunStarts |= LowBits(Width - 4) << shift;
      BlockStarts |= LowBits(Width - 1) << shift;
      FinderStarts |= LowBits(Width - 6) << shift;
    }
    for (std::int32_t m = 0; m < Depth; ++m) {
      RowRuns[m] = RunStarts & Fitting(m, 0);
      Blocks[m] = BlockStarts & Fitting(m, 1);
      ColumnRuns[m] = Columns & Fitting(m, 4);
      ColumnFinders[m] = Columns & Fitting(m, 6);
    }
  }

  // The lanes whose row m + Depth l + d lies in the symbol, as their bits.
  std::uint64_t Fitting(std::int32_t m, std::int32_t d) const {
    const std::int32_t left = Height - d - m;
    const std::int32_t lanes = left <= 0 ? 0 : std::min(Lanes, (left + Depth - 1) / Depth);
    return LowBits(lanes * Width);
  }

  std::int32_t Width, Height, Lanes, Depth;
  std::uint64_t Starts = 0;   // the first bit of each lane
  std::uint64_t Columns = 0;  // every bit of every lane
  // The starts of a run of five, a 2 x 2 block and a finder-like pattern
  // along a row, in every lane.
  std::uint64_t RunStarts = 0, BlockStarts = 0, FinderStarts = 0;
  // By word, those starts in the lanes whose rows the rule reaches lie in
  // the symbol: a row; a row and the one below; five rows down; seven down.
  std::array<std::uint64_t, kMaxDepth> RowRuns, Blocks, ColumnRuns, ColumnFinders;
};

// Rules 1 to 4 of the lanes words[-1] to words[Depth + 6].
std::int32_t LanePenalty(const TLaneShape& shape, const std::uint64_t* words) {
  using mask_rules::kBlockWeight;
  using mask_rules::kFinderLikeWeight;
  using mask_rules::kRunWeight;
  using mask_rules::PopCount;
  const std::uint64_t inner = ~shape.Starts;
  // same[m]: where rows m and m + 1 are equal, in every lane; the row above
  // the first of lane 0 is outside, so none there.
  std::array<std::uint64_t, kLaneWords> sameDown;
  std::uint64_t* same = sameDown.data() + 1;
  same[-1] = ~(words[-1] ^ words[0]) & shape.Columns & ~LowBits(shape.Width);
  for (std::int32_t m = 0; m < shape.Depth + 3; ++m)
    same[m] = ~(words[m] ^ words[m + 1]) & shape.Columns;
  std::int32_t penalty = 0;
  std::int32_t dark = 0;
  for (std::int32_t m = 0; m < shape.Depth; ++m) {
    const std::uint64_t line = words[m];
    // Rule 1 along the rows.
    const std::uint64_t along = ~(line ^ (line >> 1));
    const std::uint64_t five =
        along & (along >> 1) & (along >> 2) & (along >> 3) & shape.RowRuns[m];
    penalty += PopCount(five) + (kRunWeight - 1) * PopCount(five & ~((along << 1) & inner));
    // Rule 3 along the rows.
    const std::uint64_t pattern =
        line & (line >> 2) & (line >> 3) & (line >> 4) & (line >> 6) & shape.FinderStarts;
    if (pattern != 0) {
      const std::uint64_t light =
          ((line << 1) & inner) | (line >> 1) | (line >> 5) | ((line & inner) >> 7);
      penalty += kFinderLikeWeight * PopCount(pattern & ~light);
    }
    // Rule 2 on this row and the one below.
    const std::uint64_t below = words[m + 1];
    const std::uint64_t block =
        same[m] & ~(line ^ (line >> 1)) & ~(below ^ (below >> 1)) & shape.Blocks[m];
    penalty += kBlockWeight * PopCount(block);
    // Rule 1 down the columns.
    const std::uint64_t down =
        same[m] & same[m + 1] & same[m + 2] & same[m + 3] & shape.ColumnRuns[m];
    penalty += PopCount(down) + (kRunWeight - 1) * PopCount(down & ~same[m - 1]);
    // Rule 3 down the columns.
    const std::uint64_t column =
        line & words[m + 2] & words[m + 3] & words[m + 4] & words[m + 6] & shape.ColumnFinders[m];
    if (column != 0) {
      const std::uint64_t light = words[m - 1] | words[m + 1] | words[m + 5] | words[m + 7];
      penalty += kFinderLikeWeight * PopCount(column & ~light);
    }
    dark += PopCount(line);
  }
  return penalty + mask_rules::BalancePenalty(dark, shape.Width * shape.Height);
}

// The rows of a symbol up to kMaxLaneWidth wide in lanes: which modules are
// dark and which may be masked.
struct TLaneSymbol {
  // Packed eight cells at a time, as TPackedSymbol packs them, into rows of
  // their own: no padded lines to clear.
  explicit TLaneSymbol(const TMatrix& matrix) : Shape(matrix.Width, matrix.Height) {
    const std::int32_t w = matrix.Width;
    const char* cells = matrix.Cells.data();
    for (std::int32_t y = 0; y < matrix.Height; ++y, cells += w) {
      std::uint64_t dark = 0, maskable = 0;
      std::int32_t x = 0;
      for (; x + 8 <= w; x += 8) {
        const std::uint64_t v = LoadEight(cells + x);
        dark |= std::uint64_t{GatherBits(DarkBytes(v))} << x;
        maskable |= std::uint64_t{GatherBits(MaskableBytes(v))} << x;
      }
      for (; x < w; ++x) {
        dark |= std::uint64_t{TMatrix::IsDarkValue(cells[x])} << x;
        maskable |= std::uint64_t{!TMatrix::IsFunctionValue(cells[x])} << x;
      }
      Dark[y] = dark;
      Maskable[y] = maskable;
    }
  }

  // The rows, masked with mask (-1: none), into words[-1] to
  // words[Depth + 6].
  void Fill(std::int32_t mask, std::uint64_t* words) const {
    std::fill_n(words, Shape.Depth, std::uint64_t{0});
    for (std::int32_t y = 0, l = 0; y < Shape.Height; ++l) {
      const std::int32_t shift = l * Shape.Width;
      for (std::int32_t m = 0; m < Shape.Depth && y < Shape.Height; ++m, ++y) {
        std::uint64_t row = Dark[y];
        if (mask >= 0) row ^= Maskable[y] & kMaskRows[mask][y % kPeriod].w[0];
        words[m] |= row << shift;
      }
    }
    // Lane l of word Depth + k is lane l + 1 of word k; lane l of word -1
    // lane l - 1 of word Depth - 1.
    for (std::int32_t m = Shape.Depth; m < Shape.Depth + 7; ++m)
      words[m] = words[m - Shape.Depth] >> Shape.Width;
    words[-1] = (words[Shape.Depth - 1] << Shape.Width) & Shape.Columns;
  }

  TLaneShape Shape;
  // Row y's dark modules and maskable ones, bit x for column x.
  std::array<std::uint64_t, kMaxSize> Dark, Maskable;
};

std::int32_t LaneSelectMask(const TQRCode& code, const TMatrix& matrix) {
  const TLaneSymbol symbol(matrix);
  std::array<std::uint64_t, kLaneWords> words;
  return LowestPenaltyMask(code, [&](std::int32_t mask) {
    symbol.Fill(mask, words.data() + 1);
    return LanePenalty(symbol.Shape, words.data() + 1);
  });
}

std::int32_t LanePenalty(const TMatrix& matrix) {
  const TLaneSymbol symbol(matrix);
  std::array<std::uint64_t, kLaneWords> words;
  symbol.Fill(-1, words.data() + 1);
  return LanePenalty(symbol.Shape, words.data() + 1);
}

// Runs the packed form with the fewest words that hold a row.
template <typename F>
std::int32_t ForRowWords(std::int32_t width, F&& f) {
  if (width <= 64) return f(std::integral_constant<std::size_t, 1>{});
  if (width <= 128) return f(std::integral_constant<std::size_t, 2>{});
  return f(std::integral_constant<std::size_t, 3>{});
}

}  // namespace

void ApplyMask(const TQRCode& code, TMatrix& matrix, std::int32_t mask) {
  if (!IsAllowedMask(false, mask)) return;
  const std::int32_t w = code.SymbolWidth;
  const std::int32_t h = code.SymbolHeight;
  assert(matrix.Width == w && matrix.Height == h && w <= kMaxSize);
  char* cells = matrix.Cells.data();
  // Eight cells at a time: a flipped cell becomes "8" when it is "1" and "9"
  // otherwise; every other byte stays.
  const auto maskEight = [](const char* eight, const std::uint8_t* inverted) {
    const std::uint64_t v = LoadEight(eight);
    const std::uint64_t flip =
        MaskableBytes(v) & LoadEight(reinterpret_cast<const char*>(inverted));
    const std::uint64_t masked = kMaskedSum - OneBytes(v);
    return v ^ ((v ^ masked) & (flip * 0xFF));
  };
  for (std::int32_t y = 0; y < h; ++y, cells += w) {
    const std::uint8_t* inverted = kMaskCells[mask][y % kPeriod].data();
    if (w < 8) {
      for (std::int32_t x = 0; x < w; ++x)
        if (inverted[x] && static_cast<unsigned char>(cells[x]) <= '1')
          cells[x] = cells[x] == '1' ? '8' : '9';
      continue;
    }
    // The last eight of a row overlap the eight before unless the width is a
    // multiple of eight. They are masked from the cells as they were, before
    // any store of the row: the overlap comes out the same either way, and a
    // load that reads a store it half overlaps would wait for it (measured by
    // qr_symbol_bench, BM_LiveQR_EncodeSymbol_Micro).
    const std::uint64_t tail = maskEight(cells + w - 8, inverted + w - 8);
    std::int32_t x = 0;
    for (; x + 8 <= w; x += 8) StoreEight(cells + x, maskEight(cells + x, inverted + x));
    if (x < w) StoreEight(cells + w - 8, tail);
  }
}

// Fast path: BuildMatrix knows which cells are data, so each group of eight
// cells is masked with one XOR, where ApplyMask works out from each cell's
// value whether it may be masked and what it becomes. Measured by
// qr_symbol_bench, BM_LiveQR_EncodeSymbol_Micro and BM_LiveQR_EncodeSymbol
// with mask 0 (BM_LiveQR_BuildMatrix for version 40).
void ApplyMaskToCells(const TQRCode& code, const char* flips, TMatrix& matrix, std::int32_t mask) {
  assert(IsAllowedMask(false, mask));
  const std::int32_t w = code.SymbolWidth;
  const std::int32_t h = code.SymbolHeight;
  assert(matrix.Width == w && matrix.Height == h && w <= kMaxSize);
  char* cells = matrix.Cells.data();
  // The pattern's bytes are 0 or 1; times 0xFF they select the whole flip.
  const auto maskEight = [](const char* eight, const char* flip, const std::uint8_t* inverted) {
    return LoadEight(eight) ^
           (LoadEight(flip) & (LoadEight(reinterpret_cast<const char*>(inverted)) * 0xFF));
  };
  for (std::int32_t y = 0; y < h; ++y, cells += w, flips += w) {
    const std::uint8_t* inverted = kMaskCells[mask][y % kPeriod].data();
    if (w < 8) {
      for (std::int32_t x = 0; x < w; ++x) cells[x] ^= inverted[x] ? flips[x] : 0;
      continue;
    }
    // As in ApplyMask, the overlapping last eight are worked out before any
    // store of the row; here that also keeps their first cells from
    // flipping twice.
    const std::uint64_t tail = maskEight(cells + w - 8, flips + w - 8, inverted + w - 8);
    std::int32_t x = 0;
    for (; x + 8 <= w; x += 8) StoreEight(cells + x, maskEight(cells + x, flips + x, inverted + x));
    if (x < w) StoreEight(cells + w - 8, tail);
  }
}

std::uint8_t MaskPhase(std::int32_t x, std::int32_t y) {
  return static_cast<std::uint8_t>(y % kPeriod * kPeriod + x % kPeriod);
}

// The data cell each mask turns a "0" or "1" into, by phase: XOR with 0x09
// turns "0" into "9" and "1" into "8".
using TPhaseFlips = std::array<std::array<char, kPeriod * kPeriod>, kQRMasks.size()>;
constexpr TPhaseFlips MakePhaseFlips() {
  TPhaseFlips flips{};
  for (std::int32_t mask : kQRMasks)
    for (std::int32_t y = 0; y < kPeriod; ++y)
      for (std::int32_t x = 0; x < kPeriod; ++x)
        flips[mask][y * kPeriod + x] = MaskCondition(mask, y, x) ? 0x09 : 0;
  return flips;
}
constexpr TPhaseFlips kPhaseFlips = MakePhaseFlips();

std::vector<char> MaskFlipsInOrder(const std::vector<std::uint8_t>& phases) {
  std::vector<char> flips(kQRMasks.size() * phases.size());
  char* flip = flips.data();
  for (std::int32_t mask : kQRMasks)
    for (std::uint8_t phase : phases) *flip++ = kPhaseFlips[mask][phase];
  return flips;
}

// Fast path: a fixed mask is applied as each data cell is placed, where
// masking the rows afterwards reads words of cells just stored one byte at a
// time, and waits for those stores (the largest cost of masking a small
// symbol); each cell's flip is looked up beforehand, where finding it by the
// cell's phase costs a load more per cell. Measured by qr_symbol_bench,
// BM_LiveQR_EncodeSymbol_Micro and BM_LiveQR_EncodeSymbol with mask 0.
void PlaceMaskedDataInOrder(const TQRCode& code, const std::vector<std::uint16_t>& order,
                            const char* flips, TMatrix& matrix) {
  const std::size_t count = std::min(code.BitString.size(), order.size());
  // Plain pointers, as in PlaceDataInOrder.
  const char* const bits = code.BitString.data();
  const std::uint16_t* const cell = order.data();
  char* const cells = matrix.Cells.data();
  std::size_t i = 0;
  for (; i < count; ++i) cells[cell[i]] = static_cast<char>(bits[i] ^ flips[i]);
  for (; i < order.size(); ++i) cells[cell[i]] = static_cast<char>('0' ^ flips[i]);
}

std::int32_t MaskPenalty(const TQRCode& code, const TMatrix& matrix) {
  if (matrix.Width <= 0 || matrix.Height <= 0) return 0;
  assert(matrix.Width <= kMaxSize && matrix.Height <= kMaxSize);
  if (!code.MicroQR && matrix.Width <= kMaxLaneWidth) return LanePenalty(matrix);
  return ForRowWords(matrix.Width, [&](auto words) {
    return PackedPenalty<decltype(words)::value>(code, matrix);
  });
}

std::int32_t SelectMask(const TQRCode& code, TMatrix& matrix) {
  // The candidates are scored on a packed copy; the copy slot still ends up
  // holding the unmasked cells, as trying each mask on the cells would leave it.
  matrix.SaveCells();
  if (code.RMQR) return kRMQRMasks.front();  // its one mask
  if (matrix.Width <= 0 || matrix.Height <= 0) return *code.Kind().Masks().begin();
  assert(matrix.Width <= kMaxSize && matrix.Height <= kMaxSize);
  if (code.MicroQR) return MicroQRSelectMask(code, matrix);
  if (matrix.Width <= kMaxLaneWidth) return LaneSelectMask(code, matrix);
  return ForRowWords(matrix.Width, [&](auto words) {
    return PackedSelectMask<decltype(words)::value>(code, matrix);
  });
}

}  // namespace liveqr
