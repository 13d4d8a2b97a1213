/*
 * Checks how symbol kinds are numbered and the facts that follow from a kind: version range, side,
 * terminator, last codeword and masks. An index turns into a kind and back again, with the four
 * Micro QR kinds ahead of the forty QR Code versions.
 */
#include "qr/version.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace liveqr {
namespace {

// Labels failures: {true, 2} gives "M2", {false, 7} gives "version 7".
std::string Name(const TSymbolKind& kind) {
  return (kind.MicroQR ? "M" : "version ") + std::to_string(kind.Version);
}

TEST(SymbolKind, NumberingCoversEveryKindOnce) {
  std::set<std::pair<bool, std::int32_t>> seen;
  for (std::size_t i = 0; i < kSymbolKindCount; ++i) {
    const TSymbolKind kind = TSymbolKind::FromIndex(i);
    EXPECT_TRUE(kind.IsValid()) << i;
    EXPECT_EQ(kind.Index(), i) << Name(kind);
    EXPECT_EQ(kind.MicroQR, i < 4) << i;
    seen.insert({kind.MicroQR, kind.Version});
  }
  // The set drops duplicates, so 4 + 40 entries mean that no two indexes share a kind.
  EXPECT_EQ(seen.size(), 44u);
  EXPECT_EQ(TSymbolKind::FromIndex(3).Version, 4);
  EXPECT_EQ(TSymbolKind::FromIndex(4).Version, 1);
  // Rows count from 0 within each family, so both families have a row 0. The extra parentheses
  // keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ((TSymbolKind{false, 40}.TableRow()), 39u);
  EXPECT_EQ((TSymbolKind{true, 1}.TableRow()), 0u);
}

TEST(SymbolKind, Ranges) {
  EXPECT_EQ(MaxVersion(false), 40);
  EXPECT_EQ(MaxVersion(true), 4);
  for (bool micro : {false, true}) {
    EXPECT_FALSE(IsValidVersion(micro, 0));
    EXPECT_FALSE(IsValidVersion(micro, -1));
    EXPECT_TRUE(IsValidVersion(micro, 1));
    EXPECT_TRUE(IsValidVersion(micro, micro ? 4 : 40));
    EXPECT_FALSE(IsValidVersion(micro, micro ? 5 : 41));
    EXPECT_EQ((TSymbolKind{micro, micro ? 5 : 41}.Side()), -1);
  }
}

TEST(SymbolKind, PerKindFacts) {
  struct Case {
    TSymbolKind kind;
    std::int32_t side;
    std::size_t terminator;
    bool shortLast;
  };
  // Sides grow by 2 modules per Micro QR version (M3: 2 * 3 + 9 = 15) and by 4 per QR Code version
  // (7: 4 * 7 + 17 = 45). Micro QR terminators are 2 * version + 1 bits long.
  const Case cases[] = {
      {{true, 1}, 11, 3, true},     {{true, 2}, 13, 5, false},  {{true, 3}, 15, 7, true},
      {{true, 4}, 17, 9, false},    {{false, 1}, 21, 4, false}, {{false, 7}, 45, 4, false},
      {{false, 40}, 177, 4, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.kind.Side(), c.side) << Name(c.kind);
    EXPECT_EQ(c.kind.TerminatorLength(), c.terminator) << Name(c.kind);
    EXPECT_EQ(c.kind.HasShortLastCodeword(), c.shortLast) << Name(c.kind);
    EXPECT_EQ(c.kind.LastCodewordBits(), c.shortLast ? 4 : 8) << Name(c.kind);
  }
}

TEST(SymbolKind, Masks) {
  const std::string qr(TSymbolKind{false, 1}.Masks().begin(), TSymbolKind{false, 1}.Masks().end());
  EXPECT_EQ(qr, std::string({0, 1, 2, 3, 4, 5, 6, 7}));
  const TMaskList micro = TSymbolKind{true, 2}.Masks();
  EXPECT_EQ(std::string(micro.begin(), micro.end()), std::string({1, 4, 6, 7}));
  // The range runs past both ends, so -1, which requests an automatic mask elsewhere, is shown not
  // to be an allowed mask itself.
  for (std::int32_t mask = -2; mask <= 9; ++mask) {
    const bool inMicro = mask == 1 || mask == 4 || mask == 6 || mask == 7;
    EXPECT_EQ(IsMicroQRMask(mask), inMicro) << mask;
    EXPECT_EQ(IsAllowedMask(true, mask), inMicro) << mask;
    EXPECT_EQ(IsAllowedMask(false, mask), mask >= 0 && mask <= 7) << mask;
  }
  EXPECT_EQ(MicroQRMaskCode(1), 0u);
  EXPECT_EQ(MicroQRMaskCode(4), 1u);
  EXPECT_EQ(MicroQRMaskCode(6), 2u);
  EXPECT_EQ(MicroQRMaskCode(7), 3u);
  // Mask 0 is no Micro QR mask yet gets the same code as mask 1, so the code alone cannot tell
  // whether a mask is allowed.
  EXPECT_EQ(MicroQRMaskCode(0), 0u);
}

}  // namespace
}  // namespace liveqr
