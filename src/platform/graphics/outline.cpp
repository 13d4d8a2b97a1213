#include "platform/graphics/outline.h"

#include <algorithm>
#include <cassert>

namespace liveqr {
namespace {

// Directions of travel along the grid lines, clockwise on the screen.
enum : std::uint8_t { kRight, kDown, kLeft, kUp };

// What a crossing of grid lines is, by the four cells around it: bit 0 the
// cell above left, 1 above right, 2 below left, 3 below right.
enum : std::uint8_t { kAboveLeft = 1, kAboveRight = 2, kBelowLeft = 4, kBelowRight = 8 };
struct TCrossingKinds {
  // The edges that leave the crossing, one bit per direction; dark lies to
  // the right of each.
  std::uint8_t Leaving[16];
  // Whether an outline turns there: one or three dark cells around it, or
  // two that touch at the crossing only. Between two corners of a grid line
  // an edge runs straight, or there is none.
  bool Corner[16];
  // The direction an outline arriving in direction d leaves the crossing
  // in: to the right if it can (where two outlines meet at a corner, the
  // cells that touch only there stay apart), else straight on, else to the
  // left.
  std::uint8_t Turn[4][16];
  // How many edges leave it.
  std::uint8_t Edges[16];

  constexpr TCrossingKinds() : Leaving{}, Corner{}, Turn{}, Edges{} {
    for (int k = 0; k < 16; ++k) {
      const bool aboveLeft = k & kAboveLeft, aboveRight = k & kAboveRight;
      const bool belowLeft = k & kBelowLeft, belowRight = k & kBelowRight;
      Leaving[k] = static_cast<std::uint8_t>(
          (belowRight && !aboveRight) << kRight | (belowLeft && !belowRight) << kDown |
          (aboveLeft && !belowLeft) << kLeft | (aboveRight && !aboveLeft) << kUp);
      Edges[k] = static_cast<std::uint8_t>((Leaving[k] & 1) + (Leaving[k] >> 1 & 1) +
                                           (Leaving[k] >> 2 & 1) + (Leaving[k] >> 3));
      const int dark = aboveLeft + aboveRight + belowLeft + belowRight;
      Corner[k] = dark == 1 || dark == 3 || k == (kAboveLeft | kBelowRight) ||
                  k == (kAboveRight | kBelowLeft);
      for (int d = 0; d < 4; ++d) {
        const int right = (d + 1) % 4, left = (d + 3) % 4;
        Turn[d][k] = static_cast<std::uint8_t>((Leaving[k] & (1 << right)) != 0 ? right
                                               : (Leaving[k] & (1 << d)) != 0   ? d
                                                                                : left);
      }
    }
  }
};
constexpr TCrossingKinds kKinds;

// The rows and columns of the grid that hold dark cells: [Left, Right) x
// [Top, Bottom), empty when Bottom is 0.
struct TDarkBox {
  std::int32_t Left, Top, Right, Bottom;
};

TDarkBox DarkBox(const TModuleGrid& grid) {
  TDarkBox box{grid.Width, grid.Height, 0, 0};
  for (std::int32_t y = 0; y < grid.Height; ++y) {
    const std::uint8_t* row = grid.Dark.data() + static_cast<std::size_t>(y) * grid.Width;
    std::int32_t left = 0, right = grid.Width;
    while (left < right && row[left] == 0) ++left;
    if (left == right) continue;
    while (row[right - 1] == 0) --right;
    box = {std::min(box.Left, left), std::min(box.Top, y), std::max(box.Right, right), y + 1};
  }
  return box;
}

// Bit k of the result tells whether cells[k] is nonzero, for k from 0 to 7.
std::uint32_t DarkEight(const std::uint8_t* cells) {
  std::uint64_t v = 0;
  for (int k = 0; k < 8; ++k) v |= std::uint64_t{cells[k]} << (8 * k);
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  // Bit 7 of each byte: the byte is nonzero; then bit 7 of byte k moved to
  // bit 56 + k by the multiplication.
  const std::uint64_t nonzero = ((((v & kLow7) + kLow7) | v) & kHigh) >> 7;
  return static_cast<std::uint32_t>((nonzero * 0x0102040810204080u) >> 56);
}

std::int32_t BitCount(std::uint64_t v) {
  return __builtin_popcountll(v);
}

std::int32_t LowestBit(std::uint64_t v) {
  return __builtin_ctzll(v);
}

// Word i of a row of crossings between two rows of cells as bits: the four
// cells around each crossing, bit b for crossing 64 i + b, and the corners.
struct TCrossings {
  TCrossings(const std::uint64_t* above, const std::uint64_t* below, std::size_t i)
      : AboveLeft(above[i] << 1 | (i > 0 ? above[i - 1] >> 63 : 0)),
        AboveRight(above[i]),
        BelowLeft(below[i] << 1 | (i > 0 ? below[i - 1] >> 63 : 0)),
        BelowRight(below[i]),
        // Not a corner: the four cells alike, or alike in pairs across a
        // straight edge, along the row or down the column.
        Corners(((AboveLeft ^ AboveRight) | (BelowLeft ^ BelowRight)) &
                ((AboveLeft ^ BelowLeft) | (AboveRight ^ BelowRight))) {}

  // The crossing kind of bit b (see kAboveLeft).
  std::uint8_t Kind(std::int32_t b) const {
    return static_cast<std::uint8_t>((AboveLeft >> b & 1) | (AboveRight >> b & 1) << 1 |
                                     (BelowLeft >> b & 1) << 2 | (BelowRight >> b & 1) << 3);
  }

  std::uint64_t AboveLeft, AboveRight, BelowLeft, BelowRight, Corners;
};
}  // namespace

// The outlines are traced corner to corner. A pass over the crossings of
// the dark cells' box, a word of them at a time, counts the corners; a
// second, row by row, numbers the corners in that order and links each edge
// to the edge the outline goes on by: an edge runs from a corner to the next
// corner of its row or column, and the edge after it leaves that corner by
// the turn. An edge is numbered by its corner twice, plus one when it leaves
// to the left or upwards: a corner has one edge leaving it, or two in
// opposite directions where two outlines meet. Then each outline starts at
// the first corner, in row order, whose edge to the right is not traced
// yet, and follows the links back to it.
void TOutlineTracer::Trace(const TModuleGrid& grid, std::vector<TGridPoint>& corners,
                           std::vector<std::size_t>& counts) {
  corners.clear();
  counts.clear();
  const TDarkBox box = DarkBox(grid);
  if (box.Bottom == 0) return;
  const std::int32_t width = box.Right - box.Left, height = box.Bottom - box.Top;
  const std::int32_t columns = width + 1;  // grid lines, one more than cells

  // The box's rows of cells as bits, bit x of a row the cell x, with a light
  // row above the first and one below the last; a crossing's four cells are
  // then bits x - 1 and x of the rows above and below it, and the corners
  // of a whole row of crossings a few word operations (TCrossings).
  // Measured by render_bench, BM_Svg.
  const std::size_t words = static_cast<std::size_t>(columns + 63) / 64;
  FRows.assign((static_cast<std::size_t>(height) + 2) * words, 0);
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint8_t* cells =
        grid.Dark.data() + static_cast<std::size_t>(box.Top + y) * grid.Width + box.Left;
    std::uint64_t* row = FRows.data() + (static_cast<std::size_t>(y) + 1) * words;
    std::int32_t x = 0;
    for (; x + 8 <= width; x += 8) row[x >> 6] |= std::uint64_t{DarkEight(cells + x)} << (x & 63);
    for (; x < width; ++x) row[x >> 6] |= std::uint64_t{cells[x] != 0} << (x & 63);
  }

  // A pass over the crossings' rows counts the corners.
  std::size_t cornerCount = 0, startCount = 0;
  for (std::int32_t y = 0; y <= height; ++y) {
    const std::uint64_t* above = FRows.data() + static_cast<std::size_t>(y) * words;
    for (std::size_t i = 0; i < words; ++i) {
      const TCrossings c(above, above + words, i);
      cornerCount += BitCount(c.Corners);
      startCount += BitCount(c.Corners & c.BelowRight & ~c.AboveRight);
    }
  }

  // Only the corners' and their edges' entries are written and read.
  if (FPoints.size() < cornerCount) FPoints.resize(cornerCount);
  if (FNext.size() < 2 * cornerCount) FNext.resize(2 * cornerCount);
  FStarts.resize(startCount);
  FColumnCorner.resize(static_cast<std::size_t>(columns));
  FColumnKind.assign(static_cast<std::size_t>(columns), 0);  // no corner above yet
  TGridPoint* points = FPoints.data();
  std::int32_t* next = FNext.data();
  std::int32_t* start = FStarts.data();
  std::int32_t* columnCorner = FColumnCorner.data();  // the last corner of each column so far
  std::uint8_t* columnKind = FColumnKind.data();
  std::size_t edges = 0;
  std::int32_t corner = 0;
  for (std::int32_t y = 0; y <= height; ++y) {
    const std::uint64_t* above = FRows.data() + static_cast<std::size_t>(y) * words;
    std::int32_t rowCorner = 0;  // the last corner of the row so far
    std::uint8_t rowKind = 0;
    for (std::size_t i = 0; i < words; ++i) {
      const TCrossings c(above, above + words, i);
      for (std::uint64_t left = c.Corners; left != 0; left &= left - 1) {
        const std::int32_t bit = LowestBit(left);
        const std::int32_t x = static_cast<std::int32_t>(64 * i) + bit;
        const std::uint8_t here = c.Kind(bit);
        points[corner] = {box.Left + x, box.Top + y};
        const std::uint8_t leaving = kKinds.Leaving[here];
        edges += kKinds.Edges[here];
        if ((leaving & (1 << kRight)) != 0) *start++ = corner;
        if ((kKinds.Leaving[rowKind] & (1 << kRight)) != 0)
          next[2 * rowCorner] = 2 * corner + (kKinds.Turn[kRight][here] >> 1);
        if ((leaving & (1 << kLeft)) != 0)
          next[2 * corner + 1] = 2 * rowCorner + (kKinds.Turn[kLeft][rowKind] >> 1);
        rowCorner = corner;
        rowKind = here;
        const std::int32_t up = columnCorner[x];
        const std::uint8_t upKind = columnKind[x];
        if ((kKinds.Leaving[upKind] & (1 << kDown)) != 0)
          next[2 * up] = 2 * corner + (kKinds.Turn[kDown][here] >> 1);
        if ((leaving & (1 << kUp)) != 0)
          next[2 * corner + 1] = 2 * up + (kKinds.Turn[kUp][upKind] >> 1);
        columnCorner[x] = corner;
        columnKind[x] = here;
        ++corner;
      }
    }
  }

  constexpr std::int32_t kTraced = -1;
  corners.resize(edges);  // a corner for every edge
  TGridPoint* out = corners.data();
  std::size_t used = 0;
  for (const std::int32_t first : FStarts) {
    if (next[2 * first] == kTraced) continue;
    const std::size_t begin = used;
    out[used++] = points[first];
    for (std::int32_t edge = 2 * first;;) {
      const std::int32_t following = next[edge];
      next[edge] = kTraced;
      const std::int32_t at = following >> 1;
      if (at == first) break;
      assert(following >= 0);
      out[used++] = points[at];
      // Where two outlines meet at an outline's start, the walk stops when
      // it comes back there and leaves the edge it would go on by for a
      // later walk, which arrives by the other edge and takes this one.
      edge = next[following] == kTraced ? following ^ 1 : following;
    }
    counts.push_back(used - begin);
  }
  corners.resize(used);
}

std::size_t TOutlineTracer::KeptBytes() const {
  return FRows.capacity() * sizeof(std::uint64_t) + FPoints.capacity() * sizeof(TGridPoint) +
         (FNext.capacity() + FStarts.capacity() + FColumnCorner.capacity()) * sizeof(std::int32_t) +
         FColumnKind.capacity();
}

void TraceOutlines(const TModuleGrid& grid, std::vector<TGridPoint>& corners,
                   std::vector<std::size_t>& counts) {
  TOutlineTracer().Trace(grid, corners, counts);
}

std::vector<std::vector<TGridPoint>> TraceOutlines(const TModuleGrid& grid) {
  std::vector<TGridPoint> corners;
  std::vector<std::size_t> counts;
  TraceOutlines(grid, corners, counts);
  std::vector<std::vector<TGridPoint>> outlines;
  outlines.reserve(counts.size());
  std::size_t first = 0;
  for (const std::size_t count : counts) {
    outlines.emplace_back(corners.begin() + static_cast<std::ptrdiff_t>(first),
                          corners.begin() + static_cast<std::ptrdiff_t>(first + count));
    first += count;
  }
  return outlines;
}

}  // namespace liveqr
