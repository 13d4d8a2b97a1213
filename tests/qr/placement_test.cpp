/*
 * Checks that PlaceData writes the bit string into the free cells of a symbol in the right order.
 * BuildReserved prepares a matrix in which "0" marks a free cell, ReferenceWalk lists those cells
 * in order, and PlaceData then fills the matrix in place. The walk has to be taken before the
 * filling, because a placed "0" bit looks just like a free cell. The tests compare the two cell by
 * cell, then pin down counts, landmarks and strings that are too short or too long.
 */
#include "qr/placement.h"
#include "qr/test_access.h"

#include <gtest/gtest.h>

#include "support/random_text.h"
#include "symbol_test_util.h"

namespace liveqr {
namespace {

using test::RandomBits;
using testing_util::BuildReserved;
using testing_util::MakeCode;
using Position = std::pair<std::int32_t, std::int32_t>;

// The zigzag as a state machine stepping one cell at a time, a second reading
// of the walk: the free cells in the order the walk meets them.
std::vector<Position> ReferenceWalk(const TQRCode& code, const TMatrix& m) {
  // Starts at the bottom right. s is the parity of the right column of each pair: 0 at first,
  // since every symbol has an odd width and its last column is even.
  std::int32_t x = code.SymbolWidth - 1, y = code.SymbolHeight - 1, s = 0;
  bool up = true;
  std::vector<Position> free;
  while (x >= 0) {
    // Reserved cells are stepped over like the others, just not recorded.
    if (m.GetCell(x, y) == '0') free.emplace_back(x, y);
    if (up) {
      if (x % 2 == s) {
        --x;
      } else {
        ++x;
        --y;
      }
    } else {
      if (x % 2 == 1 - s) {
        ++x;
        ++y;
      } else {
        --x;
      }
    }
    if (y < 0 || y >= code.SymbolHeight) {
      up = !up;
      x -= 2;
      // Column 6 holds the vertical timing pattern and belongs to no pair. The pair (8, 7) leaves
      // at the top, so x becomes 6 and the second flip keeps the walk upwards. One step from (6,
      // 0), a reserved cell, leads to (7, -1) and out again, so the walk resumes at (5, 0) going
      // down. From here on the right columns are odd, hence the change of s.
      if (!code.MicroQR && x == 6) {
        s = 1 - s;
        up = !up;
      }
      y = y < 0 ? 0 : code.SymbolHeight - 1;
    }
  }
  return free;
}

struct Symbol {
  bool micro;
  std::int32_t version;
};

std::vector<Symbol> AllSymbols() {
  std::vector<Symbol> all;
  for (std::int32_t v = 1; v <= 4; ++v) all.push_back({true, v});
  for (std::int32_t v = 1; v <= 40; ++v) all.push_back({false, v});
  return all;
}

TEST(PlaceData, FillsTheFreeCellsInWalkOrder) {
  std::mt19937 rng(4242);
  for (const Symbol& s : AllSymbols()) {
    TQRCode code = MakeCode(s.micro, s.version);
    TMatrix m;
    BuildReserved(code, m);
    const std::vector<Position> walk = ReferenceWalk(code, m);
    code.BitString = RandomBits(rng, walk.size());
    PlaceData(code, m);
    for (std::size_t i = 0; i < walk.size(); ++i) {
      // Stops at the first mismatch, since one slip would put the characters after it out of place
      // too.
      ASSERT_EQ(m.GetCell(walk[i].first, walk[i].second), code.BitString[i])
          << (s.micro ? "M" : "") << s.version << ", character " << i + 1 << " at ("
          << walk[i].first << ", " << walk[i].second << ")";
    }
  }
}

TEST(PlaceData, FreeCellCounts) {
  struct Row {
    Symbol symbol;
    std::size_t free;
  } rows[] = {{{false, 1}, 208}, {{false, 2}, 359}, {{false, 7}, 1568}, {{false, 40}, 29648},
              {{true, 1}, 36},   {{true, 2}, 80},   {{true, 3}, 132},   {{true, 4}, 192}};
  for (const Row& r : rows) {
    const TQRCode code = MakeCode(r.symbol.micro, r.symbol.version);
    TMatrix m;
    BuildReserved(code, m);
    EXPECT_EQ(std::count(m.Cells.begin(), m.Cells.end(), '0'), static_cast<long>(r.free))
        << (r.symbol.micro ? "M" : "") << r.symbol.version;
  }
}

// Characters numbered from 1 land where the walk puts them: the first four
// in the bottom-right corner, the 208th and last at (0, 12).
TEST(PlaceData, LandmarksOfVersion1) {
  TQRCode code = MakeCode(false, 1);
  TMatrix reserved;
  BuildReserved(code, reserved);
  const std::vector<Position> walk = ReferenceWalk(code, reserved);
  ASSERT_EQ(walk.size(), 208u);
  EXPECT_EQ(std::vector<Position>(walk.begin(), walk.begin() + 4),
            (std::vector<Position>{{20, 20}, {19, 20}, {20, 19}, {19, 19}}));
  EXPECT_EQ(walk.back(), (Position{0, 12}));
  // After the pair (8, 7), which runs upwards, the walk goes down (5, 4).
  const auto firstLeftOfTiming =
      std::find_if(walk.begin(), walk.end(), [](const Position& p) { return p.first < 6; });
  // In version 1 only rows 9 to 12 are free left of column 9. The upward pair therefore ends at
  // (7, 9), and the downward one begins in the same row.
  EXPECT_EQ(*firstLeftOfTiming, (Position{5, 9}));
  EXPECT_EQ(*(firstLeftOfTiming - 1), (Position{7, 9}));

  // Each character in turn marked "1" on an otherwise empty string of "0":
  // PlaceData puts it at the walk's position.
  for (std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3},
                        std::size_t{99}, std::size_t{207}}) {
    TMatrix m;
    BuildReserved(code, m);
    code.BitString = std::string(208, '0');
    code.BitString[i] = '1';
    PlaceData(code, m);
    // A count of 1 over the whole matrix also shows that reserved cells are not marked with "1".
    EXPECT_EQ(std::count(m.Cells.begin(), m.Cells.end(), '1'), 1);
    EXPECT_EQ(m.GetCell(walk[i].first, walk[i].second), '1') << "character " << i + 1;
  }
}

TEST(PlaceData, EmptyStringLeavesTheMatrixAndExtraCharactersAreIgnored) {
  TQRCode code = MakeCode(false, 3);
  TMatrix reserved, m;
  BuildReserved(code, reserved);
  BuildReserved(code, m);
  // No bit string has been assigned yet, so there is nothing to place.
  PlaceData(code, m);
  EXPECT_EQ(m.Cells, reserved.Cells);

  const std::size_t free =
      static_cast<std::size_t>(std::count(m.Cells.begin(), m.Cells.end(), '0'));
  // Version 3 has 567 free cells, so the last 50 of these 617 characters have no place to go.
  code.BitString = std::string(free + 50, '1');
  PlaceData(code, m);
  EXPECT_EQ(std::count(m.Cells.begin(), m.Cells.end(), '0'), 0);
  EXPECT_EQ(static_cast<std::size_t>(std::count(m.Cells.begin(), m.Cells.end(), '1')), free);
}

TEST(PlaceData, ShortStringFillsTheFirstCellsOnly) {
  std::mt19937 rng(7);
  TQRCode code = MakeCode(false, 5);
  TMatrix m;
  BuildReserved(code, m);
  const std::vector<Position> walk = ReferenceWalk(code, m);
  code.BitString = std::string(100, '1');
  PlaceData(code, m);
  // Cells past the end of the string keep the "0" that marks them as free.
  for (std::size_t i = 0; i < walk.size(); ++i)
    ASSERT_EQ(m.GetCell(walk[i].first, walk[i].second), i < 100 ? '1' : '0') << i;
}

TEST(PlaceData, MicroQRM1StartsBottomRightAndNeverTouchesRowOrColumnZero) {
  TQRCode code = MakeCode(true, 1, QrEccLevelL);
  TMatrix m;
  BuildReserved(code, m);
  const std::vector<Position> walk = ReferenceWalk(code, m);
  EXPECT_EQ(walk.front(), (Position{10, 10}));
  // A second matrix for comparison, because PlaceData changes the one it is given.
  TMatrix before;
  BuildReserved(code, before);
  code.BitString = std::string(walk.size(), '1');
  PlaceData(code, m);
  // 11 is the side of M1, whose timing patterns run along row 0 and column 0.
  for (std::int32_t p = 0; p < 11; ++p) {
    EXPECT_EQ(m.GetCell(p, 0), before.GetCell(p, 0));
    EXPECT_EQ(m.GetCell(0, p), before.GetCell(0, p));
  }
  EXPECT_EQ(m.GetCell(10, 10), '1');
}

}  // namespace
}  // namespace liveqr
