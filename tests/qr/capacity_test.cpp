/*
 * Checks the capacity tables against a separate count of a symbol's modules, then the steps that
 * rest on those tables: filling a message up to the capacity, building a complete data bit string
 * and searching for the smallest version. The table tests compare block structure, data codewords
 * and remainder bits with each other, so a wrong entry shows up as a disagreement. The later tests
 * use messages that lie exactly on or just past a limit, and expect either a given version or a
 * raised error record.
 */
#include "qr/capacity.h"

#include <gtest/gtest.h>

#include "qr/interleave.h"
#include "qr/padding.h"
#include "qr/symbol.h"
#include "qr/test_access.h"
#include "qr_test_support.h"

namespace liveqr {

namespace {

const TQrEccLevel kLevels[] = {QrEccLevelL, QrEccLevelM, QrEccLevelQ, QrEccLevelH};

// Modules left for data and error correction in a QR Code symbol: all of them
// less finders with separators and format information, timing patterns,
// alignment patterns and version information.
int RawDataModules(int version) {
  const int size = 4 * version + 17;
  // Each finder with its separator takes 8 x 8 modules, and the 31 are two copies of 15 format
  // bits plus the dark module. Version 1: 441 - 192 - 31 - 10 = 208 modules, or 26 codewords.
  int modules = size * size - 3 * 64 - 31 - 2 * (size - 16);
  if (version >= 2) {
    const int count = version / 7 + 2;                       // alignment patterns per row
    // Three of the count * count grid positions fall on finders and hold no pattern. The timing
    // modules were already subtracted, so the five shared by each pattern on a timing line are
    // given back, for count - 2 patterns on each of two lines. Version 7: count 3, 25 * 6 - 10 =
    // 140.
    modules -= 25 * (count * count - 3) - 10 * (count - 2);  // those on the timing rows share 5
  }
  // Two blocks of 18 modules each. Version 7 ends at 1744 - 140 - 36 = 1568 modules, or 196
  // codewords.
  if (version >= 7) modules -= 36;
  return modules;
}

TEST(CapacityTables, DataCodewordsFollowTheBlockStructure) {
  for (bool micro : {false, true}) {
    for (int v = 1; v <= MaxVersion(micro); ++v) {
      for (TQrEccLevel level : kLevels) {
        const TECBlockCell& cell = ECBlocks(micro, v, level);
        const TECBlockGroup& g1 = cell.Group1;
        const TECBlockGroup& g2 = cell.Group2;
        EXPECT_EQ(g1.Blocks * g1.DataCodewords + g2.Blocks * g2.DataCodewords,
                  DataCodewords(v, micro, level))
            << micro << " " << v << " " << int(level);
        // A level that the symbol does not offer has no blocks; the sum above has then already
        // required its data codewords to be 0.
        if (g1.Blocks == 0) continue;
        const int ec = g1.TotalCodewords - g1.DataCodewords;
        // TotalECCodewords covers the whole symbol, not one group: 5-Q has 33 - 15 = 18 per block
        // and four blocks, so both groups store 72.
        EXPECT_EQ(g1.TotalECCodewords, ec * (g1.Blocks + g2.Blocks)) << v;
        if (g2.Blocks > 0) {
          // Blocks of the second group are one codeword longer, and the next check puts that extra
          // codeword in the data, not in the error correction.
          EXPECT_EQ(g2.TotalCodewords, g1.TotalCodewords + 1) << v;
          EXPECT_EQ(g2.TotalCodewords - g2.DataCodewords, ec) << v;
          EXPECT_EQ(g2.TotalECCodewords, g1.TotalECCodewords) << v;
        }
        if (!micro) {
          // The division drops the remainder bits. 5-Q: 2 * 33 + 2 * 34 = 134, and 1079 modules /
          // 8 is 134 with 7 left over.
          EXPECT_EQ(g1.Blocks * g1.TotalCodewords + g2.Blocks * g2.TotalCodewords,
                    RawDataModules(v) / 8)
              << v;
        }
      }
    }
  }
}

TEST(CapacityTables, RemainderBitsAreTheModulesLeftOver) {
  // Version 2 has 359 modules, which is 44 codewords and 7 remainder bits.
  for (int v = 1; v <= 40; ++v) EXPECT_EQ(RemainderBitCount(false, v), RawDataModules(v) % 8) << v;
  for (int v = 1; v <= 4; ++v) EXPECT_EQ(RemainderBitCount(true, v), 0);
}

TEST(CapacityTables, KnownRows) {
  EXPECT_EQ(DataCodewords(1, false, QrEccLevelL), 19);
  EXPECT_EQ(DataCodewords(1, false, QrEccLevelH), 9);
  EXPECT_EQ(DataCodewords(2, false, QrEccLevelM), 28);
  EXPECT_EQ(DataCodewords(2, false, QrEccLevelH), 16);
  EXPECT_EQ(DataCodewords(40, false, QrEccLevelL), 2956);
  EXPECT_EQ(DataCodewords(40, false, QrEccLevelM), 2334);
  EXPECT_EQ(DataCodewords(40, false, QrEccLevelQ), 1666);
  EXPECT_EQ(DataCodewords(40, false, QrEccLevelH), 1276);
  // One version past the end of either table must give 0, which callers read as "holds nothing".
  EXPECT_EQ(DataCodewords(41, false, QrEccLevelL), 0);
  EXPECT_EQ(DataCodewords(5, true, QrEccLevelL), 0);
  EXPECT_EQ(DataCodewords(3, true, QrEccLevelL), 11);
  EXPECT_EQ(DataCodewords(4, true, QrEccLevelQ), 10);
  // M2 exists but has no level Q, and this too is reported as 0.
  EXPECT_EQ(DataCodewords(2, true, QrEccLevelQ), 0);
  const TECBlockCell& v5q = ECBlocks(false, 5, QrEccLevelQ);
  EXPECT_EQ(v5q.Group1.Blocks, 2);
  EXPECT_EQ(v5q.Group1.TotalCodewords, 33);
  EXPECT_EQ(v5q.Group1.DataCodewords, 15);
  EXPECT_EQ(v5q.Group2.Blocks, 2);
  EXPECT_EQ(v5q.Group2.TotalCodewords, 34);
  EXPECT_EQ(v5q.Group2.DataCodewords, 16);
  const TECBlockCell& v12l = ECBlocks(false, 12, QrEccLevelL);
  EXPECT_EQ(v12l.Group1.TotalCodewords, 116);
  EXPECT_EQ(v12l.Group1.DataCodewords, 92);
  EXPECT_EQ(v12l.Group2.TotalCodewords, 117);
  EXPECT_EQ(v12l.Group2.DataCodewords, 93);
}

TEST(CapacityTables, DataCapacityBits) {
  // The level's enum value picks the column, so the rows run L, M, Q, H. M1 and M3 end in a
  // codeword of four bits, so their capacity is not a multiple of 8: M3-L has 11 data codewords
  // but 10 * 8 + 4 = 84 bits.
  const int micro[4][4] = {{20, 0, 0, 0}, {40, 32, 0, 0}, {84, 68, 0, 0}, {128, 112, 80, 0}};
  TQRCode code;
  code.MicroQR = true;
  for (int v = 1; v <= 4; ++v) {
    for (TQrEccLevel level : kLevels) {
      code.Version = v;
      code.EccLevel = level;
      EXPECT_EQ(DataCapacityBits(code), micro[v - 1][level]) << v << " " << int(level);
    }
  }
  code.MicroQR = false;
  code.Version = 7;
  code.EccLevel = QrEccLevelQ;
  EXPECT_EQ(DataCapacityBits(code), 8 * DataCodewords(7, false, QrEccLevelQ));
}

struct PaddingCase {
  const char* label;
  bool microQR;
  std::int32_t version;
  TQrEccLevel level;
  // With a message of ones, the first zero in the result marks where the filling begins.
  std::size_t messageBits;  // a message of "1" bits
  std::string tail;         // what follows the message
};

TEST(Padding, TerminatorPaddingAndPadCodewords) {
  const std::string pad1 = "11101100";
  const std::string pad2 = "00010001";
  std::string pads13;
  // 18 message bits, 4 of terminator and 2 zeros make 24 bits, or 3 codewords; 16 - 3 leaves 13
  // pads, starting and ending with pad1.
  for (int i = 0; i < 13; ++i) pads13 += i % 2 == 0 ? pad1 : pad2;
  // The rows cover a terminator that fits, one cut short by the capacity, and none at all. M3-L
  // with 60 bits shows every step: 7 terminator bits give 67, 5 zeros reach 72, one pad codeword
  // reaches 80, and the final four-bit codeword is zeros, making 84.
  const PaddingCase cases[] = {
      {"version 1-M, 18 bits", false, 1, QrEccLevelM, 18,
       "0000"
       "00" +
           pads13},
      {"2 bits left: a short terminator", false, 1, QrEccLevelM, 126, "00"},
      {"full", false, 1, QrEccLevelM, 128, ""},
      {"M1 with 10 bits", true, 1, QrEccLevelL, 10,
       "000"
       "0000000"},
      {"M1 full", true, 1, QrEccLevelL, 20, ""},
      {"M3-L 70 bits", true, 3, QrEccLevelL, 70,
       "0000000"
       "0000000"},
      {"M3-L 60 bits", true, 3, QrEccLevelL, 60,
       "0000000"
       "00000" +
           pad1 + "0000"},
      {"M3-M 64 bits", true, 3, QrEccLevelM, 64, "0000"},
      {"M2-L 36 bits", true, 2, QrEccLevelL, 36, "0000"},
      {"M4-L 8 bits left: terminator, no pad", true, 4, QrEccLevelL, 120, "00000000"},
      {"M4-L 9 bits left", true, 4, QrEccLevelL, 119, "000000000"},
      {"M4-M 100 bits", true, 4, QrEccLevelM, 100,
       "000000000"
       "000"},
  };
  for (const PaddingCase& c : cases) {
    TQRCode code;
    code.MicroQR = c.microQR;
    code.Version = c.version;
    code.EccLevel = c.level;
    std::string bits(c.messageBits, '1');
    ASSERT_TRUE(CompleteDataBits(code, bits)) << c.label;
    EXPECT_EQ(bits.substr(c.messageBits), c.tail) << c.label;
    EXPECT_EQ(bits.size(), static_cast<std::size_t>(DataCapacityBits(code))) << c.label;
  }
}

TEST(Padding, TooLongMessages) {
  TQRCode code;
  code.Version = 1;
  code.EccLevel = QrEccLevelM;
  // 1-M holds 16 codewords, or 128 bits, so this message is one bit too long.
  std::string bits(129, '1');
  EXPECT_FALSE(CompleteDataBits(code, bits));
}

TEST(DataBits, TextZeroInVersion1) {
  const QRRequest qr;
  TQRCode code = qr.Code();
  code.Version = 1;
  const std::string bits = BuildDataBits(code, "0");
  ASSERT_EQ(bits.size(), 128u);
  // In order: mode indicator, ten-bit count of 1, the digit in four bits, terminator, two zeros up
  // to the codeword boundary, first pad.
  EXPECT_EQ(bits.substr(0, 32),
            "0001"
            "0000000001"
            "0000"
            "0000"
            "00"
            "11101100");
  EXPECT_EQ(bits.substr(120), "11101100");
}

TEST(DataBits, M1WithTheText1) {
  QRRequest qr;
  qr.input.MicroQR = true;
  qr.input.EccLevel = QrEccLevelL;
  TQRCode code = qr.Code();
  code.Version = 1;
  // M1 has no mode indicator: three count bits, four for the digit, a three-bit terminator, then
  // zeros up to 20 bits with no pad codeword.
  EXPECT_EQ(BuildDataBits(code, "1"),
            "001"
            "0001"
            "000"
            "0000000000");
  // 3 + 20 bits: the string comes back longer than the capacity, which the
  // version search rejects.
  EXPECT_EQ(BuildDataBits(code, "123456").size(), 23u);
}

struct SearchCase {
  const char* label;
  bool microQR;
  TQrEccLevel level;
  std::string text;
  std::int32_t version;
  TQrMode mode;
};

TEST(VersionSearch, SmallestVersionThatHoldsTheText) {
  // Pairs of rows sit on either side of a limit. 34 digits at 1-M need 4 + 10 + 114 = 128 bits,
  // exactly the capacity; 35 need 131. At 1-L, 17 bytes need 148 of 152 bits and 18 need 156.
  const SearchCase cases[] = {
      {"one digit", false, QrEccLevelM, "0", 1, QrNumeric},
      {"34 digits", false, QrEccLevelM, std::string(34, '7'), 1, QrNumeric},
      {"35 digits", false, QrEccLevelM, std::string(35, '7'), 2, QrNumeric},
      {"17 bytes at L", false, QrEccLevelL, std::string(17, 'a'), 1, QrBytes},
      {"18 bytes at L", false, QrEccLevelL, std::string(18, 'a'), 2, QrBytes},
      {"hello world", false, QrEccLevelM, "HELLO WORLD", 1, QrAlphanumeric},
      {"2331 bytes at M", false, QrEccLevelM, std::string(2331, 'b'), 40, QrBytes},
      {"5 digits: M1", true, QrEccLevelL, "12345", 1, QrNumeric},
      {"6 digits: M2", true, QrEccLevelL, "123456", 2, QrNumeric},
      {"one letter skips M1", true, QrEccLevelL, "A", 2, QrAlphanumeric},
      {"one byte skips M1 and M2", true, QrEccLevelL, "a", 3, QrBytes},
      {"level M skips M1", true, QrEccLevelM, "1", 2, QrNumeric},
      {"level Q needs M4", true, QrEccLevelQ, "1", 4, QrNumeric},
  };
  for (const SearchCase& c : cases) {
    QRRequest qr;
    qr.input.MicroQR = c.microQR;
    qr.input.EccLevel = c.level;
    TQRCode code = qr.Code();
    ASSERT_TRUE(EncodeData(code, c.text)) << c.label;
    EXPECT_EQ(code.Version, c.version) << c.label;
    EXPECT_EQ(code.Mode, c.mode) << c.label;
    // The search may raise the version, but it must leave the requested level alone.
    EXPECT_EQ(code.EccLevel, c.level) << c.label;
  }
}

struct CapacityErrorCase {
  const char* label;
  bool microQR;
  TQrEccLevel level;
  std::int32_t version;  // 0: automatic
  std::string text;
  TQRErrorCode error;
  // Compared with the error's Idx: the data codewords of the fixed version, 0 where it lacks the
  // level (M1 at M), and 0 when the version was automatic.
  std::int32_t codewords;  // of a fixed version
};

TEST(VersionSearch, CapacityErrors) {
  // 2332 bytes need 4 + 16 + 18656 = 18676 bits, while 40-M holds 18672; one byte less still fits.
  // 22 digits in M4-Q need 3 + 6 + 74 = 83 bits of 80.
  const CapacityErrorCase cases[] = {
      {"fixed 1-L, 20 bytes", false, QrEccLevelL, 1, std::string(20, 'a'), qeOutOfMaxCapacity, 19},
      {"fixed 2-H", false, QrEccLevelH, 2, std::string(40, '1'), qeOutOfMaxCapacity, 16},
      {"fixed M1 at M", true, QrEccLevelM, 1, "1", qeOutOfMaxCapacity, 0},
      {"2332 bytes at M", false, QrEccLevelM, 0, std::string(2332, 'b'), qeNoVersionFits, 0},
      {"Micro QR at H", true, QrEccLevelH, 0, "1", qeNoVersionFits, 0},
      {"Micro QR at Q, too long for M4", true, QrEccLevelQ, 0, std::string(22, '1'),
       qeNoVersionFits, 0},
  };
  for (const CapacityErrorCase& c : cases) {
    QRRequest qr;
    qr.input.MicroQR = c.microQR;
    qr.input.EccLevel = c.level;
    qr.input.Version = c.version;
    TQRCode code = qr.Code();
    const TQRErrorRecord raised = RaisedError([&] { EncodeData(code, c.text); });
    EXPECT_EQ(raised.Code, c.error) << c.label;
    EXPECT_EQ(raised.Idx, c.codewords) << c.label;
    EXPECT_TRUE(code.BitString.empty()) << c.label;
  }
}

// A requested version beyond the tables: the request is a plain value, so
// nothing stops a caller from asking for it.
TEST(VersionSearch, VersionBeyondTheTables) {
  for (bool micro : {false, true}) {
    QRRequest qr;
    qr.input.MicroQR = micro;
    // One past the last version of each kind. The lookups give zero there, so the error reports
    // zero codewords.
    qr.input.Version = micro ? 5 : 41;
    TQRCode code = qr.Code();
    const TQRErrorRecord raised = RaisedError([&] { EncodeData(code, "1"); });
    EXPECT_EQ(raised.Code, qeOutOfMaxCapacity) << micro;
    EXPECT_EQ(raised.Idx, 0) << micro;
    EXPECT_EQ(RemainderBitCount(micro, code.Version), 0);
    EXPECT_EQ(ECBlocks(micro, code.Version, QrEccLevelM).Group1.Blocks, 0);
  }
}

}  // namespace
}  // namespace liveqr
