#include "qr/padding.h"

#include <algorithm>

#include "qr/capacity.h"

namespace liveqr {

namespace {

const char* const kPadCodewords[2] = {"11101100", "00010001"};

}  // namespace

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

bool CompleteDataBits(const TQRCode& code, std::string& bits) {
  AddTerminatorAndPadding(code, bits);
  std::int32_t pads =
      DataCodewords(code.Kind(), code.EccLevel) - static_cast<std::int32_t>(bits.size() / 8);
  if (pads < 0) return false;
  if (code.Kind().HasShortLastCodeword()) --pads;  // the 4-bit codeword follows as zeros
  for (std::int32_t i = 0; i < pads; ++i) bits += kPadCodewords[i % 2];
  const auto capacity = static_cast<std::size_t>(DataCapacityBits(code));
  if (code.MicroQR && bits.size() < capacity) bits.resize(capacity, '0');
  return true;
}

}  // namespace liveqr
