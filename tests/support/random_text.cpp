/*
 * Builds test data purely from the caller's generator, so the same seed and the same sequence of
 * calls give the same data.
 */
#include "support/random_text.h"

namespace liveqr::test {

std::string RandomText(TQrMode mode, std::int32_t length, std::mt19937& rng) {
  if (mode == QrKanji) {
    std::string text;
    for (std::int32_t i = 0; i < length; ++i) {
      // The 42 values are 31 leads from the first range and 11 from the second: 30 gives 0x9F, 31
      // gives 0xE0.
      const std::uint32_t lead = rng() % 42;           // 0x81 to 0x9F, then 0xE0 to 0xEA
      // Draws 0x40 to 0xFB; values from 0x7F up then move by one, so 0x7F becomes 0x80 and 0xFB
      // becomes 0xFC.
      const std::uint32_t trail = 0x40 + rng() % 188;  // 0x40 to 0xFC without 0x7F
      text += static_cast<char>(lead < 31 ? 0x81 + lead : 0xE0 + lead - 31);
      text += static_cast<char>(trail < 0x7F ? trail : trail + 1);
    }
    return text;
  }
  std::string text(static_cast<std::size_t>(length), '0');
  for (char& ch : text) {
    const std::uint32_t r = rng();
    // The remainder by 45 also keeps the index off the array's terminating null.
    ch = mode == QrNumeric        ? static_cast<char>('0' + r % 10)
         : mode == QrAlphanumeric ? kAlphanumericCharacters[r % 45]
                                  : static_cast<char>(r % 256);
  }
  return text;
}

std::string RandomBits(std::mt19937& rng, std::size_t count) {
  std::string bits(count, '0');
  for (char& c : bits) c = static_cast<char>('0' + (rng() & 1));
  return bits;
}

}  // namespace liveqr::test
