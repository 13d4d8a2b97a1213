/*
 * Checks the field tables, the generator polynomials and the error correction codewords, each
 * layer resting on the one before. Tables and generators are compared with the arithmetic in
 * namespace reference, codewords with fixed vectors or with a second call on equivalent data. Data
 * and codewords travel as strings of '0' and '1', which HexBits makes from hexadecimal.
 */
#include "qr/reed_solomon.h"
#include "qr/test_access.h"

#include <gtest/gtest.h>

#include <vector>

#include "gf_reference.h"
#include "qr_test_support.h"

namespace liveqr {
namespace {

TEST(GaloisField, TablesFollowTheFieldPolynomial) {
  // The powers of 2 repeat after 255 steps, so index 510 gives 1 again. The range covers the sum
  // of two logarithms, at most 254 + 254 = 508, without a reduction.
  for (int i = 0; i <= 510; ++i) {
    EXPECT_EQ(GaloisExp(i), reference::Pow(2, i % 255)) << i;
  }
  for (int v = 1; v < 256; ++v) {
    EXPECT_EQ(GaloisExp(GaloisLog(static_cast<std::uint8_t>(v))), v) << v;
  }
  EXPECT_EQ(GaloisExp(255), 1);
  // Zero has no logarithm and 0 is a convention: GaloisExp(0) is 1, so a zero factor has to be
  // told apart before logarithms are added.
  EXPECT_EQ(GaloisLog(0), 0);
}

TEST(Generators, EveryEntryIsTheProductOfItsFactors) {
  const std::vector<int> counts = {2,  5,  6,  7,  8,  10, 13, 14, 15, 16, 17, 18,
                                   20, 22, 24, 26, 28, 30, 32, 34, 36, 40, 42, 44,
                                   46, 48, 50, 52, 54, 56, 58, 60, 62, 64, 66, 68};
  // Walking past both ends and through gaps such as 9 also proves that an unlisted degree gives
  // null.
  for (int n = 0; n <= 70; ++n) {
    const TGeneratorPolynomial* g = FindGenerator(n);
    const bool listed = std::find(counts.begin(), counts.end(), n) != counts.end();
    ASSERT_EQ(g != nullptr, listed) << n;
    if (g == nullptr) continue;
    const std::vector<std::uint8_t> poly = reference::Generator(n);
    for (int i = 0; i < n; ++i) {
      // Exponents leaves out the leading coefficient, hence poly[i + 1] on the reference side.
      EXPECT_EQ(GaloisExp(g->Exponents[static_cast<std::size_t>(i)]),
                poly[static_cast<std::size_t>(i + 1)])
          << "n = " << n << ", coefficient " << i;
    }
  }
}

TEST(Generators, KnownExponents) {
  struct Case {
    int n;
    std::vector<int> exponents;
  };
  const Case cases[] = {
      {2, {25, 1}},
      {5, {113, 164, 166, 119, 10}},
      {6, {166, 0, 134, 5, 176, 15}},
      {7, {87, 229, 146, 149, 238, 102, 21}},
  };
  for (const Case& c : cases) {
    const TGeneratorPolynomial* g = FindGenerator(c.n);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(std::vector<int>(g->Exponents.begin(), g->Exponents.begin() + c.n), c.exponents);
  }
}

TEST(ReedSolomon, Version1M) {
  const std::string data = HexBits("10 20 0C 56 61 80 EC 11 EC 11 EC 11 EC 11 EC 11");
  EXPECT_EQ(ComputeECCodewords(data, 10), HexBits("A5 24 D4 C1 ED 36 C7 87 2C 55"));
}

TEST(ReedSolomon, LeadingZeroBytesOnlyShift) {
  const std::string data = HexBits("10 20 0C 56 61 80 EC 11 EC 11 EC 11 EC 11 EC 11");
  EXPECT_EQ(ComputeECCodewords(HexBits("00 00") + data, 10), ComputeECCodewords(data, 10));
  // An all-zero message has remainder zero: 7 codewords of 8 bits are 56 zeros.
  EXPECT_EQ(ComputeECCodewords(HexBits("00 00 00"), 7), std::string(56, '0'));
}

TEST(ReedSolomon, FourBitCodewordIsTheHighHalf) {
  // M1: two data bytes and the 4-bit codeword 1010, which enters as A0.
  const std::string data = HexBits("40 18") + "1010";
  EXPECT_EQ(ComputeECCodewords(data, 2), ComputeECCodewords(HexBits("40 18 A0"), 2));
  EXPECT_NE(ComputeECCodewords(data, 2), ComputeECCodewords(HexBits("40 18 0A"), 2));
}

TEST(ReedSolomon, MissingGenerator) {
  const TQRErrorRecord raised = RaisedError([] { ComputeECCodewords(HexBits("10 20"), 38); });
  EXPECT_EQ(raised.Code, qeNoGenerator);
  EXPECT_EQ(raised.Idx, 38);
}

}  // namespace
}  // namespace liveqr
