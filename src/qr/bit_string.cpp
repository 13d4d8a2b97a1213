#include "qr/bit_string.h"

#include <algorithm>

namespace liveqr {

std::string IntToBin(std::int32_t value, int width) {
  std::string bits;
  AppendBits(bits, value, width);
  return bits;
}

void AppendBits(std::string& bits, std::int32_t value, int width) {
  if (width <= 0) return;
  const std::size_t end = bits.size() + static_cast<std::size_t>(width);
  bits.resize(end, '0');
  if (value <= 0) return;
  auto v = static_cast<std::uint32_t>(value);
  for (std::size_t i = end; i > end - static_cast<std::size_t>(width) && v != 0; --i, v >>= 1) {
    bits[i - 1] = static_cast<char>('0' + (v & 1));
  }
}

std::int32_t BinToInt(const std::string& bits, std::size_t start, std::size_t count) {
  std::int32_t value = 0;
  if (start < 1 || start > bits.size()) return value;
  const std::size_t end = std::min(bits.size(), start - 1 + count);
  for (std::size_t i = start - 1; i < end; ++i) value = value * 2 + (bits[i] == '1' ? 1 : 0);
  return value;
}

std::vector<std::uint8_t> PackCodewords(const std::string& bits, std::size_t start,
                                        std::size_t count) {
  start = std::min(start, bits.size());
  count = std::min(count, bits.size() - start);
  std::vector<std::uint8_t> bytes((count + 7) / 8, 0);
  for (std::size_t i = 0; i < count; ++i) {
    if (bits[start + i] == '1') bytes[i / 8] |= static_cast<std::uint8_t>(0x80u >> (i % 8));
  }
  return bytes;
}

}  // namespace liveqr
