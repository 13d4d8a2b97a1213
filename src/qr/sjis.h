// Kanji mode for Unicode text: which characters Shift JIS holds as a
// double-byte pair in the range Kanji mode covers, and their 13-bit values.
#pragma once

#include <cstdint>

namespace liveqr {

// The 13-bit Kanji mode value of a code point, in the range [0, 0x1FFF], or
// -1 when Kanji mode cannot hold it (ASCII, half-width katakana, characters
// outside JIS X 0208, and the few that Shift JIS tables disagree on).
std::int32_t KanjiValueOf(char32_t codePoint);

// The Shift JIS pair of a 13-bit Kanji value, lead byte high: the inverse of
// the compaction Kanji mode applies to 0x8140-0x9FFC and 0xE040-0xEBBF.
std::uint16_t ShiftJisOfKanji(std::int32_t value);

}  // namespace liveqr
