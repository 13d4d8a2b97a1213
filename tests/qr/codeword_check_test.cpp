// Every symbol, level and mode: the final bit string read back block by block
// must give the data bit string built step by step, and each block with its
// error-correction codewords must be a Reed-Solomon code word.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gf_reference.h"
#include "qr/capacity.h"
#include "qr/interleave.h"
#include "qr/segment.h"
#include "qr/symbol.h"
#include "qr/test_access.h"
#include "qr_test_support.h"
#include "support/random_text.h"

namespace liveqr {
namespace {

using test::RandomText;

struct SymbolCase {
  bool microQR;
  std::int32_t version;
  TQrEccLevel level;
  TQrMode mode;
};

// The most characters of mode that fit the capacity after indicator and count.
int MaxChars(const SymbolCase& s, int capacity) {
  const int available = capacity -
                        static_cast<int>(ModeIndicator(s.mode, s.microQR, s.version).size()) -
                        CountIndicatorBits(s.mode, s.microQR, s.version);
  switch (s.mode) {
    case QrNumeric:
      // Three digits take 10 bits, two take 7 and one takes 4, so the leftover bits decide how
      // many digits follow the full groups. At 1-M, 128 - 14 = 114 bits give 33 + 1 = 34 digits.
      return available / 10 * 3 + (available % 10 >= 7 ? 2 : available % 10 >= 4 ? 1 : 0);
    case QrAlphanumeric:
      // A pair of characters takes 11 bits and a single one 6.
      return available / 11 * 2 + (available % 11 >= 6 ? 1 : 0);
    case QrBytes:
      return available / 8;
    default:
      return available / 13;
  }
}

int CodewordValue(const std::string& bits) {
  int v = 0;
  for (char c : bits) v = v * 2 + (c == '1' ? 1 : 0);
  return v;
}

// The version search as a literal loop: every version's data bit string built
// in full and measured.
std::int32_t SearchByBuilding(TQRCode& code, const std::string& text) {
  // Callers rely on a side effect: code.Version stays at the version found, so a later
  // BuildDataBits on the same object builds the string for that version. A result of 0 means that
  // none fits.
  for (std::int32_t v = 1; v <= MaxVersion(code.MicroQR); ++v) {
    code.Version = v;
    const std::string bits = BuildDataBits(code, text);
    // BuildDataBits can return more bits than the symbol holds, so the length must be measured
    // here; an empty result does not count as a fit.
    if (!bits.empty() && bits.size() <= static_cast<std::size_t>(DataCapacityBits(code))) return v;
  }
  return 0;
}

// Reads the final bit string back into its blocks and checks them.
void CheckBitString(const TQRCode& code, const std::string& dataBits, const char* label) {
  const TECBlockCell& cell = ECBlocks(code.MicroQR, code.Version, code.EccLevel);
  struct Block {
    int data;
    int ec;
    std::string bits;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Block> blocks;
  // Blocks are listed in group order, the order in which each interleaving round visits them. The
  // code below needs at least one block, so callers pass only symbols that were encoded.
  for (const TECBlockGroup& g : {cell.Group1, cell.Group2}) {
    for (int b = 0; b < g.Blocks; ++b) {
      blocks.push_back({g.DataCodewords, g.TotalCodewords - g.DataCodewords, "", {}});
    }
  }
  // In M1 and M3 the last data codeword has four bits.
  const bool shortLast = code.MicroQR && (code.Version == 1 || code.Version == 3);
  const std::string& all = code.BitString;
  std::size_t pos = 0;
  auto take = [&](std::size_t n) {
    std::string s = all.substr(pos, n);
    pos += n;
    return s;
  };
  // The last block is among the longest, so its length sets the number of rounds; shorter blocks
  // drop out of the final one. In 5-Q, with 15, 15, 16 and 16 data codewords, the sixteenth round
  // reads only two.
  for (int j = 0; j < blocks.back().data; ++j) {
    for (Block& b : blocks) {
      if (j >= b.data) continue;
      const std::size_t width = shortLast && j == b.data - 1 ? 4 : 8;
      const std::string codeword = take(width);
      b.bits += codeword;
      // A four-bit codeword becomes the high half of its byte, since the Reed-Solomon check works
      // on whole bytes: 1010 is stored as 10100000.
      b.bytes.push_back(static_cast<std::uint8_t>(CodewordValue(codeword) << (8 - width)));
    }
  }
  // Every block has the same number of error-correction codewords, so no block is skipped here.
  for (int j = 0; j < blocks.front().ec; ++j) {
    for (Block& b : blocks) b.bytes.push_back(static_cast<std::uint8_t>(CodewordValue(take(8))));
  }
  std::string data;
  // Joining block after block undoes the interleaving and restores the order of the data string.
  for (const Block& b : blocks) data += b.bits;
  EXPECT_EQ(data, dataBits) << label;
  EXPECT_EQ(
      all.substr(pos),
      std::string(static_cast<std::size_t>(RemainderBitCount(code.MicroQR, code.Version)), '0'))
      << label;
  for (const Block& b : blocks) EXPECT_TRUE(reference::IsCodeword(b.bytes, b.ec)) << label;
}

TEST(CodewordCheck, EverySymbolLevelAndMode) {
  // A fixed seed makes the generator give the same numbers in each run, so a failing label can be
  // reproduced.
  std::mt19937 random(20110);
  for (bool micro : {false, true}) {
    for (std::int32_t v = 1; v <= MaxVersion(micro); ++v) {
      for (TQrEccLevel level : {QrEccLevelL, QrEccLevelM, QrEccLevelQ, QrEccLevelH}) {
        for (TQrMode mode : {QrNumeric, QrAlphanumeric, QrBytes, QrKanji}) {
          const SymbolCase s{micro, v, level, mode};
          if (DataCodewords(v, micro, level) == 0 || !VersionHasMode(mode, micro, v)) continue;
          const std::string label = std::string(micro ? "M" : "") + std::to_string(v) + "-" +
                                    "LMQH"[level] + " mode " + std::to_string(mode);
          QRRequest qr;
          qr.input.MicroQR = micro;
          qr.input.EccLevel = level;
          qr.input.Mode = mode;
          // Needed only to ask for the capacity, which depends on kind, version and level.
          TQRCode probe = qr.Code();
          probe.Version = v;
          const int maxChars = MaxChars(s, DataCapacityBits(probe));
          ASSERT_GT(maxChars, 0) << label;
          // Gives 1 to maxChars, so the text is never empty and fits version v by construction.
          const int count = 1 + static_cast<int>(random() % static_cast<unsigned>(maxChars));
          const std::string text = RandomText(mode, count, random);

          // The fixed version.
          qr.input.Version = v;
          TQRCode fixed = qr.Code();
          ASSERT_TRUE(EncodeData(fixed, text)) << label;
          // A separate object, so the comparison string owes nothing to what EncodeData left in
          // the other one.
          TQRCode stepwise = qr.Code();
          stepwise.Version = v;
          CheckBitString(fixed, BuildDataBits(stepwise, text), label.c_str());

          // The automatic search finds what building every version finds.
          qr.input.Version = 0;
          TQRCode automatic = qr.Code();
          TQRCode literal = qr.Code();
          ASSERT_TRUE(EncodeData(automatic, text)) << label;
          EXPECT_EQ(automatic.Version, SearchByBuilding(literal, text)) << label;
          // The text fits v, so the smallest version cannot be larger.
          EXPECT_LE(automatic.Version, v) << label;
          CheckBitString(automatic, BuildDataBits(literal, text), label.c_str());
        }
      }
    }
  }
}

// Headers change the message length in every version alike; the search must
// still agree with building every version.
TEST(CodewordCheck, HeadersInTheVersionSearch) {
  std::mt19937 random(4711);
  for (int round = 0; round < 200; ++round) {
    QRRequest qr;
    qr.input.EccLevel = static_cast<TQrEccLevel>(random() % 4);
    qr.input.ECI = random() % 2 ? static_cast<std::int32_t>(random() % 20000) : -1;
    qr.input.SegmentCount = static_cast<std::int32_t>(random() % 4);
    qr.input.SegmentIndex = 1;
    qr.input.FNC1Type = static_cast<TFNC1Type>(random() % 2 ? 1 : 3);
    // Chooses only the kind of text; the request is not given this mode.
    const TQrMode mode = static_cast<TQrMode>(1 + random() % 3);
    const std::string text = RandomText(mode, static_cast<int>(random() % 3000), random);
    TQRCode automatic = qr.Code();
    TQRCode literal = qr.Code();
    const std::int32_t expected = SearchByBuilding(literal, text);
    // Lengths go up to 2999, more than some levels can hold. The search must then raise its error,
    // and there is no bit string to check.
    if (expected == 0) {
      EXPECT_EQ(RaisedError([&] { EncodeData(automatic, text); }).Code, qeNoVersionFits);
      continue;
    }
    ASSERT_TRUE(EncodeData(automatic, text));
    EXPECT_EQ(automatic.Version, expected) << round;
    CheckBitString(automatic, BuildDataBits(literal, text), "headers");
  }
}

}  // namespace
}  // namespace liveqr
