#include "qr/interleave.h"

#include <gtest/gtest.h>

#include <random>

#include "qr/capacity.h"

#include "qr/reed_solomon.h"
#include "qr/test_access.h"
#include "qr_test_support.h"
#include "support/random_text.h"

namespace liveqr {
namespace {

// Data codeword i as 8 characters that carry i, so the order can be read back.
std::string NumberedCodewords(int count) {
  std::string bits;
  for (int i = 0; i < count; ++i) {
    for (int b = 7; b >= 0; --b) bits += ((i >> b) & 1) ? '1' : '0';
  }
  return bits;
}

int CodewordAt(const std::string& bits, std::size_t index) {
  int v = 0;
  for (std::size_t b = 0; b < 8; ++b) v = v * 2 + (bits[index * 8 + b] == '1');
  return v;
}

struct LengthCase {
  const char* label;
  bool microQR;
  std::int32_t version;
  TQrEccLevel level;
  std::size_t dataBits;
  std::size_t length;  // interleaved, without remainder bits
};

TEST(Interleave, Lengths) {
  const LengthCase cases[] = {
      {"5-Q", false, 5, QrEccLevelQ, 62 * 8, 134 * 8},
      {"12-L", false, 12, QrEccLevelL, 370 * 8, 466 * 8},
      {"M1", true, 1, QrEccLevelL, 20, 36},
      {"M2-L", true, 2, QrEccLevelL, 40, 80},
      {"M3-L", true, 3, QrEccLevelL, 84, 84 + 6 * 8},
      {"M3-M", true, 3, QrEccLevelM, 68, 68 + 8 * 8},
      {"M4-L", true, 4, QrEccLevelL, 128, 192},
  };
  for (const LengthCase& c : cases) {
    TQRCode code;
    code.MicroQR = c.microQR;
    code.Version = c.version;
    code.EccLevel = c.level;
    EXPECT_EQ(InterleaveBlocks(code, std::string(c.dataBits, '1')).size(), c.length) << c.label;
  }
  EXPECT_EQ(134 * 8 + RemainderBitCount(false, 5), 1079);
  EXPECT_EQ(RemainderBitCount(false, 1), 0);
  EXPECT_EQ(RemainderBitCount(false, 2), 7);
  EXPECT_EQ(RemainderBitCount(false, 40), 0);
}

TEST(Interleave, Version5QOrder) {
  TQRCode code;
  code.Version = 5;
  code.EccLevel = QrEccLevelQ;
  const std::string bits = InterleaveBlocks(code, NumberedCodewords(62));
  // Blocks start at codewords 0, 15, 30 and 46; the first two have 15.
  std::vector<int> order;
  for (std::size_t i = 0; i < 62; ++i) order.push_back(CodewordAt(bits, i));
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 8),
            (std::vector<int>{0, 15, 30, 46, 1, 16, 31, 47}));
  EXPECT_EQ(std::vector<int>(order.end() - 6, order.end()),
            (std::vector<int>{14, 29, 44, 60, 45, 61}));
  // Error-correction part: codeword j of blocks 1 to 4, 18 passes.
  const std::string block3 = NumberedCodewords(62).substr(30 * 8, 16 * 8);
  const std::string ec3 = ComputeECCodewords(block3, 18);
  for (std::size_t j = 0; j < 18; ++j) {
    EXPECT_EQ(bits.substr((62 + 4 * j + 2) * 8, 8), ec3.substr(j * 8, 8)) << j;
  }
}

TEST(Interleave, M3KeepsItsFourBitCodeword) {
  TQRCode code;
  code.MicroQR = true;
  code.Version = 3;
  code.EccLevel = QrEccLevelM;
  const std::string data = NumberedCodewords(8) + "1011";
  const std::string bits = InterleaveBlocks(code, data);
  EXPECT_EQ(bits.substr(0, 68), data);
  EXPECT_EQ(bits.substr(68), ComputeECCodewords(data, 8));
}

// The road interleaves in place, keeping a single block's data where it is;
// the same codewords as InterleaveBlocks for every symbol and level, and the
// finished length SymbolBitCount gives once the remainder bits follow.
TEST(Interleave, InPlaceEqualsInterleaveBlocks) {
  std::mt19937 rng(5);
  for (std::size_t index = 0; index < kSymbolKindCount; ++index) {
    const TSymbolKind kind = TSymbolKind::FromIndex(index);
    for (TQrEccLevel level : {QrEccLevelL, QrEccLevelM, QrEccLevelQ, QrEccLevelH}) {
      TQRCode code;
      code.MicroQR = kind.MicroQR;
      code.Version = kind.Version;
      code.EccLevel = level;
      const auto capacity = static_cast<std::size_t>(DataCapacityBits(code));
      if (capacity == 0) continue;
      const std::string data = test::RandomBits(rng, capacity);
      std::string bits = data;
      InterleaveBlocksInPlace(code, bits);
      ASSERT_EQ(bits, InterleaveBlocks(code, data)) << (kind.MicroQR ? "M" : "") << kind.Version;
      AppendRemainderBits(code, bits);
      EXPECT_EQ(bits.size(), SymbolBitCount(code));
    }
  }
}

}  // namespace
}  // namespace liveqr
