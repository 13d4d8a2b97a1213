/*
 * Cuts a symbol's data bit string into error-correction blocks, computes each block's Reed-Solomon
 * codewords and writes data and correction in interleaved order, one character per bit. The block
 * table drives it: the lookup functions pick a cell by symbol kind and level, EncodeBlocks lays
 * the cell's blocks over the bit string and fills a TBlockCodes, and the writers read that record
 * together with the same, still unchanged, bit string. InterleaveBlocks and its in-place form take
 * the same path and yield the same characters. Remainder bits are not in their result: a separate
 * call appends them afterwards, while SymbolBitCount counts them in.
 */
#include "qr/interleave.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "qr/bit_string.h"
#include "qr/capacity.h"
#include "qr/reed_solomon.h"
#include "qr/version.h"

namespace liveqr {

namespace {

using TECBlockRow = std::array<TECBlockCell, 4>;  // levels L, M, Q, H

// ISO/IEC 18004, Table 9: per symbol and level, the groups of blocks as
// {error-correction codewords of the symbol, blocks, c, k, correctable errors}
// with c the codewords of a block and k its data codewords. Rows M1 to M4,
// then versions 1 to 40; then rMQR versions 1 to 32 at levels M and H, from
// the error correction characteristics of ISO/IEC 23941 (the codewords of
// the symbol, the blocks and (c, k) of each).
constexpr std::array<TECBlockRow, kSymbolKindCount> kECBlocks = {{
    {{{{2, 1, 5, 3, 0}, {}}, {}, {}, {}}},                                                // M1
    {{{{5, 1, 10, 5, 2}, {}}, {{6, 1, 10, 4, 3}, {}}, {}, {}}},                           // M2
    {{{{6, 1, 17, 11, 2}, {}}, {{8, 1, 17, 9, 4}, {}}, {}, {}}},                          // M3
    {{{{8, 1, 24, 16, 3}, {}}, {{10, 1, 24, 14, 5}, {}}, {{14, 1, 24, 10, 7}, {}}, {}}},  // M4
    {{{{7, 1, 26, 19, 2}, {}},
      {{10, 1, 26, 16, 4}, {}},
      {{13, 1, 26, 13, 6}, {}},
      {{17, 1, 26, 9, 8}, {}}}},  // 1
    {{{{10, 1, 44, 34, 4}, {}},
      {{16, 1, 44, 28, 8}, {}},
      {{22, 1, 44, 22, 11}, {}},
      {{28, 1, 44, 16, 14}, {}}}},  // 2
    {{{{15, 1, 70, 55, 7}, {}},
      {{26, 1, 70, 44, 13}, {}},
      {{36, 2, 35, 17, 9}, {}},
      {{44, 2, 35, 13, 11}, {}}}},  // 3
    {{{{20, 1, 100, 80, 10}, {}},
      {{36, 2, 50, 32, 9}, {}},
      {{52, 2, 50, 24, 13}, {}},
      {{64, 4, 25, 9, 8}, {}}}},  // 4
    {{{{26, 1, 134, 108, 13}, {}},
      {{48, 2, 67, 43, 12}, {}},
      {{72, 2, 33, 15, 9}, {72, 2, 34, 16, 9}},
      {{88, 2, 33, 11, 11}, {88, 2, 34, 12, 11}}}},  // 5
    {{{{36, 2, 86, 68, 9}, {}},
      {{64, 4, 43, 27, 8}, {}},
      {{96, 4, 43, 19, 12}, {}},
      {{112, 4, 43, 15, 14}, {}}}},  // 6
    {{{{40, 2, 98, 78, 10}, {}},
      {{72, 4, 49, 31, 9}, {}},
      {{108, 2, 32, 14, 9}, {108, 4, 33, 15, 9}},
      {{130, 4, 39, 13, 13}, {130, 1, 40, 14, 13}}}},  // 7
    {{{{48, 2, 121, 97, 12}, {}},
      {{88, 2, 60, 38, 11}, {88, 2, 61, 39, 11}},
      {{132, 4, 40, 18, 11}, {132, 2, 41, 19, 11}},
      {{156, 4, 40, 14, 13}, {156, 2, 41, 15, 13}}}},  // 8
    {{{{60, 2, 146, 116, 15}, {}},
      {{110, 3, 58, 36, 11}, {110, 2, 59, 37, 11}},
      {{160, 4, 36, 16, 10}, {160, 4, 37, 17, 10}},
      {{192, 4, 36, 12, 12}, {192, 4, 37, 13, 12}}}},  // 9
    {{{{72, 2, 86, 68, 9}, {72, 2, 87, 69, 9}},
      {{130, 4, 69, 43, 13}, {130, 1, 70, 44, 13}},
      {{192, 6, 43, 19, 12}, {192, 2, 44, 20, 12}},
      {{224, 6, 43, 15, 14}, {224, 2, 44, 16, 14}}}},  // 10
    {{{{80, 4, 101, 81, 10}, {}},
      {{150, 1, 80, 50, 15}, {150, 4, 81, 51, 15}},
      {{224, 4, 50, 22, 14}, {224, 4, 51, 23, 14}},
      {{264, 3, 36, 12, 12}, {264, 8, 37, 13, 12}}}},  // 11
    {{{{96, 2, 116, 92, 12}, {96, 2, 117, 93, 12}},
      {{176, 6, 58, 36, 11}, {176, 2, 59, 37, 11}},
      {{260, 4, 46, 20, 13}, {260, 6, 47, 21, 13}},
      {{308, 7, 42, 14, 14}, {308, 4, 43, 15, 14}}}},  // 12
    {{{{104, 4, 133, 107, 13}, {}},
      {{198, 8, 59, 37, 11}, {198, 1, 60, 38, 11}},
      {{288, 8, 44, 20, 12}, {288, 4, 45, 21, 12}},
      {{352, 12, 33, 11, 11}, {352, 4, 34, 12, 11}}}},  // 13
    {{{{120, 3, 145, 115, 15}, {120, 1, 146, 116, 15}},
      {{216, 4, 64, 40, 12}, {216, 5, 65, 41, 12}},
      {{320, 11, 36, 16, 10}, {320, 5, 37, 17, 10}},
      {{384, 11, 36, 12, 12}, {384, 5, 37, 13, 12}}}},  // 14
    {{{{132, 5, 109, 87, 11}, {132, 1, 110, 88, 11}},
      {{240, 5, 65, 41, 12}, {240, 5, 66, 42, 12}},
      {{360, 5, 54, 24, 15}, {360, 7, 55, 25, 15}},
      {{432, 11, 36, 12, 12}, {432, 7, 37, 13, 12}}}},  // 15
    {{{{144, 5, 122, 98, 12}, {144, 1, 123, 99, 12}},
      {{280, 7, 73, 45, 14}, {280, 3, 74, 46, 14}},
      {{408, 15, 43, 19, 12}, {408, 2, 44, 20, 12}},
      {{480, 3, 45, 15, 15}, {480, 13, 46, 16, 15}}}},  // 16
    {{{{168, 1, 135, 107, 14}, {168, 5, 136, 108, 14}},
      {{308, 10, 74, 46, 14}, {308, 1, 75, 47, 14}},
      {{448, 1, 50, 22, 14}, {448, 15, 51, 23, 14}},
      {{532, 2, 42, 14, 14}, {532, 17, 43, 15, 14}}}},  // 17
    {{{{180, 5, 150, 120, 15}, {180, 1, 151, 121, 15}},
      {{338, 9, 69, 43, 13}, {338, 4, 70, 44, 13}},
      {{504, 17, 50, 22, 14}, {504, 1, 51, 23, 14}},
      {{588, 2, 42, 14, 14}, {588, 19, 43, 15, 14}}}},  // 18
    {{{{196, 3, 141, 113, 14}, {196, 4, 142, 114, 14}},
      {{364, 3, 70, 44, 13}, {364, 11, 71, 45, 13}},
      {{546, 17, 47, 21, 13}, {546, 4, 48, 22, 13}},
      {{650, 9, 39, 13, 13}, {650, 16, 40, 14, 13}}}},  // 19
    {{{{224, 3, 135, 107, 14}, {224, 5, 136, 108, 14}},
      {{416, 3, 67, 41, 13}, {416, 13, 68, 42, 13}},
      {{600, 15, 54, 24, 15}, {600, 5, 55, 25, 15}},
      {{700, 15, 43, 15, 14}, {700, 10, 44, 16, 14}}}},  // 20
    {{{{224, 4, 144, 116, 14}, {224, 4, 145, 117, 14}},
      {{442, 17, 68, 42, 13}, {}},
      {{644, 17, 50, 22, 14}, {644, 6, 51, 23, 14}},
      {{750, 19, 46, 16, 15}, {750, 6, 47, 17, 15}}}},  // 21
    {{{{252, 2, 139, 111, 14}, {252, 7, 140, 112, 14}},
      {{476, 17, 74, 46, 14}, {}},
      {{690, 7, 54, 24, 15}, {690, 16, 55, 25, 15}},
      {{816, 34, 37, 13, 12}, {}}}},  // 22
    {{{{270, 4, 151, 121, 15}, {270, 5, 152, 122, 15}},
      {{504, 4, 75, 47, 14}, {504, 14, 76, 48, 14}},
      {{750, 11, 54, 24, 15}, {750, 14, 55, 25, 15}},
      {{900, 16, 45, 15, 15}, {900, 14, 46, 16, 15}}}},  // 23
    {{{{300, 6, 147, 117, 15}, {300, 4, 148, 118, 15}},
      {{560, 6, 73, 45, 14}, {560, 14, 74, 46, 14}},
      {{810, 11, 54, 24, 15}, {810, 16, 55, 25, 15}},
      {{960, 30, 46, 16, 15}, {960, 2, 47, 17, 15}}}},  // 24
    {{{{312, 8, 132, 106, 13}, {312, 4, 133, 107, 13}},
      {{588, 8, 75, 47, 14}, {588, 13, 76, 48, 14}},
      {{870, 7, 54, 24, 15}, {870, 22, 55, 25, 15}},
      {{1050, 22, 45, 15, 15}, {1050, 13, 46, 16, 15}}}},  // 25
    {{{{336, 10, 142, 114, 14}, {336, 2, 143, 115, 14}},
      {{644, 19, 74, 46, 14}, {644, 4, 75, 47, 14}},
      {{952, 28, 50, 22, 14}, {952, 6, 51, 23, 14}},
      {{1110, 33, 46, 16, 15}, {1110, 4, 47, 17, 15}}}},  // 26
    {{{{360, 8, 152, 122, 15}, {360, 4, 153, 123, 15}},
      {{700, 22, 73, 45, 14}, {700, 3, 74, 46, 14}},
      {{1020, 8, 53, 23, 15}, {1020, 26, 54, 24, 15}},
      {{1200, 12, 45, 15, 15}, {1200, 28, 46, 16, 15}}}},  // 27
    {{{{390, 3, 147, 117, 15}, {390, 10, 148, 118, 15}},
      {{728, 3, 73, 45, 14}, {728, 23, 74, 46, 14}},
      {{1050, 4, 54, 24, 15}, {1050, 31, 55, 25, 15}},
      {{1260, 11, 45, 15, 15}, {1260, 31, 46, 16, 15}}}},  // 28
    {{{{420, 7, 146, 116, 15}, {420, 7, 147, 117, 15}},
      {{784, 21, 73, 45, 14}, {784, 7, 74, 46, 14}},
      {{1140, 1, 53, 23, 15}, {1140, 37, 54, 24, 15}},
      {{1350, 19, 45, 15, 15}, {1350, 26, 46, 16, 15}}}},  // 29
    {{{{450, 5, 145, 115, 15}, {450, 10, 146, 116, 15}},
      {{812, 19, 75, 47, 14}, {812, 10, 76, 48, 14}},
      {{1200, 15, 54, 24, 15}, {1200, 25, 55, 25, 15}},
      {{1440, 23, 45, 15, 15}, {1440, 25, 46, 16, 15}}}},  // 30
    {{{{480, 13, 145, 115, 15}, {480, 3, 146, 116, 15}},
      {{868, 2, 74, 46, 14}, {868, 29, 75, 47, 14}},
      {{1290, 42, 54, 24, 15}, {1290, 1, 55, 25, 15}},
      {{1530, 23, 45, 15, 15}, {1530, 28, 46, 16, 15}}}},  // 31
    {{{{510, 17, 145, 115, 15}, {}},
      {{924, 10, 74, 46, 14}, {924, 23, 75, 47, 14}},
      {{1350, 10, 54, 24, 15}, {1350, 35, 55, 25, 15}},
      {{1620, 19, 45, 15, 15}, {1620, 35, 46, 16, 15}}}},  // 32
    {{{{540, 17, 145, 115, 15}, {540, 1, 146, 116, 15}},
      {{980, 14, 74, 46, 14}, {980, 21, 75, 47, 14}},
      {{1440, 29, 54, 24, 15}, {1440, 19, 55, 25, 15}},
      {{1710, 11, 45, 15, 15}, {1710, 46, 46, 16, 15}}}},  // 33
    {{{{570, 13, 145, 115, 15}, {570, 6, 146, 116, 15}},
      {{1036, 14, 74, 46, 14}, {1036, 23, 75, 47, 14}},
      {{1530, 44, 54, 24, 15}, {1530, 7, 55, 25, 15}},
      {{1800, 59, 46, 16, 15}, {1800, 1, 47, 17, 15}}}},  // 34
    {{{{570, 12, 151, 121, 15}, {570, 7, 152, 122, 15}},
      {{1064, 12, 75, 47, 14}, {1064, 26, 76, 48, 14}},
      {{1590, 39, 54, 24, 15}, {1590, 14, 55, 25, 15}},
      {{1890, 22, 45, 15, 15}, {1890, 41, 46, 16, 15}}}},  // 35
    {{{{600, 6, 151, 121, 15}, {600, 14, 152, 122, 15}},
      {{1120, 6, 75, 47, 14}, {1120, 34, 76, 48, 14}},
      {{1680, 46, 54, 24, 15}, {1680, 10, 55, 25, 15}},
      {{1980, 2, 45, 15, 15}, {1980, 64, 46, 16, 15}}}},  // 36
    {{{{630, 17, 152, 122, 15}, {630, 4, 153, 123, 15}},
      {{1204, 29, 74, 46, 14}, {1204, 14, 75, 47, 14}},
      {{1770, 49, 54, 24, 15}, {1770, 10, 55, 25, 15}},
      {{2100, 24, 45, 15, 15}, {2100, 46, 46, 16, 15}}}},  // 37
    {{{{660, 4, 152, 122, 15}, {660, 18, 153, 123, 15}},
      {{1260, 13, 74, 46, 14}, {1260, 32, 75, 47, 14}},
      {{1860, 48, 54, 24, 15}, {1860, 14, 55, 25, 15}},
      {{2220, 42, 45, 15, 15}, {2220, 32, 46, 16, 15}}}},  // 38
    {{{{720, 20, 147, 117, 15}, {720, 4, 148, 118, 15}},
      {{1316, 40, 75, 47, 14}, {1316, 7, 76, 48, 14}},
      {{1950, 43, 54, 24, 15}, {1950, 22, 55, 25, 15}},
      {{2310, 10, 45, 15, 15}, {2310, 67, 46, 16, 15}}}},  // 39
    {{{{750, 19, 148, 118, 15}, {750, 6, 149, 119, 15}},
      {{1372, 18, 75, 47, 14}, {1372, 31, 76, 48, 14}},
      {{2040, 34, 54, 24, 15}, {2040, 34, 55, 25, 15}},
      {{2430, 20, 45, 15, 15}, {2430, 61, 46, 16, 15}}}},                               // 40
    {{{}, {{7, 1, 13, 6, 3}, {}}, {}, {{10, 1, 13, 3, 5}, {}}}},                        // R7x43
    {{{}, {{9, 1, 21, 12, 4}, {}}, {}, {{14, 1, 21, 7, 7}, {}}}},                       // R7x59
    {{{}, {{12, 1, 32, 20, 6}, {}}, {}, {{22, 1, 32, 10, 11}, {}}}},                    // R7x77
    {{{}, {{16, 1, 44, 28, 8}, {}}, {}, {{30, 1, 44, 14, 15}, {}}}},                    // R7x99
    {{{}, {{24, 1, 68, 44, 12}, {}}, {}, {{44, 2, 34, 12, 11}, {}}}},                   // R7x139
    {{{}, {{9, 1, 21, 12, 4}, {}}, {}, {{14, 1, 21, 7, 7}, {}}}},                       // R9x43
    {{{}, {{12, 1, 33, 21, 6}, {}}, {}, {{22, 1, 33, 11, 11}, {}}}},                    // R9x59
    {{{}, {{18, 1, 49, 31, 9}, {}}, {}, {{32, 1, 24, 8, 8}, {32, 1, 25, 9, 8}}}},       // R9x77
    {{{}, {{24, 1, 66, 42, 12}, {}}, {}, {{44, 2, 33, 11, 11}, {}}}},                   // R9x99
    {{{}, {{36, 1, 49, 31, 9}, {36, 1, 50, 32, 9}}, {}, {{66, 3, 33, 11, 11}, {}}}},    // R9x139
    {{{}, {{8, 1, 15, 7, 4}, {}}, {}, {{10, 1, 15, 5, 5}, {}}}},                        // R11x27
    {{{}, {{12, 1, 31, 19, 6}, {}}, {}, {{20, 1, 31, 11, 10}, {}}}},                    // R11x43
    {{{}, {{16, 1, 47, 31, 8}, {}}, {}, {{32, 1, 23, 7, 8}, {32, 1, 24, 8, 8}}}},       // R11x59
    {{{}, {{24, 1, 67, 43, 12}, {}}, {}, {{44, 1, 33, 11, 11}, {44, 1, 34, 12, 11}}}},  // R11x77
    {{{},
      {{32, 1, 44, 28, 8}, {32, 1, 45, 29, 8}},
      {},
      {{60, 1, 44, 14, 15}, {60, 1, 45, 15, 15}}}},                    // R11x99
    {{{}, {{48, 2, 66, 42, 12}, {}}, {}, {{90, 3, 44, 14, 15}, {}}}},  // R11x139
    {{{}, {{9, 1, 21, 12, 4}, {}}, {}, {{14, 1, 21, 7, 7}, {}}}},      // R13x27
    {{{}, {{14, 1, 41, 27, 7}, {}}, {}, {{28, 1, 41, 13, 14}, {}}}},   // R13x43
    {{{}, {{22, 1, 60, 38, 11}, {}}, {}, {{40, 2, 30, 10, 10}, {}}}},  // R13x59
    {{{},
      {{32, 1, 42, 26, 8}, {32, 1, 43, 27, 8}},
      {},
      {{56, 1, 42, 14, 14}, {56, 1, 43, 15, 14}}}},  // R13x77
    {{{},
      {{40, 1, 56, 36, 10}, {40, 1, 57, 37, 10}},
      {},
      {{78, 1, 37, 11, 13}, {78, 2, 38, 12, 13}}}},  // R13x99
    {{{},
      {{60, 2, 55, 35, 10}, {60, 1, 56, 36, 10}},
      {},
      {{112, 2, 41, 13, 14}, {112, 2, 42, 14, 14}}}},                              // R13x139
    {{{}, {{18, 1, 51, 33, 9}, {}}, {}, {{36, 1, 25, 7, 9}, {36, 1, 26, 8, 9}}}},  // R15x43
    {{{}, {{26, 1, 74, 48, 13}, {}}, {}, {{48, 2, 37, 13, 12}, {}}}},              // R15x59
    {{{},
      {{36, 1, 51, 33, 9}, {36, 1, 52, 34, 9}},
      {},
      {{72, 2, 34, 10, 12}, {72, 1, 35, 11, 12}}}},                    // R15x77
    {{{}, {{48, 2, 68, 44, 12}, {}}, {}, {{88, 4, 34, 12, 11}, {}}}},  // R15x99
    {{{},
      {{72, 2, 66, 42, 12}, {72, 1, 67, 43, 12}},
      {},
      {{130, 1, 39, 13, 13}, {130, 4, 40, 14, 13}}}},                                     // R15x139
    {{{}, {{22, 1, 61, 39, 11}, {}}, {}, {{40, 1, 30, 10, 10}, {40, 1, 31, 11, 10}}}},    // R17x43
    {{{}, {{32, 2, 44, 28, 8}, {}}, {}, {{60, 2, 44, 14, 15}, {}}}},                      // R17x59
    {{{}, {{44, 2, 61, 39, 11}, {}}, {}, {{84, 1, 40, 12, 14}, {84, 2, 41, 13, 14}}}},    // R17x77
    {{{}, {{60, 2, 53, 33, 10}, {60, 1, 54, 34, 10}}, {}, {{104, 4, 40, 14, 13}, {}}}},   // R17x99
    {{{}, {{80, 4, 58, 38, 10}, {}}, {}, {{156, 2, 38, 12, 13}, {156, 4, 39, 13, 13}}}},  // R17x139
}};

// ISO/IEC 18004, Table 1: remainder bits of versions 1 to 40.
constexpr std::array<std::int32_t, kMaxQRVersion> kRemainderBits = {
    0, 7, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 3,
    4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0};

// rMQR versions 1 to 32: the data modules left over after the last codeword
// (the symbol's data modules less 8 per codeword).
constexpr std::array<std::int32_t, kMaxRMQRVersion> kRMQRRemainderBits = {
    0, 3, 5, 6, 1, 2, 3, 1, 4, 5, 2, 1, 0, 2, 7, 6, 4, 1, 6, 4, 3, 0, 1, 4, 6, 7, 2, 1, 2, 0, 3, 4};

// Returned by reference for a kind or level outside the table, so it needs static storage: callers
// use the reference after the lookup has ended. Both groups have 0 blocks, so the loops in
// EncodeBlocks do nothing with it.
constexpr TECBlockCell kNoBlocks{};

// One block of the symbol: where its data sits in the data bit string.
struct TBlock {
  // Counted in characters, that is bits, so the block's first codeword is Start / 8. With a
  // complete bit string that division is exact.
  std::size_t Start;    // first character in the data bit string
  std::size_t Length;   // characters of data
  std::size_t ECCount;  // error-correction codewords
};

// Lets a range-for walk just the filled front part of TBlockCodes::List. It holds bare pointers
// into that array, so it must not outlive the TBlockCodes it came from.
struct TBlockRange {
  const TBlock* First;
  const TBlock* Last;
  const TBlock* begin() const { return First; }
  const TBlock* end() const { return Last; }
};

// The most blocks and the most codewords of any symbol and level.
constexpr std::size_t MaxOverCells(std::int32_t (*of)(const TECBlockCell&)) {
  // Cells left empty in the table hold zeros and so cannot raise the maximum.
  std::int32_t most = 0;
  for (const TECBlockRow& row : kECBlocks)
    for (const TECBlockCell& cell : row) most = std::max(most, of(cell));
  return static_cast<std::size_t>(most);
}
constexpr std::size_t kMaxBlocks =
    MaxOverCells([](const TECBlockCell& c) { return c.Group1.Blocks + c.Group2.Blocks; });
// Counts data and error correction together, so an array of this size can hold either part of any
// symbol.
constexpr std::size_t kMaxCodewords = MaxOverCells([](const TECBlockCell& c) {
  return c.Group1.Blocks * c.Group1.TotalCodewords + c.Group2.Blocks * c.Group2.TotalCodewords;
});
// Version 40 at level H has 20 + 61 = 81 blocks and 20 * 45 + 61 * 46 = 900 + 2806 = 3706
// codewords. The array sizes follow the table by themselves; a table change that moves either
// maximum stops the build here.
static_assert(kMaxBlocks == 81 && kMaxCodewords == 3706, "version 40 at level H");

}  // namespace

// The checks come before the lookup because the array access does not test its indices. A valid
// version at a level it lacks, such as M1 at level M, passes them and finds an empty cell, which
// reads the same as kNoBlocks.
const TECBlockCell& ECBlocks(bool microQR, std::int32_t version, TQrEccLevel level) {
  if (!IsValidVersion(microQR, version) || level > QrEccLevelH) return kNoBlocks;
  // Index() has to count in the order of the table's rows: M1 to M4, versions 1 to 40, then the
  // rMQR versions. The level's numeric value picks the column, so L, M, Q and H must stay 0 to 3.
  return kECBlocks[TSymbolKind{microQR, version}.Index()][level];
}

// Levels L and Q pass the check here, but their columns are empty in every rMQR row, so the caller
// gets 0 blocks rather than an error.
const TECBlockCell& RMQRECBlocks(std::int32_t version, TQrEccLevel level) {
  const TSymbolKind kind = TSymbolKind::RMQRVersion(version);
  if (!kind.IsValid() || level > QrEccLevelH) return kNoBlocks;
  return kECBlocks[kind.Index()][level];
}

namespace {

// The blocks of a symbol over its data bit string, with their error-correction
// codewords. Fast path: arrays sized for the largest symbol, on the stack,
// where vectors cost three allocations per symbol. Measured by
// qr_symbol_bench, BM_LiveQR_EncodeSymbol_Micro and BM_LiveQR_EncodeSymbol.
struct TBlockCodes {
  // Only the first Count entries are written and the rest stay uninitialised, so readers go
  // through Blocks(). The entries stand in table order, group 1 before group 2, and that order
  // decides the interleaving.
  std::array<TBlock, kMaxBlocks> List;
  std::size_t Count = 0;
  // While EncodeBlocks runs, this is also the start of the next block. It cannot pass the length
  // of the bit string, as each block is clipped to what is left.
  std::size_t DataLength = 0;  // characters of data in all blocks
  std::size_t ECTotal = 0;     // error-correction codewords of all blocks
  // The number of columns Interleaved goes through; blocks with fewer codewords drop out of the
  // last one by their own length.
  std::size_t MaxData = 0;     // the most data codewords of one block
  std::size_t MaxEC = 0;       // the most error-correction codewords of one block
  // Block after block, not yet interleaved, and filled up to ECTotal bytes. For version 5 at level
  // Q, with 18 codewords for each of 4 blocks, the blocks start at 0, 18, 36 and 54.
  std::array<std::uint8_t, kMaxCodewords> ECC;

  TBlockRange Blocks() const { return {List.data(), List.data() + Count}; }
  // Length of the interleaved string without remainder bits. DataLength is already in bits, while
  // ECTotal is in codewords: M1 gives 20 + 2 * 8 = 36.
  std::size_t Bits() const { return DataLength + ECTotal * 8; }
};

// Works in two passes: the first sets out the blocks from the table, the second packs the data
// once and encodes block by block. The counters in codes are only added to, so it must come in
// freshly constructed, or new blocks would be listed behind old ones.
void EncodeBlocks(const TQRCode& code, const std::string& bits, TBlockCodes& codes) {
  const TECBlockCell& cell = ECBlocks(code.Kind(), code.EccLevel);
  // The single block of M1 and M3 ends in a codeword of 4 bits.
  const auto missingBits = static_cast<std::size_t>(8 - code.Kind().LastCodewordBits());
  // Group 1 goes first, so its shorter blocks get the lower block numbers. BlockOfCodeword in the
  // logo budget counts on the same order.
  for (const TECBlockGroup* group : {&cell.Group1, &cell.Group2}) {
    // The two groups of a cell differ in data, not in correction: version 5 at level Q has 33 - 15
    // = 18 and 34 - 16 = 18.
    const auto ec = static_cast<std::size_t>(group->TotalCodewords - group->DataCodewords);
    for (std::int32_t b = 0; b < group->Blocks; ++b) {
      // M1 has 3 data codewords, the last of 4 bits, so its block is 3 * 8 - 4 = 20 characters
      // long. The deduction is made for every block of the cell, which works because the symbols
      // with a short codeword have a single block.
      std::size_t length = static_cast<std::size_t>(group->DataCodewords) * 8 - missingBits;
      // A bit string shorter than the capacity gives a clipped block and then blocks of length 0.
      // DataLength is at most bits.size() here, so the unsigned subtraction cannot wrap.
      length = std::min(length, bits.size() - codes.DataLength);
      codes.List[codes.Count++] = {codes.DataLength, length, ec};
      codes.DataLength += length;
      codes.ECTotal += ec;
      codes.MaxData = std::max(codes.MaxData, static_cast<std::size_t>(group->DataCodewords));
      codes.MaxEC = std::max(codes.MaxEC, ec);
    }
  }

  // Every block but the last starts on a codeword boundary, so one packing
  // serves them all.
  std::array<std::uint8_t, kMaxCodewords> data;
  // Takes DataLength characters, not bits.size(), so anything beyond the symbol's data capacity
  // has no part in the correction.
  PackCodewordsTo(bits.data(), codes.DataLength, data.data());
  // Advances by each block's own count, so that the codewords lie end to end in ECC, the layout
  // WriteInterleavedEC steps through.
  std::size_t ecStart = 0;
  for (const TBlock& block : codes.Blocks()) {
    // The length is rounded up so that a 4-bit tail counts as a codeword of its own: for M1, (20 +
    // 7) / 8 = 3.
    TReedSolomonEncoder(static_cast<int>(block.ECCount), code.RMQR)
        .Encode(data.data() + block.Start / 8, (block.Length + 7) / 8, codes.ECC.data() + ecStart);
    ecStart += block.ECCount;
  }
}

// The error-correction codewords interleaved, as bits from dst on.
void WriteInterleavedEC(const TBlockCodes& codes, char* dst) {
  // Goes column by column: codeword j of every block, in block order, before codeword j + 1 of
  // any. The caller must leave room for ECTotal * 8 characters at dst.
  for (std::size_t j = 0; j < codes.MaxEC; ++j) {
    // Offset in ECC of the current block's first codeword, rebuilt in each column by adding up the
    // counts of the blocks before it.
    std::size_t blockEC = 0;
    for (const TBlock& block : codes.Blocks()) {
      if (j < block.ECCount) {
        WriteBits(dst, codes.ECC[blockEC + j], 8);
        dst += 8;
      }
      // Stands outside the condition because the offset must move on even past a block that has no
      // codeword j; otherwise the blocks after it would read from the wrong place.
      blockEC += block.ECCount;
    }
  }
}

// Builds a new string because the codewords of a block end up scattered over the whole result.
// bits must be the string EncodeBlocks was given, since codes holds offsets into it. With no
// blocks the result is empty.
std::string Interleaved(const TQRCode& code, const TBlockCodes& codes, const std::string& bits) {
  // Room for the remainder bits that follow, in the one allocation.
  std::string out(codes.Bits() + static_cast<std::size_t>(RemainderBitCount(code.Kind())), '0');
  // Shortening the string leaves its capacity in place, so AppendRemainderBits can add its zeros
  // without another allocation. The length must return to the codewords alone, or those zeros
  // would be there twice.
  out.resize(codes.Bits());
  char* dst = out.data();
  // Column j takes codeword j of each block in turn. Version 5 at level Q has blocks of 15, 15, 16
  // and 16 data codewords: columns 0 to 14 write four codewords each and column 15 only two, 62 in
  // all.
  for (std::size_t j = 0; j < codes.MaxData; ++j) {
    for (const TBlock& block : codes.Blocks()) {
      const std::size_t offset = j * 8;
      // A block that has run out is skipped, which leaves the last column to the longer blocks of
      // group 2. The test also keeps the unsigned block.Length - offset below from wrapping.
      if (offset >= block.Length) continue;
      const char* src = bits.data() + block.Start + offset;
      if (block.Length - offset >= 8) {
        std::memcpy(dst, src, 8);
        dst += 8;
      } else {
        // Fewer than 8 characters are left, as in the last codeword of M1 and M3. They are written
        // without padding, so for M1 the correction begins at character 20, not 24.
        dst = std::copy(src, bits.data() + block.Start + block.Length, dst);
      }
    }
  }
  // By now dst has advanced by DataLength characters, so the correction exactly fills the rest of
  // out.
  WriteInterleavedEC(codes, dst);
  return out;
}

}  // namespace

// Leaves bits untouched and returns a new string even for a single block; InterleaveBlocksInPlace
// avoids that copy.
std::string InterleaveBlocks(const TQRCode& code, const std::string& bits) {
  TBlockCodes codes;
  EncodeBlocks(code, bits, codes);
  return Interleaved(code, codes, bits);
}

void InterleaveBlocksInPlace(const TQRCode& code, std::string& bits) {
  TBlockCodes codes;
  // The correction is computed before bits is touched, since either way out of this function
  // changes the string it is computed from.
  EncodeBlocks(code, bits, codes);
  // A kind or level without blocks takes this branch too, and bits becomes empty. With several
  // blocks, bits is replaced only after Interleaved has finished reading it.
  if (codes.Count != 1) {
    bits = Interleaved(code, codes, bits);
    return;
  }
  // Fast path: one block keeps its data where it is, and its error
  // correction follows, where interleaving would copy the data into a new
  // string. Measured by qr_symbol_bench, BM_LiveQR_EncodeSymbol_Micro.
  bits.resize(codes.Bits(), '0');
  // With one block, interleaved order is plain order. Writing starts at DataLength rather than at
  // the old end, so characters beyond the capacity do not survive. For M1 the 2 correction
  // codewords fill positions 20 to 35.
  WriteInterleavedEC(codes, bits.data() + codes.DataLength);
}

// Works the length out from the tables, without building the string. Version 5 at level Q gives 62
// * 8 = 496 data bits, 72 * 8 = 576 correction bits and 7 remainder bits, 1079 in all.
std::size_t SymbolBitCount(const TQRCode& code) {
  const TECBlockCell& cell = ECBlocks(code.Kind(), code.EccLevel);
  const std::int32_t data = DataCapacityBits(code);
  // Remainder bits do not depend on the level, so without this return a combination with no data
  // capacity could still report some.
  if (data == 0) return 0;
  // TotalECCodewords already covers the whole symbol and is repeated in group 2, so adding both
  // groups would count the correction twice.
  return static_cast<std::size_t>(data + cell.Group1.TotalECCodewords * 8 +
                                  RemainderBitCount(code.Kind()));
}

// Micro QR and versions out of range leave with 0 before the table is read, as a bad version would
// index outside it.
std::int32_t RemainderBitCount(bool microQR, std::int32_t version) {
  if (microQR || !IsValidVersion(false, version)) return 0;
  return kRemainderBits[TSymbolKind{false, version}.TableRow()];
}

// The validity test guards the table index as well as choosing the 0. Version 1 (R7x43) fills its
// data modules exactly and gives 0; version 2 (R7x59) gives 3.
std::int32_t RMQRRemainderBitCount(std::int32_t version) {
  const TSymbolKind kind = TSymbolKind::RMQRVersion(version);
  return kind.IsValid() ? kRMQRRemainderBits[kind.TableRow()] : 0;
}

// Call it after interleaving, since the zeros belong behind the last error-correction codeword.
// Appending nothing is normal, for instance for version 1 and for Micro QR.
void AppendRemainderBits(const TQRCode& code, std::string& bits) {
  bits.append(static_cast<std::size_t>(RemainderBitCount(code.Kind())), '0');
}

}  // namespace liveqr
