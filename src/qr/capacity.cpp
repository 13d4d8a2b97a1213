#include "qr/capacity.h"

#include <array>
#include <cassert>

#include "qr/data_internals.h"
#include "qr/interleave.h"
#include "qr/qr_errors.h"
#include "qr/segment.h"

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

const char* const kPadCodewords[2] = {"11101100", "00010001"};

}  // namespace

bool CompleteDataBits(const TQRCode& code, std::string& bits) {
  AddTerminatorAndPadding(code, bits);
  std::int32_t pads = DataCodewords(code.Version, code.MicroQR, code.EccLevel) -
                      static_cast<std::int32_t>(bits.size() / 8);
  if (pads < 0) return false;
  if (code.Kind().HasShortLastCodeword()) --pads;  // the 4-bit codeword follows as zeros
  for (std::int32_t i = 0; i < pads; ++i) bits += kPadCodewords[i % 2];
  const auto capacity = static_cast<std::size_t>(DataCapacityBits(code));
  if (code.MicroQR && bits.size() < capacity) bits.resize(capacity, '0');
  return true;
}

std::int32_t DataCodewords(std::int32_t version, bool microQR, TQrEccLevel level) {
  const TSymbolKind kind{microQR, version};
  if (!kind.IsValid() || level > QrEccLevelH) return 0;
  return microQR ? kMicroDataCodewords[kind.TableRow()][level]
                 : kDataCodewords[kind.TableRow()][level];
}

std::int32_t DataCapacityBits(const TQRCode& code) {
  const std::int32_t codewords = DataCodewords(code.Version, code.MicroQR, code.EccLevel);
  if (codewords == 0) return 0;
  return (codewords - 1) * 8 + code.Kind().LastCodewordBits();
}

void AddTerminatorAndPadding(const TQRCode& code, std::string& bits) {
  const auto capacity = static_cast<std::size_t>(DataCapacityBits(code));
  if (bits.size() < capacity)
    bits.append(std::min(code.Kind().TerminatorLength(), capacity - bits.size()), '0');
  const std::size_t missing = (8 - bits.size() % 8) % 8;
  if (missing == 0) return;
  // M1, and M3 with less than 12 bits left, end in the 4-bit codeword: it is
  // filled with zeros together with the rest of the last full codeword.
  const TSymbolKind kind = code.Kind();
  const bool m1 = kind.MicroQR && kind.Version == 1;
  if (kind.HasShortLastCodeword() && (m1 || capacity < bits.size() + 12)) {
    if (bits.size() < capacity) bits.resize(capacity, '0');
  } else {
    bits.append(missing, '0');
  }
}

std::string BuildDataBits(TQRCode& code, const std::string& text) {
  std::string bits = BuildMessageBits(code, text);
  if (bits.empty() || !CompleteDataBits(code, bits)) return "";
  return bits;
}

bool EncodeData(TQRCode& code, const std::string& text) {
  code.BitString.clear();
  const std::int32_t requested = code.Input != nullptr ? code.Input->Version : 0;
  const TMessagePlan plan = PlanMessage(code, text);
  // Terminator and padding never make a message too long that fits the
  // capacity by itself, so each version is tried by the message length.
  auto fits = [&] {
    if (!CheckVersionHasMode(code, text, plan)) return false;
    const std::size_t length = MessageLength(code, plan);
    return length > 0 && length <= static_cast<std::size_t>(DataCapacityBits(code));
  };
  if (requested <= 0) {
    code.Version = -1;
    bool found = false;
    for (std::int32_t v = 1; v <= MaxVersion(code.MicroQR) && !found; ++v) {
      code.Version = v;
      found = fits();
    }
    if (!found) RaiseQRError(code, qeNoVersionFits, 0);
  } else {
    code.Version = requested;
    if (!fits()) {
      RaiseQRError(code, qeOutOfMaxCapacity,
                   DataCodewords(code.Version, code.MicroQR, code.EccLevel));
    }
  }

  std::string bits;
  bits.reserve(static_cast<std::size_t>(DataCapacityBits(code)));
  AppendMessage(code, plan, bits);
  const bool complete = CompleteDataBits(code, bits);
  assert(complete && bits.size() == static_cast<std::size_t>(DataCapacityBits(code)));
  (void)complete;

  code.BitString = InterleaveBlocks(code, bits);
  code.BitString.append(static_cast<std::size_t>(RemainderBitCount(code.MicroQR, code.Version)),
                        '0');
  return true;
}

}  // namespace liveqr
