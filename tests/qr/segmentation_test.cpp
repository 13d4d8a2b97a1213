// Optimal segmentation against an exhaustive search over every cut of the
// text into segments and every mode for each, with its own cost tables.
#include "qr/segmentation.h"

#include <gtest/gtest.h>

#include <random>

#include "qr/sjis.h"
#include "segment_reference.h"

namespace liveqr {
namespace {

using reference::Classify;
using reference::Exhaustive;
using reference::kKinds;
using reference::TChar;
using reference::TKind;

// Two minima found in different ways must agree: OptimalSegments against Exhaustive, which tries
// each cut and mode. Afterwards the segments are really written, because a right total alone would
// not show that the segments returned add up to it.
TEST(Segmentation, ShortestOfAllSegmentations) {
  const std::vector<std::string> alphabet = {
      "0",
      "1",
      "7",
      "9",
      "A",
      "Z",
      " ",
      "%",
      ":",
      "a",
      "z",
      "\x1D",
      "\xC3\xA9",          // é: bytes only
      "\xE6\x97\xA5",      // 日: Kanji or bytes
      "\xEF\xBD\xB1",      // half-width katakana: bytes only
      "\xF0\x9F\x98\x80",  // emoji: bytes only
  };
  // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
  std::mt19937 rng(19);
  int compared = 0;
  for (int round = 0; round < 600; ++round) {
    const bool fnc1 = round % 3 == 0;
    // Runs of one class make mode changes worth their headers.
    std::string text;
    std::size_t count = 0;
    // At most 9 characters: the work of Exhaustive grows exponentially with the length of the
    // text.
    const std::size_t length = 1 + rng() % 9;
    while (count < length) {
      // Even rounds draw from the first six entries, which are digits and capital letters, so the
      // order of the alphabet matters. Odd rounds draw from the whole list.
      const std::string& c = alphabet[rng() % (round % 2 ? alphabet.size() : 6)];
      for (std::size_t k = 1 + rng() % 4; k > 0 && count < length; --k, ++count) text += c;
    }
    // UTF-8 with ECI 26, ASCII and Kanji, ISO-8859-1: each when the text
    // allows it.
    const std::vector<TSegmentText> forms =
        SegmentTextForms(text, TTextEncoding::Utf8, TECIChoice::Automatic, false, fnc1);
    for (std::size_t f = 0; f < forms.size(); ++f) {
      const std::vector<TChar> chars = Classify(text, fnc1, forms, f);
      // Both sides must split the text into the same number of characters before their costs can
      // be compared.
      ASSERT_EQ(forms[f].Size(), chars.size()) << text;
      for (const TKind& kind : kKinds) {
        std::size_t bits = 0;
        const TSegmentList segments = OptimalSegments(forms[f], kind.micro, kind.version, bits);
        const long expected = Exhaustive(kind, chars);
        const std::string where = std::string(kind.label) + (fnc1 ? " FNC1" : "") + " form " +
                                  std::to_string(f) + ", text of " + std::to_string(length) + ": " +
                                  text;
        // No fit means either that some character has no mode in this version or that the shortest
        // result exceeds level L. M1 holds 20 bits: five digits take 3 + 17 and just fit, six take
        // 3 + 20 and do not.
        if (expected < 0 || expected > kind.capacityL) {
          EXPECT_EQ(bits, kNoFit) << where;
          continue;
        }
        ASSERT_EQ(bits, static_cast<std::size_t>(expected)) << where;
        std::string written;
        AppendSegments(forms[f], segments, kind.micro, kind.version, written);
        EXPECT_EQ(written.size(), bits) << where;
        ++compared;
      }
    }
  }
  // Cases without a fit skip the comparison, so this makes sure that enough real ones were left.
  EXPECT_GT(compared, 2000);
}

// Spells segments as mode letter and count, such as "B6N10B8". The value of the mode is the index
// into kLetters, so renumbering TQrMode would change the letters.
std::string Modes(const TSegmentText& form, const TSegmentList& segments) {
  static const char kLetters[] = "?NABK";
  std::string s;
  for (const TSegment& seg : segments) {
    s += kLetters[seg.Mode];
    s += std::to_string(SegmentCount(form, seg));
  }
  return s;
}

TEST(Segmentation, ChosenSegments) {
  // The bits are written as header and data for each segment. A switch has to earn its header: in
  // "ABC123456789" the split costs 30 + 44 = 74 bits against 13 + 66 = 79 in one segment, but in
  // "ABC12345" it would cost 30 + 31 = 61 against 57. In M2, "AB12345" takes 37 bits when split;
  // as one segment it would take 43, more than the 40 that fit.
  const struct {
    const char* label;
    std::string text;
    bool micro;
    std::int32_t version;
    const char* modes;  // mode letter and count of each segment
    std::size_t bits;
  } cases[] = {
      {"order number in a sentence", "Order 1234567890 shipped", false, 3, "B6N10B8",
       4 + 8 + 48 + 4 + 10 + 34 + 4 + 8 + 64},
      {"digits stay bytes when short", "ab12cd", false, 1, "B6", 12 + 48},
      {"a long digit run splits bytes", "abc0123456789012345", false, 1, "B3N16",
       12 + 24 + 14 + 54},
      {"nine digits leave alphanumeric", "ABC123456789", false, 1, "A3N9", 13 + 17 + 14 + 30},
      {"five digits stay alphanumeric", "ABC12345", false, 1, "A8", 13 + 44},
      {"count widths grow at version 10", "ABC12345", false, 10, "A8", 15 + 44},
      {"Kanji with digits", "\xE6\x9D\xB1\xE4\xBA\xAC 0312345678", false, 1, "K2A1N10",
       12 + 26 + 13 + 6 + 14 + 34},
      {"empty text", "", false, 1, "N0", 14},
      {"M1 has numeric only", "12345", true, 1, "N5", 3 + 17},
      {"M2 mixes alphanumeric and numeric", "AB12345", true, 2, "A2N5", 4 + 11 + 5 + 17},
      {"M2 lacks bytes", "ab", true, 2, "", kNoFit},
  };
  for (const auto& c : cases) {
    // Without automatic ECI no ECI header is involved, so the expected sums contain segments
    // alone.
    const TSegmentText form =
        SegmentTextForms(c.text, TTextEncoding::Utf8, TECIChoice::None, c.micro, false)[0];
    std::size_t bits = 0;
    const TSegmentList segments = OptimalSegments(form, c.micro, c.version, bits);
    EXPECT_EQ(bits, c.bits) << c.label;
    if (bits != kNoFit) {
      EXPECT_EQ(Modes(form, segments), c.modes) << c.label;
    }
  }
}

// A text of one mode is one segment of it, found without the search: the
// search (the form's mode unknown) gives the same segments and bits, within
// each version's capacity and beyond it, for every count width.
TEST(Segmentation, OneModeTextsAreTheSearchsAnswer) {
  const struct {
    const char* label;
    std::string unit;
    bool fnc1;
    TQrMode mode;
  } kinds[] = {
      {"digits", "0123456789", false, QrNumeric},
      {"letters", "ABCXYZ $%*+-./:", false, QrAlphanumeric},
      {"bytes", "abc{}~\x01", false, QrBytes},
      {"UTF-8 bytes", "\xC3\xA9\xF0\x9F\x98\x80", false, QrBytes},
      {"letters with FNC1 but no %", "ABC $*", true, QrAlphanumeric},
  };
  for (const auto& kind : kinds) {
    for (std::size_t length : {1, 2, 3, 4, 5, 7, 20, 100, 1000, 3000, 8000}) {
      std::string text;
      while (text.size() < length) text += kind.unit;
      text.resize(length);
      if (kind.mode == QrBytes) text.resize(length / kind.unit.size() * kind.unit.size());
      for (const bool micro : {false, true}) {
        for (const TSegmentText& form :
             SegmentTextForms(text, TTextEncoding::Utf8, TECIChoice::Automatic, micro, kind.fnc1)) {
          if (text.empty()) continue;
          ASSERT_EQ(form.Only, kind.mode) << kind.label;
          TSegmentText searched = form;
          searched.Only = QrAutomatic;
          for (std::int32_t version : micro ? std::vector<std::int32_t>{1, 2, 3, 4}
                                            : std::vector<std::int32_t>{1, 9, 10, 26, 27, 40}) {
            SCOPED_TRACE(std::string(kind.label) + " " + std::to_string(length) + " chars, " +
                         (micro ? "M" : "v") + std::to_string(version));
            std::size_t bits = 0, searchedBits = 0;
            const TSegmentList segments = OptimalSegments(form, micro, version, bits);
            const TSegmentList expected = OptimalSegments(searched, micro, version, searchedBits);
            EXPECT_EQ(bits, searchedBits);
            if (searchedBits != kNoFit) {
              ASSERT_EQ(segments.size(), 1u);
              ASSERT_EQ(expected.size(), 1u);
              EXPECT_EQ(segments[0].Mode, expected[0].Mode);
              EXPECT_EQ(segments[0].End, expected[0].End);
            }
            UnlimitedSegments(form, micro, version, bits);
            UnlimitedSegments(searched, micro, version, searchedBits);
            EXPECT_EQ(bits, searchedBits);
          }
        }
      }
    }
  }
  // Digits among letters, or "%" under FNC1, leave the choice to the search.
  for (const auto& [text, fnc1] :
       {std::pair<std::string, bool>{"ABC123", false}, {"A%B", true}, {"abc1", false}}) {
    EXPECT_EQ(
        SegmentTextForms(text, TTextEncoding::Utf8, TECIChoice::Automatic, false, fnc1)[0].Only,
        QrAutomatic)
        << text;
  }
}

TEST(SegmentTextForms, ByCharacterSet) {
  const std::string cafe = "Caf\xC3\xA9";
  const std::string tokyo = "\xE6\x9D\xB1\xE4\xBA\xAC";
  const std::string emoji = "\xF0\x9F\x98\x80";
  const std::string dvorak = "Dvo\xC5\x99\xC3\xA1k";  // ř needs ISO-8859-2
  const std::string greek = "\xCE\xB5\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7";
  const struct {
    const char* label;
    std::string text;
    bool micro;
    std::vector<std::int32_t> ecis;  // of the forms, in order; -1 none
    std::string lastBytes;           // the byte-mode form of the last one
  } cases[] = {
      {"ISO-8859-1 without ECI", cafe, false, {26, -1}, "Caf\xE9"},
      {"ISO-8859-1 bytes that read as Shift JIS stay UTF-8",
       "Gon\xC3\xA7"
       "alves",
       false,
       {26},
       "Gon\xC3\xA7"
       "alves"},
      {"Shift JIS needs no ECI",
       tokyo + "1",
       false,
       {26, -1},
       "\x93\x8C\x8B\x9E"
       "1"},
      {"half-width katakana stay UTF-8",
       "\xEF\xBD\xB6" + tokyo,
       false,
       {26},
       "\xEF\xBD\xB6" + tokyo},
      {"no backslash in Shift JIS", tokyo + "\\", false, {26}, tokyo + "\\"},
      {"an emoji has only UTF-8", emoji, false, {26}, emoji},
      // The other ISO-8859 sets only on request (below): a reader that
      // ignores the ECI would take their bytes for ISO-8859-1.
      {"ISO-8859-2 text stays UTF-8", dvorak, false, {26}, dvorak},
      {"Greek: Kanji holds some, UTF-8 all", greek, false, {26}, greek},
      {"Micro QR: no ECI", cafe, true, {-1, -1}, cafe},
      {"Micro QR Kanji first", tokyo, true, {-1, -1}, tokyo},
  };
  for (const auto& c : cases) {
    const std::vector<TSegmentText> forms =
        SegmentTextForms(c.text, TTextEncoding::Utf8, TECIChoice::Automatic, c.micro, false);
    std::vector<std::int32_t> ecis;
    for (const TSegmentText& form : forms) ecis.push_back(form.ECI);
    EXPECT_EQ(ecis, c.ecis) << c.label;
    EXPECT_EQ(forms.back().Bytes, c.lastBytes) << c.label;
  }
  EXPECT_EQ(
      SegmentTextForms(tokyo, TTextEncoding::Utf8, TECIChoice::Automatic, false, false)[1].Size(),
      2u);
  // ASCII, bytes and invalid UTF-8 are taken as they are.
  for (const auto& [text, encoding] :
       {std::pair{std::string("abc"), TTextEncoding::Utf8}, std::pair{cafe, TTextEncoding::Bytes},
        std::pair{std::string("Caf\xE9"), TTextEncoding::Utf8}}) {
    const std::vector<TSegmentText> forms =
        SegmentTextForms(text, encoding, TECIChoice::Automatic, false, false);
    ASSERT_EQ(forms.size(), 1u) << text;
    EXPECT_EQ(forms[0].ECI, -1) << text;
    EXPECT_EQ(forms[0].Bytes, text);
    EXPECT_EQ(forms[0].Size(), text.size());
  }
  // A fixed ECI of an 8-bit set or Shift JIS brings the text's bytes in that
  // set; any other fixed ECI the UTF-8 bytes, without Kanji mode.
  const struct {
    std::int32_t eci;
    std::string text;
    std::string bytes;
    bool kanji;  // of the first character beyond ASCII
  } fixed[] = {
      {4, dvorak, "Dvo\xF8\xE1k", false},
      {9, greek, "\xE5\xEB\xDD\xED\xE7", false},
      {3, cafe, "Caf\xE9", false},
      {1, cafe, "Caf\xE9", false},
      {20, "\xEF\xBD\xB6" + tokyo, "\xB6\x93\x8C\x8B\x9E", true},
      {26, tokyo, tokyo, false},
      {899, cafe, cafe, false},
  };
  for (const auto& c : fixed) {
    const std::vector<TSegmentText> forms =
        SegmentTextForms(c.text, TTextEncoding::Utf8, TECIChoice::Fixed, false, false, c.eci);
    ASSERT_EQ(forms.size(), 1u) << c.eci;
    EXPECT_EQ(forms[0].ECI, -1) << c.eci;
    EXPECT_EQ(forms[0].Bytes, c.bytes) << c.eci;
    EXPECT_EQ(forms[0].Chars[c.eci == 20 ? 1 : 0].Kanji >= 0, c.kanji) << c.eci;
  }
  // Without automatic ECI the UTF-8 bytes stand, Kanji mode still allowed.
  const std::vector<TSegmentText> forms =
      SegmentTextForms(tokyo, TTextEncoding::Utf8, TECIChoice::None, false, false);
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0].ECI, -1);
  EXPECT_GE(forms[0].Chars[0].Kanji, 0);
}

}  // namespace
}  // namespace liveqr
