// The generated Kanji table against the C library's iconv, and the Shift JIS
// pair of each value against the compaction single-mode Kanji uses.
#include "qr/sjis.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <map>

#include "qr/segment.h"
#include "qr/sjis_table.h"

namespace liveqr {
namespace {

// One iconv conversion of a whole buffer; "" when iconv refuses it.
class TConverter {
 public:
  TConverter(const char* to, const char* from) : FCd(iconv_open(to, from)) {}
  ~TConverter() {
    if (Ok()) iconv_close(FCd);
  }
  bool Ok() const { return FCd != reinterpret_cast<iconv_t>(-1); }
  std::string operator()(const std::string& in) const {
    iconv(FCd, nullptr, nullptr, nullptr, nullptr);
    std::string src = in, out(16, '\0');
    char* s = src.data();
    char* d = out.data();
    std::size_t sl = src.size(), dl = out.size();
    if (iconv(FCd, &s, &sl, &d, &dl) == static_cast<std::size_t>(-1)) return "";
    out.resize(out.size() - dl);
    return out;
  }

 private:
  iconv_t FCd;
};

// Kanji mode's compaction: subtract 0x8140 or 0xC140, then high byte times
// 0xC0 plus low byte.
std::int32_t KanjiValueOfPair(int code) {
  const int offset = code - (code <= 0x9FFC ? 0x8140 : 0xC140);
  return (offset >> 8) * 0xC0 + (offset & 0xFF);
}

std::string Utf32(char32_t cp) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>(cp >> (8 * i));
  return s;
}

// The table recomputed here: every Kanji-mode pair that SHIFT_JIS and CP932
// decode to the same single character, the first pair for each character.
std::map<char32_t, std::int32_t> IconvTable() {
  const TConverter sjis("UTF-32LE", "SHIFT_JIS"), cp932("UTF-32LE", "CP932");
  EXPECT_TRUE(sjis.Ok() && cp932.Ok());
  std::map<char32_t, std::int32_t> table;
  for (int code = 0x8140; code <= 0xEBBF; ++code) {
    const std::string pair{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    if (FindNonKanji(pair) != 0) continue;  // outside what Kanji mode holds
    const std::string a = sjis(pair), b = cp932(pair);
    if (a.size() != 4 || a != b) continue;
    char32_t cp = 0;
    for (int i = 3; i >= 0; --i)
      cp = cp << 8 | static_cast<unsigned char>(a[static_cast<std::size_t>(i)]);
    table.emplace(cp, KanjiValueOfPair(code));
  }
  return table;
}

TEST(KanjiTable, EqualsIconv) {
  const std::map<char32_t, std::int32_t> expected = IconvTable();
  ASSERT_EQ(kKanjiTableSize, expected.size());
  std::size_t i = 0;
  for (const auto& [cp, value] : expected) {
    const TKanjiEntry& e = kKanjiTable[i++];
    ASSERT_EQ(e.CodePoint, cp) << "entry " << i - 1;
    ASSERT_EQ(e.Value, value) << "U+" << std::hex << cp;
    ASSERT_EQ(KanjiValueOf(cp), value) << "U+" << std::hex << cp;
  }
}

TEST(KanjiTable, EncodesLikeIconv) {
  // Every character of the table, written by iconv as Shift JIS, is the pair
  // of its value.
  const TConverter toSjis("SHIFT_JIS", "UTF-32LE");
  ASSERT_TRUE(toSjis.Ok());
  for (std::size_t i = 0; i < kKanjiTableSize; ++i) {
    const std::string pair = toSjis(Utf32(kKanjiTable[i].CodePoint));
    ASSERT_EQ(pair.size(), 2u) << "U+" << std::hex << kKanjiTable[i].CodePoint;
    const std::uint16_t code = static_cast<std::uint16_t>(static_cast<unsigned char>(pair[0]) << 8 |
                                                          static_cast<unsigned char>(pair[1]));
    EXPECT_EQ(code, ShiftJisOfKanji(kKanjiTable[i].Value))
        << "U+" << std::hex << kKanjiTable[i].CodePoint;
  }
}

TEST(KanjiTable, CharactersOutsideIt) {
  const struct {
    const char* label;
    char32_t cp;
  } cases[] = {
      {"ASCII digit", U'1'},
      {"ASCII letter", U'A'},
      {"half-width katakana", U'\uFF71'},
      {"wave dash, where the tables differ", U'\u301C'},
      {"e acute", U'\u00E9'},
      {"emoji", U'\U0001F600'},
      {"Hangul", U'\uAC00'},
  };
  for (const auto& c : cases) EXPECT_EQ(KanjiValueOf(c.cp), -1) << c.label;
}

TEST(KanjiTable, PairOfEveryValue) {
  for (int code = 0x8140; code <= 0xEBBF; ++code) {
    const std::string pair{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    if (FindNonKanji(pair) != 0) continue;
    ASSERT_EQ(ShiftJisOfKanji(KanjiValueOfPair(code)), code) << std::hex << code;
  }
}

TEST(KanjiTable, KnownValues) {
  // Values from the worked example of Kanji mode: 0x935F -> 0xD9F, 0xE4AA -> 0x1AAA.
  EXPECT_EQ(KanjiValueOf(U'\u70B9'), 0x0D9F);  // 点, Shift JIS 0x935F
  EXPECT_EQ(KanjiValueOf(U'\u8317'), 0x1AAA);  // 茗, Shift JIS 0xE4AA
  EXPECT_EQ(ShiftJisOfKanji(0x0D9F), 0x935F);
  EXPECT_EQ(ShiftJisOfKanji(0x1AAA), 0xE4AA);
  EXPECT_EQ(KanjiValueOf(U'\u3000'), 0);  // ideographic space, 0x8140
}

}  // namespace
}  // namespace liveqr
