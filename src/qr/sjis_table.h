// The characters Kanji mode can hold, generated from the C library's iconv by
// scripts/gen-charset-tables. Use the lookups of qr/sjis.h; the table itself is
// for them and for the test that checks it against iconv.
#pragma once

#include <cstddef>
#include <cstdint>

namespace liveqr {

struct TKanjiEntry {
  std::uint16_t CodePoint;  // Unicode, in the Basic Multilingual Plane
  std::uint16_t Value;      // the 13-bit Kanji mode value, 0 to 0x1FFF
};

// Sorted by code point, each code point once.
extern const TKanjiEntry kKanjiTable[];
extern const std::size_t kKanjiTableSize;

}  // namespace liveqr
