// Reads a fuzzer's bytes as the settings and texts of one run. Choices come
// from the front, one byte or word at a time; what is left is the text. Past
// the end every choice reads as zero, so short inputs still make full runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace liveqr::fuzz {

class TFuzzInput {
 public:
  TFuzzInput(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}

  std::uint8_t Byte() { return FAt < FSize ? FData[FAt++] : 0; }
  bool Bool() { return (Byte() & 1) != 0; }
  std::uint32_t U32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return value;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  // A value in [low, high], both included; low <= high.
  std::int32_t InRange(std::int32_t low, std::int32_t high) {
    const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{high} - low) + 1;
    const std::uint32_t raw = span <= 256 ? Byte() : span <= 65536 ? (Byte() | Byte() << 8) : U32();
    return static_cast<std::int32_t>(low + static_cast<std::int64_t>(raw % span));
  }
  // Mostly a value in [low, high], now and then any 32-bit value, so the
  // range checks meet what lies beyond them too.
  std::int32_t Around(std::int32_t low, std::int32_t high) {
    return Byte() < 16 ? I32() : InRange(low, high);
  }
  // Up to the next 0xFF byte (not kept) or the end, at most max bytes.
  std::string Text(std::size_t max = 4096) {
    std::string text;
    while (FAt < FSize && text.size() < max) {
      const char c = static_cast<char>(FData[FAt++]);
      if (c == '\xff') break;
      text += c;
    }
    return text;
  }
  // Everything not read yet.
  std::string Rest() {
    std::string rest(reinterpret_cast<const char*>(FData) + FAt, FSize - FAt);
    FAt = FSize;
    return rest;
  }
  bool Empty() const { return FAt >= FSize; }

 private:
  const std::uint8_t* FData;
  std::size_t FSize;
  std::size_t FAt = 0;
};

}  // namespace liveqr::fuzz
