#include "qr/mask.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "qr/mask_rules.h"
#include "qr/placement.h"
#include "qr/test_access.h"
#include "reference_penalty.h"
#include "support/random_text.h"
#include "symbol_test_util.h"

namespace liveqr {
namespace {

using mask_rules::TBitLine;
using test::RandomBits;
using testing_util::BuildReserved;
using testing_util::MakeCode;

// A placed symbol before masking, with random data.
void BuildPlaced(TQRCode& code, std::mt19937& rng, TMatrix& m) {
  BuildReserved(code, m);
  code.BitString =
      RandomBits(rng, static_cast<std::size_t>(std::count(m.Cells.begin(), m.Cells.end(), '0')));
  PlaceData(code, m);
}

TEST(ApplyMask, InvertsExactlyTheDataCellsWhereItsConditionHolds) {
  std::mt19937 rng(11);
  for (std::int32_t version : {1, 6, 7, 23, 40}) {
    TQRCode code = MakeCode(false, version);
    TMatrix before;
    BuildPlaced(code, rng, before);
    for (std::int32_t mask = 0; mask < 8; ++mask) {
      TMatrix m;
      m.SetSize(before.Width, before.Height);
      m.Cells = before.Cells;
      ApplyMask(code, m, mask);
      for (std::int32_t y = 0; y < m.Height; ++y)
        for (std::int32_t x = 0; x < m.Width; ++x) {
          const char c = before.GetCell(x, y);
          const char expected = (c == '0' || c == '1') && mask_rules::MaskCondition(mask, y, x)
                                    ? (c == '1' ? '8' : '9')
                                    : c;
          ASSERT_EQ(m.GetCell(x, y), expected)
              << "version " << version << " mask " << mask << " at (" << x << ", " << y << ")";
        }
      const std::vector<char> once = m.Cells;
      ApplyMask(code, m, mask);
      EXPECT_EQ(m.Cells, once) << "mask " << mask << " applied twice";
    }
  }
}

TEST(ApplyMask, Mask1TakesEvenRowsAndMask2EveryThirdColumn) {
  TQRCode code = MakeCode(false, 1);
  TMatrix m;
  m.SetSize(21, 21);
  ApplyMask(code, m, 1);
  EXPECT_EQ(testing_util::CellsOfColumn(m, 5, 0, 6), "9090909");
  m.SetSize(21, 21);
  ApplyMask(code, m, 2);
  EXPECT_EQ(testing_util::CellsOfRow(m, 5, 0, 6), "9009009");
}

TEST(ApplyMask, NumbersFromEightAndNegativeOnesChangeNothing) {
  TQRCode code = MakeCode(false, 2);
  std::mt19937 rng(3);
  TMatrix m;
  BuildPlaced(code, rng, m);
  const std::vector<char> before = m.Cells;
  for (std::int32_t mask : {-1, 8, 9, 255, INT_MIN, INT_MAX}) {
    ApplyMask(code, m, mask);
    EXPECT_EQ(m.Cells, before) << mask;
  }
}

template <std::size_t N = 3>
TBitLine<N> Line(const std::string& modules) {
  TBitLine<N> line;
  for (std::size_t p = 0; p < modules.size(); ++p)
    if (modules[p] == '1') line.Set(static_cast<std::int32_t>(p));
  return line;
}

TEST(PenaltyRules, Runs) {
  struct Row {
    const char* line;
    std::int32_t penalty;
  } rows[] = {
      {"0101", 0},       {"1111", 0},    {"11111", 3},      {"111111", 4},       {"0000000", 5},
      {"1111100000", 6}, {"0111110", 3}, {"1011110111", 0}, {"000001111110", 7},
  };
  for (const Row& r : rows) {
    const std::int32_t n = static_cast<std::int32_t>(std::string(r.line).size());
    EXPECT_EQ(mask_rules::RunPenalty(Line(r.line), n), r.penalty) << r.line;
  }
  // A run across word boundaries, 100 dark modules in a 177-module line.
  EXPECT_EQ(mask_rules::RunPenalty(
                Line(std::string(40, '0') + std::string(100, '1') + std::string(37, '0')), 177),
            38 + 98 + 35);
}

TEST(PenaltyRules, Blocks) {
  EXPECT_EQ(mask_rules::BlockPenalty(Line("11"), Line("11"), 2), 3);
  EXPECT_EQ(mask_rules::BlockPenalty(Line("000"), Line("000"), 3), 6);
  EXPECT_EQ(mask_rules::BlockPenalty(Line("10"), Line("10"), 2), 0);
  EXPECT_EQ(mask_rules::BlockPenalty(Line("0110"), Line("0110"), 4), 3);
  EXPECT_EQ(mask_rules::BlockPenalty(Line("0"), Line("0"), 1), 0);
}

// One light module or the edge before and after the seven, not four.
TEST(PenaltyRules, FinderLikePatterns) {
  struct Row {
    const char* line;
    std::int32_t penalty;
  } rows[] = {
      {"1011101", 40},     {"10111010", 40},      {"110111010", 0},
      {"01011101", 40},    {"010111011", 0},      {"1011101000010111010", 80},
      {"00001011101", 40}, {"1011101011101", 80}, {"10111011", 0},
  };
  for (const Row& r : rows) {
    const std::int32_t n = static_cast<std::int32_t>(std::string(r.line).size());
    EXPECT_EQ(mask_rules::FinderPenalty(Line(r.line), n), r.penalty) << r.line;
  }
}

TEST(PenaltyRules, BalanceRoundsThePercentHalfUp) {
  EXPECT_EQ(mask_rules::BalancePenalty(45, 100), 10);
  EXPECT_EQ(mask_rules::BalancePenalty(544, 1000), 0);
  EXPECT_EQ(mask_rules::BalancePenalty(546, 1000), 10);
  EXPECT_EQ(mask_rules::BalancePenalty(50, 100), 0);
  EXPECT_EQ(mask_rules::BalancePenalty(0, 441), 100);
  EXPECT_EQ(mask_rules::BalancePenalty(441, 441), 100);
}

TEST(PenaltyRules, MicroQREvaluation) {
  EXPECT_EQ(mask_rules::MicroQREvaluation(10, 2), 42);
  EXPECT_EQ(mask_rules::MicroQREvaluation(2, 10), 42);
  EXPECT_EQ(mask_rules::MicroQREvaluation(6, 6), 102);
}

// Random matrices of every size with every cell value, square or not: the
// packed scoring against the rules read module by module.
TEST(MaskPenalty, EqualsTheRulesReadModuleByModule) {
  std::mt19937 rng(2024);
  // Every stored value, and a few bytes no stage stores, from both sides of "0"
  // and of 0x80.
  const char values[] = {'0', '1', '2', '3', '4', '5',    '6',    '7',
                         '8', '9', ' ', '/', ':', '\x81', '\xB1', '\xFF'};
  for (std::int32_t round = 0; round < 300; ++round) {
    const std::int32_t w = round < 177 ? round + 1 : 1 + static_cast<std::int32_t>(rng() % 177);
    const std::int32_t h = round % 3 == 0 ? w : 1 + static_cast<std::int32_t>(rng() % 177);
    TMatrix m;
    m.SetSize(w, h);
    // Long stretches of one value now and then, along rows or down columns, so
    // runs, blocks and finder-like patterns all occur both ways.
    const std::uint32_t stickiness = rng() % 4;
    const bool downColumns = rng() % 2 == 0;
    char last = '0';
    for (std::int32_t i = 0; i < w * h; ++i) {
      if (rng() % 4 >= stickiness) last = values[rng() % sizeof values];
      m.Cells[downColumns ? (i % h) * w + i / h : i] = last;
    }
    for (bool micro : {false, true}) {
      TQRCode code;
      code.MicroQR = micro;
      ASSERT_EQ(MaskPenalty(code, m), testing_util::ReferencePenalty(code, m))
          << w << " x " << h << (micro ? " Micro QR" : "") << ", round " << round;
    }
  }
}

// Symbols up to 32 modules wide are scored several rows to a word: every such
// width with heights that fill the last word's rows partly, exactly, or
// leave whole rows of it empty, against the rules read module by module.
TEST(MaskPenalty, NarrowSymbolsEqualTheRulesReadModuleByModule) {
  std::mt19937 rng(36);
  for (std::int32_t w = 1; w <= 32; ++w) {
    for (std::int32_t h : {1, 2, 5, 6, 7, 8, 13, 20, 21, 22, 25, 29, 64, 65, 177}) {
      TMatrix m;
      m.SetSize(w, h);
      // Mostly dark or mostly light now and then, for runs and blocks.
      const std::uint32_t bias = rng() % 3;
      for (char& cell : m.Cells) {
        const std::uint32_t r = rng() % 4;
        cell = static_cast<char>('0' + (bias == 0 ? r % 2 : bias == 1 ? r == 0 : r != 0));
      }
      const TQRCode code;
      ASSERT_EQ(MaskPenalty(code, m), testing_util::ReferencePenalty(code, m)) << w << " x " << h;
    }
  }
}

TEST(MaskPenalty, FinderLikeColumnAtTheTopEdge) {
  const TQRCode code = MakeCode(false, 1);
  const auto symbol = [](const std::string& column) {
    auto m = std::make_unique<TMatrix>();
    m->SetSize(21, 21);
    for (std::size_t y = 0; y < column.size(); ++y)
      m->SetCell(10, static_cast<std::int32_t>(y), column[y] == '1' ? '3' : '2');
    return m;
  };
  // Each symbol against the same column with its last dark module one row
  // lower, which breaks the pattern and shortens the light run below by one.
  // From row 0 with row 7 light: the pattern's 40 on top of that 1.
  EXPECT_EQ(MaskPenalty(code, *symbol("10111010")) - MaskPenalty(code, *symbol("10111001")), 41);
  // The same seven cells from row 1 under a dark row 0: only the 1.
  EXPECT_EQ(MaskPenalty(code, *symbol("110111010")) - MaskPenalty(code, *symbol("110111001")), 1);
}

// Micro QR scores its masks on the edge cells alone: many fills of each.
TEST(SelectMask, ChoosesAsTryingEachMaskOnTheCellsWould) {
  std::mt19937 rng(99);
  for (std::int32_t round = 0; round < 44 + 4 * 49; ++round) {
    const std::int32_t version = round < 44 ? round + 1 : 41 + (round - 44) % 4;
    const bool micro = version > 40;
    TQRCode code = MakeCode(micro, micro ? version - 40 : version, QrEccLevelL, -1);
    TMatrix m;
    BuildPlaced(code, rng, m);
    TMatrix reference;
    reference.SetSize(m.Width, m.Height);
    reference.Cells = m.Cells;
    const std::vector<char> before = m.Cells;
    const std::int32_t chosen = SelectMask(code, m);
    EXPECT_EQ(chosen, testing_util::ReferenceSelectMask(code, reference))
        << (micro ? "M" : "") << code.Version;
    EXPECT_TRUE(micro ? IsMicroQRMask(chosen) : chosen >= 0 && chosen < 8);
    EXPECT_EQ(m.Cells, before);
    EXPECT_EQ(m.SavedCells, before);
  }
}

// With no data cells every candidate scores the same: the first one wins.
TEST(SelectMask, EqualPenaltiesGiveTheLowestMask) {
  for (bool micro : {false, true}) {
    TQRCode code = MakeCode(micro, 2);
    TMatrix m;
    m.SetSize(code.SymbolWidth, code.SymbolHeight);
    std::fill(m.Cells.begin(), m.Cells.end(), '2');
    EXPECT_EQ(SelectMask(code, m), micro ? 1 : 0);
  }
}

}  // namespace
}  // namespace liveqr
