// The mask conditions, and the penalty rules on packed lines: one row or
// column of a symbol as bits, bit p the module at coordinate p, 1 for dark.
// Fast path: a whole line is scored with a few word operations, where the
// rules read literally visit every module once per rule and mask (as
// tests/qr/reference_penalty.h still does, to check this). Measured by
// qr_symbol_bench, BM_LiveQR_BuildMatrix with automatic masks. Internal to
// the mask stage; tests reach it here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace liveqr {
namespace mask_rules {

// The penalty weights of the four rules.
constexpr std::int32_t kRunWeight = 3;          // a run of five equal modules, +1 per module more
constexpr std::int32_t kBlockWeight = 3;        // each 2 x 2 block of one colour
constexpr std::int32_t kFinderLikeWeight = 40;  // each 1:1:3:1:1 pattern with light on both sides
constexpr std::int32_t kBalanceWeight = 10;     // per full step of the dark share away from 50 %
constexpr std::int32_t kBalanceStep = 5;        // percentage points per step
// Micro QR: the smaller edge's dark count weighs this much more than the larger.
constexpr std::int32_t kMicroQREdgeWeight = 16;

// True where mask (0 to 7) inverts the data module of row i, column j.
constexpr bool MaskCondition(std::int32_t mask, std::int32_t i, std::int32_t j) {
  switch (mask) {
    case 0:
      return (i + j) % 2 == 0;
    case 1:
      return i % 2 == 0;
    case 2:
      return j % 3 == 0;
    case 3:
      return (i + j) % 3 == 0;
    case 4:
      return (i / 2 + j / 3) % 2 == 0;
    case 5:
      return (i * j) % 2 + (i * j) % 3 == 0;
    case 6:
      return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    default:
      return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
  }
}

// N words hold a line of up to 64 N modules; bits at the line's length and
// above are 0, so the modules beyond either end read as light.
template <std::size_t N>
struct TBitLine {
  std::array<std::uint64_t, N> w{};

  constexpr bool Bit(std::int32_t p) const { return (w[p >> 6] >> (p & 63)) & 1u; }
  constexpr void Set(std::int32_t p) { w[p >> 6] |= std::uint64_t{1} << (p & 63); }
};

// The word count for a line of n modules, n in the range [1, 192].
constexpr std::size_t WordsFor(std::int32_t n) {
  return static_cast<std::size_t>((n + 63) / 64);
}

template <std::size_t N>
constexpr TBitLine<N> operator&(TBitLine<N> a, const TBitLine<N>& b) {
  for (std::size_t i = 0; i < N; ++i) a.w[i] &= b.w[i];
  return a;
}
template <std::size_t N>
constexpr TBitLine<N> operator|(TBitLine<N> a, const TBitLine<N>& b) {
  for (std::size_t i = 0; i < N; ++i) a.w[i] |= b.w[i];
  return a;
}
template <std::size_t N>
constexpr TBitLine<N> operator^(TBitLine<N> a, const TBitLine<N>& b) {
  for (std::size_t i = 0; i < N; ++i) a.w[i] ^= b.w[i];
  return a;
}
template <std::size_t N>
constexpr TBitLine<N> operator~(TBitLine<N> a) {
  for (std::size_t i = 0; i < N; ++i) a.w[i] = ~a.w[i];
  return a;
}

// Bit p of the result is bit p + k of the line, k in the range [1, 63].
template <std::size_t N>
constexpr TBitLine<N> Ahead(const TBitLine<N>& line, unsigned k) {
  TBitLine<N> r;
  for (std::size_t i = 0; i + 1 < N; ++i) r.w[i] = (line.w[i] >> k) | (line.w[i + 1] << (64 - k));
  r.w[N - 1] = line.w[N - 1] >> k;
  return r;
}

// Bit p of the result is bit p - 1 of the line; bit 0 is 0.
template <std::size_t N>
constexpr TBitLine<N> Behind(const TBitLine<N>& line) {
  TBitLine<N> r;
  for (std::size_t i = N - 1; i > 0; --i) r.w[i] = (line.w[i] << 1) | (line.w[i - 1] >> 63);
  r.w[0] = line.w[0] << 1;
  return r;
}

// Bits 0 to n - 1; none when n <= 0.
template <std::size_t N>
constexpr TBitLine<N> FirstBits(std::int32_t n) {
  TBitLine<N> r;
  for (std::size_t i = 0; i < N; ++i) {
    const std::int32_t left = n - static_cast<std::int32_t>(64 * i);
    r.w[i] = left >= 64 ? ~std::uint64_t{0} : left > 0 ? (std::uint64_t{1} << left) - 1 : 0;
  }
  return r;
}

inline std::int32_t PopCount(std::uint64_t v) {
  v = v - ((v >> 1) & 0x5555555555555555u);
  v = (v & 0x3333333333333333u) + ((v >> 2) & 0x3333333333333333u);
  v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<std::int32_t>((v * 0x0101010101010101u) >> 56);
}

template <std::size_t N>
inline std::int32_t PopCount(const TBitLine<N>& line) {
  std::int32_t count = 0;
  for (std::size_t i = 0; i < N; ++i) count += PopCount(line.w[i]);
  return count;
}

template <std::size_t N>
bool Any(const TBitLine<N>& line) {
  std::uint64_t any = 0;
  for (std::size_t i = 0; i < N; ++i) any |= line.w[i];
  return any != 0;
}

// Rule 4: the share of dark modules in percent, rounded half up, adds 10 for
// every full 5 points it lies away from 50.
// Both counts are at most 177 x 177, so the product fits 32 bits.
inline std::int32_t BalancePenalty(std::int32_t dark, std::int32_t total) {
  const std::int32_t percent = (dark * 100 + total / 2) / total;
  return kBalanceWeight * (std::abs(percent - 50) / kBalanceStep);
}

// Both rules below look at the modules a few steps along a line from every
// start position p at once; a step is one column along a row, or one row down
// a column, where the lines are whole rows side by side. Each takes the lines
// it needs through a function of the step, so that a line is only made when it
// is asked for.

// Rule 1 from the equal-neighbour sets: same(k) has bit p set where the
// modules k and k + 1 steps from p are equal, for k = -1 to 3. A maximal run
// of L >= 5 equal modules holds L - 4 windows of five and adds
// kRunWeight + L - 5: one per window and kRunWeight - 1 more for its first
// window, the one not preceded by an equal pair.
template <std::size_t N, typename Same>
std::int32_t RunWindowPenalty(const Same& same, const TBitLine<N>& starts) {
  const TBitLine<N> five = same(0) & same(1) & same(2) & same(3) & starts;
  return PopCount(five) + (kRunWeight - 1) * PopCount(five & ~same(-1));
}

// Rule 3 from the modules at(k) that lie k steps from each start, for k = -1
// to 7, light outside the symbol: dark, light, dark, dark, dark, light, dark,
// with a light module right before and right after, adds kFinderLikeWeight.
template <std::size_t N, typename At>
std::int32_t FinderLikePenalty(const At& at, const TBitLine<N>& starts) {
  const TBitLine<N> dark = at(0) & at(2) & at(3) & at(4) & at(6) & starts;
  if (!Any(dark)) return 0;
  return kFinderLikeWeight * PopCount(dark & ~(at(-1) | at(1) | at(5) | at(7)));
}

// The line moved k steps: bit p of the result is bit p + k of the line, for k
// from -1 to 7.
template <std::size_t N>
TBitLine<N> Step(const TBitLine<N>& line, std::int32_t k) {
  return k < 0 ? Behind(line) : k == 0 ? line : Ahead(line, static_cast<unsigned>(k));
}

// Rule 1 along a line of n modules.
template <std::size_t N>
std::int32_t RunPenalty(const TBitLine<N>& line, std::int32_t n) {
  const TBitLine<N> same = ~(line ^ Ahead(line, 1));
  return RunWindowPenalty([&](std::int32_t k) { return Step(same, k); }, FirstBits<N>(n - 4));
}

// Rule 2 on two neighbouring rows of n modules: every 2 x 2 block of equal
// colour adds kBlockWeight; overlapping blocks count separately.
template <std::size_t N>
std::int32_t BlockPenalty(const TBitLine<N>& row, const TBitLine<N>& below, std::int32_t n) {
  const TBitLine<N> same =
      ~(row ^ below) & ~(row ^ Ahead(row, 1)) & ~(below ^ Ahead(below, 1)) & FirstBits<N>(n - 1);
  return kBlockWeight * PopCount(same);
}

// Rule 3 along a line of n modules.
template <std::size_t N>
std::int32_t FinderPenalty(const TBitLine<N>& line, std::int32_t n) {
  return FinderLikePenalty([&](std::int32_t k) { return Step(line, k); }, FirstBits<N>(n - 6));
}

// Rules 1 to 4 of a symbol of w x h modules, given its rows; the columns are
// scored a whole row of them at a time. rows[-1] and rows[h] are empty lines
// (light beyond the edge), and below has room for h lines after an empty
// below[-1].
template <std::size_t N>
std::int32_t SymbolPenalty(const TBitLine<N>* rows, std::int32_t w, std::int32_t h,
                           TBitLine<N>* below) {
  const TBitLine<N> columns = FirstBits<N>(w);
  // below[y]: where rows y and y + 1 are equal.
  for (std::int32_t y = 0; y + 1 < h; ++y) below[y] = ~(rows[y] ^ rows[y + 1]) & columns;
  std::int32_t penalty = 0;
  std::int32_t dark = 0;
  for (std::int32_t y = 0; y < h; ++y) {
    penalty += RunPenalty(rows[y], w) + FinderPenalty(rows[y], w);
    if (y + 1 < h) penalty += BlockPenalty(rows[y], rows[y + 1], w);
    if (y + 5 <= h) {
      penalty += RunWindowPenalty(
          [&](std::int32_t k) -> const TBitLine<N>& { return below[y + k]; }, columns);
    }
    if (y + 7 <= h) {
      penalty += FinderLikePenalty(
          [&](std::int32_t k) -> const TBitLine<N>& { return rows[y + k]; }, columns);
    }
    dark += PopCount(rows[y]);
  }
  return penalty + BalancePenalty(dark, w * h);
}

// Micro QR, from the dark module counts of the right column and the bottom row
// (each without its first cell, a timing module): the smaller count times
// kMicroQREdgeWeight plus the larger. The higher the better.
inline std::int32_t MicroQREvaluation(std::int32_t right, std::int32_t bottom) {
  return right < bottom ? right * kMicroQREdgeWeight + bottom : bottom * kMicroQREdgeWeight + right;
}

}  // namespace mask_rules
}  // namespace liveqr
