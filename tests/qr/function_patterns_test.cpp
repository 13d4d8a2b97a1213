/*
 * Checks the fixed part of a symbol: its side length, the finders, timing and reserved cells of
 * whole small symbols, and the alignment patterns of larger ones. The drawing tests build a
 * TQRCode with MakeCode, fill a TMatrix and compare its cells as strings, where '3' is a dark and
 * '2' a light function cell. Alignment positions are tested from two sides: one test finds the
 * centres among the drawn cells, the other computes the AlignmentCenters table anew.
 */
#include "qr/function_patterns.h"

#include <gtest/gtest.h>

#include "symbol_test_util.h"

namespace liveqr {
namespace {

using testing_util::BuildReserved;
using testing_util::CellRows;
using testing_util::CellsOfColumn;
using testing_util::CellsOfRow;
using testing_util::MakeCode;

TEST(SymbolSize, GivesTheSideOrMinusOneForAnInvalidVersion) {
  struct Row {
    bool micro;
    std::int32_t version, size;
  } rows[] = {{false, 1, 21}, {false, 2, 25},  {false, 40, 177}, {true, 1, 11}, {true, 4, 17},
              {false, 0, -1}, {false, 41, -1}, {false, -1, -1},  {true, 0, -1}, {true, 5, -1}};
  // Valid sizes are 17 + 4 * version for QR (177 for 40) and 9 + 2 * version for Micro QR (17 for
  // M4); the remaining rows lie outside 1..40 and 1..4.
  for (const Row& r : rows) {
    TQRCode code;
    code.MicroQR = r.micro;
    code.Version = r.version;
    EXPECT_EQ(SymbolSize(code), r.size) << (r.micro ? "M" : "") << r.version;
    EXPECT_EQ(IsValidVersion(r.micro, r.version), r.size > 0);
  }
}

// Finders with their separators, timing, the reserved format cells ("6") and
// the dark module ("7"); free cells "0".
TEST(FunctionPatterns, Version1) {
  const TQRCode code = MakeCode(false, 1);
  TMatrix m;
  BuildReserved(code, m);
  // In row 8 the '3' at column 6 belongs to the timing column, which interrupts the format cells.
  const std::vector<std::string> expected = {
      "333333326000023333333", "322222326000023222223", "323332326000023233323",
      "323332326000023233323", "323332326000023233323", "322222326000023222223",
      "333333323232323333333", "222222226000022222222", "666666366000066666666",
      "000000200000000000000", "000000300000000000000", "000000200000000000000",
      "000000300000000000000", "222222227000000000000", "333333326000000000000",
      "322222326000000000000", "323332326000000000000", "323332326000000000000",
      "323332326000000000000", "322222326000000000000", "333333326000000000000",
  };
  EXPECT_EQ(CellRows(m), expected);
}

TEST(FunctionPatterns, MicroQRM1HasOneFinderAndTimingAlongTheEdges) {
  const TQRCode code = MakeCode(true, 1, QrEccLevelL, 1);
  TMatrix m;
  BuildReserved(code, m);
  const std::vector<std::string> expected = {
      "33333332323", "32222232600", "32333232600", "32333232600", "32333232600", "32222232600",
      "33333332600", "22222222600", "36666666600", "20000000000", "30000000000",
  };
  EXPECT_EQ(CellRows(m), expected);
}

TEST(FunctionPatterns, TimingRunsAlternateUnderTheAlignmentPatterns) {
  // From version 7 on, some alignment patterns are centred on row 6 or column 6 and cover the
  // timing. Around centre 22 their middle cells 20 to 24 go dark, light, dark, light, dark, so
  // even positions stay dark.
  for (std::int32_t version : {1, 7, 22, 40}) {
    const TQRCode code = MakeCode(false, version);
    TMatrix m;
    BuildReserved(code, m);
    std::string timing;
    for (std::int32_t p = 7; p <= code.SymbolWidth - 8; ++p) timing += p % 2 == 0 ? '3' : '2';
    EXPECT_EQ(CellsOfRow(m, 6, 7, code.SymbolWidth - 8), timing) << version;
    EXPECT_EQ(CellsOfColumn(m, 6, 7, code.SymbolHeight - 8), timing) << version;
  }
}

// A dark centre whose eight neighbours are light, on a matrix holding only
// the alignment patterns.
std::vector<std::pair<std::int32_t, std::int32_t>> AlignmentCentresFound(std::int32_t version) {
  const TQRCode code = MakeCode(false, version);
  TMatrix m;
  m.SetSize(code.SymbolWidth, code.SymbolHeight);
  PlaceAlignmentPatterns(code, m);
  std::vector<std::pair<std::int32_t, std::int32_t>> found;
  // Scanning row by row yields centres ordered by y, then x, and the expected lists must keep that
  // order: {22, 6} before {6, 22}.
  for (std::int32_t y = 0; y < m.Height; ++y)
    for (std::int32_t x = 0; x < m.Width; ++x)
      if (m.GetCell(x, y) == '3' && CellsOfRow(m, y - 1, x - 1, x + 1) == "222" &&
          CellsOfRow(m, y + 1, x - 1, x + 1) == "222" && m.GetCell(x - 1, y) == '2' &&
          m.GetCell(x + 1, y) == '2')
        found.emplace_back(x, y);
  return found;
}

TEST(AlignmentPatterns, SkipTheFinderCorners) {
  using Centres = std::vector<std::pair<std::int32_t, std::int32_t>>;
  EXPECT_EQ(AlignmentCentresFound(1), Centres{});
  EXPECT_EQ(AlignmentCentresFound(2), (Centres{{18, 18}}));
  // Centres 6, 22 and 38 on each axis make nine pairs, less the three on finders: (6, 6), (38, 6)
  // and (6, 38). Likewise version 40 has 7 * 7 - 3 = 46.
  EXPECT_EQ(AlignmentCentresFound(7),
            (Centres{{22, 6}, {6, 22}, {22, 22}, {38, 22}, {22, 38}, {38, 38}}));
  EXPECT_EQ(AlignmentCentresFound(40).size(), 46u);
  TMatrix m;
  const TQRCode micro = MakeCode(true, 4);
  m.SetSize(micro.SymbolWidth, micro.SymbolHeight);
  PlaceAlignmentPatterns(micro, m);
  EXPECT_EQ(std::string(m.Cells.begin(), m.Cells.end()), std::string(17 * 17, '0'));
}

// The centres run from 6 to size - 7 in equal even steps counted back from
// size - 7, the first gap (from 6) taking up what is left; the count grows by
// one every seven versions. The step is the even number near the mean gap
// that the table of the standard uses, version 32 being its one exception.
TEST(AlignmentPatterns, TableFollowsItsConstruction) {
  for (std::int32_t version = 2; version <= 40; ++version) {
    const std::int32_t count = version / 7 + 2;
    const std::int32_t last = 4 * version + 17 - 7;
    // Dividing before doubling keeps the step even. For version 7, 35 / 4 = 8 gives step 16, and
    // so centres 6, 22 and 38.
    const std::int32_t step =
        version == 32 ? 26 : (4 * version + 2 * count + 1) / (2 * count - 2) * 2;
    // Slots past count stay zero, and the comparison covers them too.
    std::array<std::uint8_t, 7> expected{};
    expected[0] = 6;
    for (std::int32_t i = 1; i < count; ++i)
      expected[i] = static_cast<std::uint8_t>(last - (count - 1 - i) * step);
    EXPECT_EQ(AlignmentCenters(version), expected) << "version " << version;
  }
  EXPECT_EQ(AlignmentCenters(1), (std::array<std::uint8_t, 7>{}));
}

}  // namespace
}  // namespace liveqr
