/*
 * Answers how much data a symbol can hold from two constant tables, one for QR Code and one for
 * Micro QR, with a row for each version and a column for each error correction level. The bit
 * capacity is derived from the codeword count, and 0 stands for a combination that does not exist
 * in both results.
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

}  // namespace

std::int32_t DataCodewords(std::int32_t version, bool microQR, TQrEccLevel level) {
  const TSymbolKind kind{microQR, version};
  // Both checks must come before the lookup, because the version picks the row and the level the
  // column of fixed arrays. A level that a valid Micro QR version lacks passes them and reads the
  // table's own 0, as M1 does at level M.
  if (!kind.IsValid() || level > QrEccLevelH) return 0;
  return microQR ? kMicroDataCodewords[kind.TableRow()][level]
                 : kDataCodewords[kind.TableRow()][level];
}

std::int32_t DataCapacityBits(const TQRCode& code) {
  const std::int32_t codewords = DataCodewords(code.Version, code.MicroQR, code.EccLevel);
  // Without this return the formula below would go negative for a missing level: M1 at level M
  // would give -8 + 4 = -4.
  if (codewords == 0) return 0;
  // Only the last codeword can be short. Version 1 at level L has 18 * 8 + 8 = 152 bits; M1 at
  // level L has 2 * 8 + 4 = 20.
  return (codewords - 1) * 8 + code.Kind().LastCodewordBits();
}

}  // namespace liveqr
