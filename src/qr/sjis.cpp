/*
 * Finds the Kanji value of a code point by binary search in the sorted table, and turns a value
 * back into its Shift JIS pair by arithmetic alone.
 */
#include "qr/sjis.h"

#include <algorithm>
#include <cassert>

#include "qr/sjis_table.h"

namespace liveqr {

std::int32_t KanjiValueOf(char32_t codePoint) {
  if (codePoint < 0x80 || codePoint > 0xFFFF) return -1;
  const TKanjiEntry* end = kKanjiTable + kKanjiTableSize;
  const TKanjiEntry* it =
      std::lower_bound(kKanjiTable, end, codePoint,
                       [](const TKanjiEntry& e, char32_t cp) { return e.CodePoint < cp; });
  return it != end && it->CodePoint == codePoint ? it->Value : -1;
}

std::uint16_t ShiftJisOfKanji(std::int32_t value) {
  assert(value >= 0 && value <= 0x1FFF);
  const std::int32_t offset = (value / 0xC0) << 8 | (value % 0xC0);
  // Value 0x1740 gives offset 0x1F00, past 0x1EBC, so it lands on 0xE040.
  const std::int32_t code = offset + (offset <= 0x9FFC - 0x8140 ? 0x8140 : 0xC140);
  return static_cast<std::uint16_t>(code);
}

}  // namespace liveqr
