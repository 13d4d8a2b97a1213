/*
 * Checks the format and version information of a symbol from the code tables to the finished
 * cells. The tables are recomputed by polynomial division, FormatBits is compared with known
 * strings, and the placement tests read the cells back as characters. In those strings 6 and 7 are
 * format cells for a 0 and a 1 bit, and 4 and 5 are the same for version information.
 * BuildInformation prepares the small matrix that the placement tests share.
 */
#include "qr/format_info.h"

#include <gtest/gtest.h>

#include <bitset>

#include "symbol_test_util.h"

namespace liveqr {
namespace {

using testing_util::CellsOfColumn;
using testing_util::CellsOfRow;
using testing_util::MakeCode;

// data * x^degree mod generator over GF(2), appended to the data.
std::uint32_t BchCode(std::uint32_t data, std::uint32_t generator, std::int32_t degree) {
  // The shift makes room for the check bits. The generator's top bit must be at position degree,
  // and the shifted data must fit in 32 bits.
  std::uint32_t remainder = data << degree;
  // Each step clears the highest bit still set, so what remains is shorter than degree bits and
  // fills the gap left by the shift.
  for (std::int32_t bit = 31; bit >= degree; --bit)
    if ((remainder >> bit) & 1) remainder ^= generator << (bit - degree);
  return (data << degree) | remainder;
}

TEST(FormatTables, AreTheirBchCodes) {
  const std::uint32_t kFormatGenerator = 0b10100110111;     // x^10 + x^8 + x^5 + x^4 + x^2 + x + 1
  const std::uint32_t kVersionGenerator = 0b1111100100101;  // x^12 + ... + x^5 + x^2 + 1
  for (std::uint32_t d = 0; d < 32; ++d) {
    // The code of 0 is 0, so entry 0 is the XOR pattern itself; it appears below as the bits of
    // 1-M with mask 0.
    EXPECT_EQ(kFormatCodes[d], BchCode(d, kFormatGenerator, 10) ^ 0b101010000010010) << d;
    EXPECT_EQ(kMicroQRFormatCodes[d], BchCode(d, kFormatGenerator, 10) ^ 0b100010001000101) << d;
  }
  for (std::uint32_t v = 7; v <= 40; ++v)
    EXPECT_EQ(kVersionCodes[v - 7], BchCode(v, kVersionGenerator, 12)) << "version " << v;
  EXPECT_EQ(std::bitset<18>(kVersionCodes[0]).to_string(), "000111110010010100");
}

TEST(FormatBits, LevelAndMaskOrSymbolNumberAndMaskCode) {
  struct Row {
    bool micro;
    std::int32_t version;
    TQrEccLevel level;
    std::int32_t mask;
    const char* bits;
  } rows[] = {
      {false, 1, QrEccLevelM, 0, "101010000010010"}, {false, 1, QrEccLevelL, 0, "111011111000100"},
      {false, 9, QrEccLevelH, 7, "000100000111011"}, {false, 40, QrEccLevelQ, 3, "011101000000110"},
      {true, 1, QrEccLevelL, 1, "100010001000101"},  {true, 4, QrEccLevelQ, 7, "011101110111010"},
      {true, 2, QrEccLevelM, 4, "110001010100100"},  {true, 3, QrEccLevelL, 6, "111110000010110"},
  };
  for (const Row& r : rows) {
    const TQRCode code = MakeCode(r.micro, r.version, r.level, r.mask);
    EXPECT_EQ(FormatBits(code, true), r.bits)
        << (r.micro ? "M" : "") << r.version << " mask " << r.mask;
    // Without final, the level and mask are ignored and only zeros come back, enough to reserve
    // the cells.
    EXPECT_EQ(FormatBits(code, false), std::string(15, '0'));
  }
}

// Format and version cells on top of the timing patterns, as in a finished symbol.
void BuildInformation(const TQRCode& code, bool final, TMatrix& m) {
  // The size comes from the code and must be set before any cell is placed.
  m.SetSize(code.SymbolWidth, code.SymbolHeight);
  PlaceTimingPatterns(code, m);
  PlaceFormatAndVersion(code, m, final);
}

TEST(PlaceFormatAndVersion, Version1LevelMMask0) {
  TMatrix m;
  BuildInformation(MakeCode(false, 1, QrEccLevelM, 0), true, m);
  // The 3 at index 6 is the timing module, which the format bits step over. Row 8 starts with the
  // first bits, 101010, and column 8 holds the last six from the bottom up.
  EXPECT_EQ(CellsOfColumn(m, 8, 0, 8), "676676366");
  EXPECT_EQ(CellsOfRow(m, 8, 0, 8), "767676366");
  EXPECT_EQ(CellsOfRow(m, 8, 13, 20), "66676676");
  // The leading 7 is the dark module; the other seven cells are the first seven format bits read
  // upwards.
  EXPECT_EQ(CellsOfColumn(m, 8, 13, 20), "76676767");
}

TEST(PlaceFormatAndVersion, ReserveModeWritesZeroBitsAndTheDarkModule) {
  for (std::int32_t version : {1, 7, 40}) {
    const TQRCode code = MakeCode(false, version, QrEccLevelH, 5);
    TMatrix m;
    BuildInformation(code, false, m);
    const std::int32_t n = code.SymbolWidth;
    // Cell 6 is left out of both strips because it belongs to the timing pattern: 6 + 2 + 1 + 6 =
    // 15 cells.
    EXPECT_EQ(CellsOfColumn(m, 8, 0, 5) + CellsOfColumn(m, 8, 7, 8) + CellsOfRow(m, 8, 7, 7) +
                  CellsOfRow(m, 8, 0, 5),
              std::string(15, '6'));
    // The column starts at n - 7, since the cell above it is the dark module, set even in reserve
    // mode.
    EXPECT_EQ(CellsOfRow(m, 8, n - 8, n - 1) + CellsOfColumn(m, 8, n - 7, n - 1),
              std::string(15, '6'));
    EXPECT_EQ(m.GetCell(8, n - 8), '7');
    const long versionCells = std::count(m.Cells.begin(), m.Cells.end(), '4');
    EXPECT_EQ(versionCells, version >= 7 ? 36 : 0) << version;
    EXPECT_EQ(std::count(m.Cells.begin(), m.Cells.end(), '5'), 0);
  }
}

TEST(PlaceFormatAndVersion, Version7Blocks) {
  TMatrix m;
  BuildInformation(MakeCode(false, 7, QrEccLevelM, 0), true, m);
  // Version 7 is 000111110010010100, placed from its last bit, three cells per column. Column 0
  // reads 4, 4, 5 down the rows for 001, and column 4 reads 5, 5, 5 for 111.
  EXPECT_EQ(CellsOfRow(m, 34, 0, 5), "444454");
  EXPECT_EQ(CellsOfRow(m, 35, 0, 5), "455554");
  EXPECT_EQ(CellsOfRow(m, 36, 0, 5), "544554");
  // The second block is the first with rows and columns swapped.
  EXPECT_EQ(CellsOfColumn(m, 34, 0, 5), "444454");
  EXPECT_EQ(CellsOfColumn(m, 35, 0, 5), "455554");
  EXPECT_EQ(CellsOfColumn(m, 36, 0, 5), "544554");
}

TEST(PlaceFormatAndVersion, VersionsBelow7HaveNoVersionInformation) {
  for (std::int32_t version = 1; version <= 6; ++version) {
    TMatrix m;
    BuildInformation(MakeCode(false, version, QrEccLevelQ, 2), true, m);
    EXPECT_EQ(
        std::count_if(m.Cells.begin(), m.Cells.end(), [](char c) { return c == '4' || c == '5'; }),
        0)
        << version;
  }
}

TEST(PlaceFormatAndVersion, MicroQRM1Mask1HasOneCopyAndNoDarkModule) {
  TMatrix m;
  BuildInformation(MakeCode(true, 1, QrEccLevelL, 1), true, m);
  EXPECT_EQ(CellsOfColumn(m, 8, 1, 8), "76766676");
  EXPECT_EQ(CellsOfRow(m, 8, 1, 8), "76667666");
  // Both strips of eight include the corner cell, so one copy is 8 + 8 - 1 = 15 cells; a dark
  // module would make it 16.
  EXPECT_EQ(
      std::count_if(m.Cells.begin(), m.Cells.end(), [](char c) { return c == '6' || c == '7'; }),
      15);
}

}  // namespace
}  // namespace liveqr
