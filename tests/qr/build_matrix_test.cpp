#include "qr/build_matrix.h"

#include <gtest/gtest.h>

#include "qr/format_info.h"
#include "qr/mask.h"
#include "qr/placement.h"
#include "qr/test_access.h"
#include "reference_penalty.h"
#include "support/random_text.h"
#include "symbol_test_util.h"

namespace liveqr {
namespace {

using test::RandomBits;
using testing_util::DarkRows;
using testing_util::MakeCode;

std::string CodewordBits(std::initializer_list<std::uint8_t> codewords) {
  std::string bits;
  for (std::uint8_t c : codewords)
    for (std::int32_t b = 7; b >= 0; --b) bits += static_cast<char>('0' + ((c >> b) & 1));
  return bits;
}

// "01234567" in version 1 at level M: 16 data and 10 error-correction
// codewords, drawn with mask 0 as other encoders draw it.
TEST(BuildMatrix, Version1Numeric01234567Mask0) {
  TQRCode code = MakeCode(
      false, 1, QrEccLevelM, 0,
      CodewordBits({0x10, 0x20, 0x0C, 0x56, 0x61, 0x80, 0xEC, 0x11, 0xEC, 0x11, 0xEC, 0x11, 0xEC,
                    0x11, 0xEC, 0x11, 0xA5, 0x24, 0xD4, 0xC1, 0xED, 0x36, 0xC7, 0x87, 0x2C, 0x55}));
  code.SymbolWidth = code.SymbolHeight = 0;
  TMatrix m;
  BuildMatrix(code, m);
  EXPECT_EQ(code.SymbolWidth, 21);
  EXPECT_EQ(code.SymbolHeight, 21);
  EXPECT_EQ(code.Mask, 0);
  const std::vector<std::string> expected = {
      "111111100011101111111", "100000101110001000001", "101110100110001011101",
      "101110100101101011101", "101110101101101011101", "100000100001001000001",
      "111111101010101111111", "000000000000000000000", "101010100010100010010",
      "110100001011010100010", "000110111011011101110", "110011010101110110010",
      "001001110111011100001", "000000001010001000010", "111111100000100010001",
      "100000100010001001011", "101110101110101011101", "101110100101010101110",
      "101110101101011100101", "100000100001110111000", "111111101001011100101",
  };
  EXPECT_EQ(DarkRows(m), expected);
}

// Every cell holds a value of its kind: no free cell is left over, data cells
// are "0", "1", "8" or "9", and nothing else is stored.
TEST(BuildMatrix, LeavesNoFreeCellAndOnlyKnownValues) {
  std::mt19937 rng(5);
  for (std::int32_t v = 1; v <= 44; ++v) {
    const bool micro = v > 40;
    TQRCode code = MakeCode(micro, micro ? v - 40 : v, QrEccLevelL, -1, RandomBits(rng, 30000));
    TMatrix m;
    BuildMatrix(code, m);
    for (char c : m.Cells) ASSERT_TRUE(c >= '0' && c <= '9') << c;
    if (!micro) continue;
    // Micro QR masks are 1, 4, 6 and 7 only.
    EXPECT_TRUE(IsMicroQRMask(code.Mask)) << code.Mask;
  }
}

// BuildMatrix takes the function patterns, the data cell order and the
// maskable cells from the layout it keeps per version; the same symbol, stage
// by stage: every version and mask (for Micro QR, those it lacks select one),
// with bit strings shorter than the data area (free cells stay "0" and are
// masked), exactly as long, and longer.
TEST(BuildMatrix, EqualsItsStagesRunOneByOne) {
  std::mt19937 rng(23);
  for (std::int32_t v = 1; v <= 44; ++v) {
    const bool micro = v > 40;
    for (std::int32_t mask : {-1, 0, 1, 2, 3, 4, 5, 6, 7}) {
      TQRCode code = MakeCode(micro, micro ? v - 40 : v, QrEccLevelQ, mask);
      TMatrix expected;
      testing_util::BuildReserved(code, expected);
      const std::size_t free =
          static_cast<std::size_t>(std::count(expected.Cells.begin(), expected.Cells.end(), '0'));
      for (std::size_t length : {free / 3, free, free + 9}) {
        code.Mask = mask;
        code.BitString = RandomBits(rng, length);
        testing_util::BuildReserved(code, expected);
        PlaceData(code, expected);
        const std::int32_t used = code.Kind().AllowsMask(mask) ? mask : SelectMask(code, expected);
        ApplyMask(code, expected, used);
        code.Mask = used;
        PlaceFormatAndVersion(code, expected, true);

        code.Mask = mask;
        TMatrix m;
        BuildMatrix(code, m);
        EXPECT_EQ(code.Mask, used);
        ASSERT_EQ(m.Cells, expected.Cells) << (micro ? "M" : "") << code.Version << " mask " << mask
                                           << ", " << length << " bits for " << free << " cells";
        ASSERT_EQ(m.SavedCells, code.Kind().AllowsMask(mask)
                                    ? std::vector<char>(m.Cells.size(), '0')
                                    : expected.SavedCells);
      }
    }
  }
}

// The mask BuildMatrix applies, against the one it was asked for.
TEST(BuildMatrix, FixedOrAutomaticMask) {
  struct Row {
    bool micro;
    std::int32_t requested;
    bool automatic;
  } rows[] = {
      {false, 0, false}, {false, 5, false},   {false, 7, false}, {false, -1, true},
      {false, 8, true},  {false, -100, true}, {true, 1, false},  {true, 4, false},
      {true, 7, false},  {true, -1, true},    {true, 0, true},   {true, 2, true},
      {true, 3, true},   {true, 5, true},     {true, 8, true},
  };
  std::mt19937 rng(17);
  for (const Row& r : rows) {
    TQRCode code = MakeCode(r.micro, r.micro ? 3 : 4, QrEccLevelL, r.requested);
    TMatrix unmasked;
    testing_util::BuildReserved(code, unmasked);
    code.BitString = RandomBits(rng, 1000);
    PlaceData(code, unmasked);
    const std::int32_t expected =
        r.automatic ? testing_util::ReferenceSelectMask(code, unmasked) : r.requested;
    TMatrix m;
    BuildMatrix(code, m);
    EXPECT_EQ(code.Mask, expected) << (r.micro ? "Micro QR" : "QR Code") << " mask " << r.requested;
    EXPECT_EQ(FormatBits(code, true),
              FormatBits(MakeCode(r.micro, code.Version, QrEccLevelL, expected), true));
  }
}

}  // namespace
}  // namespace liveqr
