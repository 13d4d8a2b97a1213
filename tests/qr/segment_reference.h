// An independent reference for segmentation: characters classified from
// scratch, segment costs from the standard's tables, and two searches over
// every cut of a text into segments and every mode for each.
#pragma once

#include <string>
#include <vector>

#include "qr/segment_text.h"
#include "qr/sjis.h"

namespace liveqr {
namespace reference {

// ISO/IEC 18004, Tables 2 and 3, as (indicator bits, count bits) by mode
// numeric, alphanumeric, byte, Kanji; {0, 0} where the version lacks the mode.
struct TKind {
  const char* label;
  bool micro;
  std::int32_t version;
  int header[4][2];
  long capacityL;  // data bits at level L
};
inline const TKind kKinds[] = {
    {"QR 1-9", false, 1, {{4, 10}, {4, 9}, {4, 8}, {4, 8}}, 152},
    {"QR 10-26", false, 10, {{4, 12}, {4, 11}, {4, 16}, {4, 10}}, 2192},
    {"QR 27-40", false, 27, {{4, 14}, {4, 13}, {4, 16}, {4, 12}}, 11744},
    {"M1", true, 1, {{0, 3}, {0, 0}, {0, 0}, {0, 0}}, 20},
    {"M2", true, 2, {{1, 4}, {1, 3}, {0, 0}, {0, 0}}, 40},
    {"M3", true, 3, {{2, 5}, {2, 4}, {2, 4}, {2, 3}}, 84},
    {"M4", true, 4, {{3, 6}, {3, 5}, {3, 5}, {3, 4}}, 128},
};

// One character: what each mode takes of it.
struct TChar {
  bool digit = false, alnum = false, kanji = false;
  int alnumUnits = 1;  // "%" with FNC1 is written "%%"
  int bytes = 0;       // 0: byte mode cannot hold it
};

// What byte mode writes for the characters above ASCII.
enum class TBytes { Utf8, ShiftJis, ShiftJisKatakana, OneEach };

// The characters of a UTF-8 text, byte mode writing them in UTF-8, in Shift
// JIS (no backslash or tilde, Kanji in two bytes, half-width katakana in one
// byte with ECI 20 and not at all without), or one byte each (an 8-bit set
// that holds them all).
inline std::vector<TChar> Classify(const std::string& utf8, bool fnc1, TBytes bytes = TBytes::Utf8,
                                   bool kanji = true) {
  const std::string alnum = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
  std::vector<TChar> chars;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < n; ++k)
      cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    TChar c;
    if (n == 1) {
      const char a = utf8[i];
      c.digit = a >= '0' && a <= '9';
      c.alnum = alnum.find(a) != std::string::npos || (fnc1 && a == '\x1D');
      if (fnc1 && a == '%') c.alnumUnits = 2;
      const bool sjis = bytes == TBytes::ShiftJis || bytes == TBytes::ShiftJisKatakana;
      c.bytes = sjis && (a == '\\' || a == '~') ? 0 : 1;
    } else {
      c.kanji = kanji && KanjiValueOf(cp) >= 0;
      const bool katakana = cp >= 0xFF61 && cp <= 0xFF9F;
      c.bytes = bytes == TBytes::Utf8                           ? static_cast<int>(n)
                : bytes == TBytes::OneEach                      ? 1
                : bytes == TBytes::ShiftJisKatakana && katakana ? 1
                : KanjiValueOf(cp) >= 0                         ? 2
                                                                : 0;
    }
    chars.push_back(c);
    i += n;
  }
  return chars;
}

// The characters of a UTF-8 text as a form of the encoder should see them,
// told by its ECI: 26 UTF-8 bytes, 20 Shift JIS bytes and Kanji, 3 to 18
// an ISO-8859 set that holds every character, none Shift JIS bytes and
// Kanji, or (a fall-back form) ISO-8859-1. A single form (ASCII, or no
// automatic ECI) has UTF-8 bytes and Kanji.
inline std::vector<TChar> Classify(const std::string& utf8, bool fnc1,
                                   const std::vector<TSegmentText>& forms, std::size_t f) {
  if (forms.size() == 1) return Classify(utf8, fnc1, TBytes::Utf8, forms[0].ECI < 0);
  const TSegmentText& form = forms[f];
  const TBytes bytes = form.ECI == 26                   ? TBytes::Utf8
                       : form.ECI == 20                 ? TBytes::ShiftJisKatakana
                       : form.ECI >= 3 || form.Fallback ? TBytes::OneEach
                                                        : TBytes::ShiftJis;
  return Classify(utf8, fnc1, bytes, form.ECI < 0 || form.ECI == 20);
}

// The bits of one segment of chars [begin, end) in mode m (0 numeric to 3
// Kanji), or -1 when a character does not fit the mode or the count overflows.
inline long SegmentBits(const TKind& kind, const std::vector<TChar>& text, std::size_t begin,
                        std::size_t end, int m) {
  const int indicator = kind.header[m][0], width = kind.header[m][1];
  if (width == 0) return -1;
  long count = 0;
  for (std::size_t i = begin; i < end; ++i) {
    const TChar& c = text[i];
    if ((m == 0 && !c.digit) || (m == 1 && !c.alnum) || (m == 2 && c.bytes == 0) ||
        (m == 3 && !c.kanji))
      return -1;
    count += m == 1 ? c.alnumUnits : m == 2 ? c.bytes : 1;
  }
  if (count >= (1L << width)) return -1;
  const long data = m == 0   ? 10 * (count / 3) + (count % 3 == 2   ? 7
                                                   : count % 3 == 1 ? 4
                                                                    : 0)
                    : m == 1 ? 11 * (count / 2) + 6 * (count % 2)
                    : m == 2 ? 8 * count
                             : 13 * count;
  return indicator + width + data;
}

// The fewest bits over all segmentations of text[begin..], -1 for none:
// every cut and every mode, tried one by one (for short texts).
inline long Exhaustive(const TKind& kind, const std::vector<TChar>& text, std::size_t begin = 0) {
  if (begin == text.size()) return 0;
  long best = -1;
  for (std::size_t end = begin + 1; end <= text.size(); ++end) {
    for (int m = 0; m < 4; ++m) {
      const long here = SegmentBits(kind, text, begin, end, m);
      if (here < 0) continue;
      const long rest = Exhaustive(kind, text, end);
      if (rest >= 0 && (best < 0 || here + rest < best)) best = here + rest;
    }
  }
  return best;
}

// The same minimum for long texts: the best of every first segment followed
// by the best rest, each rest's best remembered once.
inline long Shortest(const TKind& kind, const std::vector<TChar>& text) {
  std::vector<long> best(text.size() + 1, -1);
  best[text.size()] = 0;
  for (std::size_t begin = text.size(); begin-- > 0;) {
    for (std::size_t end = begin + 1; end <= text.size(); ++end) {
      if (best[end] < 0) continue;
      for (int m = 0; m < 4; ++m) {
        const long here = SegmentBits(kind, text, begin, end, m);
        if (here >= 0 && (best[begin] < 0 || here + best[end] < best[begin]))
          best[begin] = here + best[end];
      }
    }
  }
  return text.empty() ? kind.header[0][0] + kind.header[0][1] : best[0];
}

}  // namespace reference
}  // namespace liveqr
