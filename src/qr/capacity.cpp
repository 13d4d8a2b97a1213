/*
 * Looks up how many data codewords a symbol holds and turns that number into a bit capacity. Three
 * constant tables, for QR Code, Micro QR and rMQR, have one row per version and one column per
 * level. Zero marks a combination that does not exist, and the lookups also return it for an
 * invalid version or level. DataCapacityBits relies on this, so callers can test for 0 instead of
 * checking the version and level first.
 */
#include "qr/capacity.h"

#include <array>

namespace liveqr {

namespace {

using TLevelCounts = std::array<std::int32_t, 4>;  // levels L, M, Q, H

// ISO/IEC 18004, Table 7: data codewords of versions 1 to 40.
constexpr std::array<TLevelCounts, kMaxQRVersion> kDataCodewords = {{
    {19, 16, 13, 9},          {34, 28, 22, 16},          // 1, 2
    {55, 44, 34, 26},         {80, 64, 48, 36},          // 3, 4
    {108, 86, 62, 46},        {136, 108, 76, 60},        // 5, 6
    {156, 124, 88, 66},       {194, 154, 110, 86},       // 7, 8
    {232, 182, 132, 100},     {274, 216, 154, 122},      // 9, 10
    {324, 254, 180, 140},     {370, 290, 206, 158},      // 11, 12
    {428, 334, 244, 180},     {461, 365, 261, 197},      // 13, 14
    {523, 415, 295, 223},     {589, 453, 325, 253},      // 15, 16
    {647, 507, 367, 283},     {721, 563, 397, 313},      // 17, 18
    {795, 627, 445, 341},     {861, 669, 485, 385},      // 19, 20
    {932, 714, 512, 406},     {1006, 782, 568, 442},     // 21, 22
    {1094, 860, 614, 464},    {1174, 914, 664, 514},     // 23, 24
    {1276, 1000, 718, 538},   {1370, 1062, 754, 596},    // 25, 26
    {1468, 1128, 808, 628},   {1531, 1193, 871, 661},    // 27, 28
    {1631, 1267, 911, 701},   {1735, 1373, 985, 745},    // 29, 30
    {1843, 1455, 1033, 793},  {1955, 1541, 1115, 845},   // 31, 32
    {2071, 1631, 1171, 901},  {2191, 1725, 1231, 961},   // 33, 34
    {2306, 1812, 1286, 986},  {2434, 1914, 1354, 1054},  // 35, 36
    {2566, 1992, 1426, 1096}, {2702, 2102, 1502, 1142},  // 37, 38
    {2812, 2216, 1582, 1222}, {2956, 2334, 1666, 1276},  // 39, 40
}};

// Micro QR M1 to M4; 0 where the version lacks the level.
constexpr std::array<TLevelCounts, kMaxMicroQRVersion> kMicroDataCodewords = {{
    {3, 0, 0, 0},
    {5, 4, 0, 0},
    {11, 9, 0, 0},
    {16, 14, 10, 0},
}};

// ISO/IEC 23941, the table of data capacities: data codewords of rMQR
// versions 1 to 32 (R7x43 to R17x139); rMQR has levels M and H only.
constexpr std::array<TLevelCounts, kMaxRMQRVersion> kRMQRDataCodewords = {{
    {0, 6, 0, 3},    {0, 12, 0, 7},  {0, 20, 0, 10}, {0, 28, 0, 14},  {0, 44, 0, 24},   // R7
    {0, 12, 0, 7},   {0, 21, 0, 11}, {0, 31, 0, 17}, {0, 42, 0, 22},  {0, 63, 0, 33},   // R9
    {0, 7, 0, 5},    {0, 19, 0, 11}, {0, 31, 0, 15}, {0, 43, 0, 23},  {0, 57, 0, 29},   // R11
    {0, 84, 0, 42},                                                                     // R11
    {0, 12, 0, 7},   {0, 27, 0, 13}, {0, 38, 0, 20}, {0, 53, 0, 29},  {0, 73, 0, 35},   // R13
    {0, 106, 0, 54},                                                                    // R13
    {0, 33, 0, 15},  {0, 48, 0, 26}, {0, 67, 0, 31}, {0, 88, 0, 48},  {0, 127, 0, 69},  // R15
    {0, 39, 0, 21},  {0, 56, 0, 28}, {0, 78, 0, 38}, {0, 100, 0, 56}, {0, 152, 0, 76},  // R17
}};

std::int32_t SquareDataCodewords(std::int32_t version, bool microQR, TQrEccLevel level) {
  const TSymbolKind kind{microQR, version};
  // Must come before the lookup, since operator[] of std::array checks no bounds: a level above H
  // would read past the four columns.
  if (!kind.IsValid() || level > QrEccLevelH) return 0;
  // For example, version 5 at level Q reads 62, while M2 at level Q reads the 0 of a level it
  // lacks.
  return microQR ? kMicroDataCodewords[kind.TableRow()][level]
                 : kDataCodewords[kind.TableRow()][level];
}

}  // namespace

// An rMQR version number must not come here, as it would be taken for a QR Code version: 5 at
// level M gives 86, but 44 in rMQR.
std::int32_t DataCodewords(std::int32_t version, bool microQR, TQrEccLevel level) {
  return SquareDataCodewords(version, microQR, level);
}

std::int32_t RMQRDataCodewords(std::int32_t version, TQrEccLevel level) {
  const TSymbolKind kind = TSymbolKind::RMQRVersion(version);
  // Levels L and Q pass this test; the zeros in their columns reject them.
  if (!kind.IsValid() || level > QrEccLevelH) return 0;
  return kRMQRDataCodewords[kind.TableRow()][level];
}

std::int32_t DataCapacityBits(const TQRCode& code) {
  // RMQR is tested first, so MicroQR has no effect when both are set.
  const std::int32_t codewords =
      code.RMQR ? RMQRDataCodewords(code.Version, code.EccLevel)
                : SquareDataCodewords(code.Version, code.MicroQR, code.EccLevel);
  // Without this exit, M1 at level M would give (0 - 1) * 8 + 4 = -4 bits.
  if (codewords == 0) return 0;
  // Only the last codeword can be short: M1 at level L has 3 codewords, so 2 * 8 + 4 = 20 bits;
  // version 1 at level L has 18 * 8 + 8 = 152.
  return (codewords - 1) * 8 + code.Kind().LastCodewordBits();
}

}  // namespace liveqr
