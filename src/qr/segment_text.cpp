#include "qr/segment_text.h"

#include <array>

#include "qr/byte_charset_table.h"
#include "qr/segment.h"
#include "qr/sjis.h"
#include "qr/utf8.h"

namespace liveqr {

namespace {

constexpr std::int32_t kShiftJisECI = 20;

bool IsHalfWidthKatakana(char32_t cp) {
  return cp >= 0xFF61 && cp <= 0xFF9F;
}

// What byte mode writes for the characters of a form: UTF-8, Shift JIS, or
// an 8-bit character set.
struct TByteForm {
  enum { Utf8, ShiftJis, ShiftJisECI, Charset } Kind = Utf8;
  const TByteCharset* Set = nullptr;
};

// Shift JIS bytes of cp appended to bytes; false where Shift JIS has none.
// Backslash and tilde are yen and overline in its single-byte half, so they
// have none. Half-width katakana only count with ECI 20: without an ECI,
// zbar takes a pair of them for a Chinese character.
bool AppendShiftJis(char32_t cp, std::int32_t kanji, bool katakana, std::string& bytes) {
  if (cp < 0x80) {
    if (cp == '\\' || cp == '~') return false;
    bytes += static_cast<char>(cp);
  } else if (katakana && IsHalfWidthKatakana(cp)) {
    bytes += static_cast<char>(cp - 0xFF61 + 0xA1);
  } else if (kanji >= 0) {
    const std::uint16_t pair = ShiftJisOfKanji(kanji);
    bytes += static_cast<char>(pair >> 8);
    bytes += static_cast<char>(pair & 0xFF);
  } else {
    return false;
  }
  return true;
}

// Whether a reader that guesses the character set of bytes without an ECI
// could take them for Shift JIS or UTF-8: true unless some byte breaks both.
bool ReadsAsShiftJisOrUtf8(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return true;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80 || (c >= 0xA1 && c <= 0xDF)) continue;
    const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (!lead || i + 1 == bytes.size()) return false;
    const auto t = static_cast<unsigned char>(bytes[++i]);
    if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
  }
  return true;
}

// The byte of cp in the set, or -1.
int ByteInCharset(const TByteCharset& set, char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (std::size_t i = 0; i < set.Upper.size(); ++i) {
    if (set.Upper[i] == cp) return static_cast<int>(0x80 + i);
  }
  return -1;
}

TSegmentChar AsciiChar(unsigned char c, bool fnc1) {
  TSegmentChar ch;
  const TQrMode cls = ClassifyChar(c, fnc1);
  ch.Digit = cls == QrNumeric;
  ch.Alnum = cls == QrBytes ? 0 : fnc1 && c == '%' ? 2 : 1;
  ch.InBytes = true;
  return ch;
}

// Which of the one-mode kinds (TSegmentText::Only) a character rules out.
struct TOneMode {
  bool Digits = true, Letters = true, Bytes = true;

  void Add(const TSegmentChar& ch) {
    Digits &= ch.Digit;
    Letters &= !ch.Digit && ch.Alnum == 1;
    Bytes &= ch.InBytes && ch.Alnum == 0 && ch.Kanji < 0;
  }
  TQrMode Mode() const {
    return Digits ? QrNumeric : Letters ? QrAlphanumeric : Bytes ? QrBytes : QrAutomatic;
  }
};

void Finish(TSegmentText& form) {
  TOneMode one;
  for (const TSegmentChar& ch : form.Chars) one.Add(ch);
  form.Only = one.Mode();
  TSegmentChar end;
  end.Begin = static_cast<std::uint32_t>(form.Bytes.size());
  form.Chars.push_back(end);
}

// The UTF-8 text in one byte form; false when a character fits neither
// byte mode nor Kanji mode.
bool BuildUnicodeForm(std::string_view text, TByteForm bytes, bool kanji, bool fnc1,
                      TSegmentText& form) {
  form.FNC1 = fnc1;
  form.Chars.reserve(text.size() + 1);
  for (std::size_t pos = 0, length = 0; pos < text.size(); pos += length) {
    const char32_t cp = DecodeUtf8(text, pos, length);
    TSegmentChar ch;
    ch.Begin = static_cast<std::uint32_t>(form.Bytes.size());
    if (cp < 0x80) {
      ch = AsciiChar(static_cast<unsigned char>(cp), fnc1);
      ch.Begin = static_cast<std::uint32_t>(form.Bytes.size());
    } else if (kanji) {
      ch.Kanji = static_cast<std::int16_t>(KanjiValueOf(cp));
    }
    if (bytes.Kind == TByteForm::ShiftJis || bytes.Kind == TByteForm::ShiftJisECI) {
      ch.InBytes = AppendShiftJis(cp, ch.Kanji, bytes.Kind == TByteForm::ShiftJisECI, form.Bytes);
    } else if (cp < 0x80) {
      form.Bytes += static_cast<char>(cp);
    } else if (bytes.Kind == TByteForm::Utf8) {
      form.Bytes.append(text.substr(pos, length));
      ch.InBytes = true;
    } else if (bytes.Kind == TByteForm::Charset) {
      const int byte = ByteInCharset(*bytes.Set, cp);
      if (byte >= 0) form.Bytes += static_cast<char>(byte);
      ch.InBytes = byte >= 0;
    }
    if (!ch.InBytes && ch.Kanji < 0) return false;
    form.Chars.push_back(ch);
  }
  Finish(form);
  return true;
}

}  // namespace

namespace {

// Each byte's character, and the one-mode kinds it leaves possible (bits
// 1 digits, 2 letters, 4 bytes), worked out once for the 256 bytes.
struct TByteChars {
  std::array<TSegmentChar, 256> Chars;
  std::array<std::uint8_t, 256> Kinds;
};

const TByteChars& ByteChars(bool fnc1) {
  static const auto kTables = [] {
    std::array<TByteChars, 2> tables;
    for (int f = 0; f < 2; ++f) {
      for (int c = 0; c < 256; ++c) {
        const TSegmentChar ch = AsciiChar(static_cast<unsigned char>(c), f != 0);
        TOneMode one;
        one.Add(ch);
        tables[f].Chars[c] = ch;
        tables[f].Kinds[c] =
            static_cast<std::uint8_t>(one.Digits | one.Letters << 1 | one.Bytes << 2);
      }
    }
    return tables;
  }();
  return kTables[fnc1 ? 1 : 0];
}

// The bytes of text as characters; with asciiOnly, false (the form
// unfinished) at the first byte beyond ASCII.
bool BuildByteForm(std::string_view text, bool fnc1, bool asciiOnly, TSegmentText& form) {
  const TByteChars& table = ByteChars(fnc1);
  form.FNC1 = fnc1;
  form.Chars.resize(text.size() + 1);
  std::uint8_t kinds = 7;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (asciiOnly && c >= 0x80) return false;
    TSegmentChar& ch = form.Chars[i];
    ch = table.Chars[c];
    ch.Begin = static_cast<std::uint32_t>(i);
    kinds &= table.Kinds[c];
  }
  form.Only = kinds & 1   ? QrNumeric
              : kinds & 2 ? QrAlphanumeric
              : kinds & 4 ? QrBytes
                          : QrAutomatic;
  form.Chars.back().Begin = static_cast<std::uint32_t>(text.size());
  form.Bytes = text;
  return true;
}

}  // namespace

TSegmentText ByteSegmentText(std::string_view text, bool fnc1) {
  TSegmentText form;
  BuildByteForm(text, fnc1, false, form);
  return form;
}

const TByteCharset* CharsetOfECI(std::int32_t eci) {
  // ECI 1 is ISO-8859-1 as well, the name older readers know it by.
  if (eci == 1) return kByteCharsets;
  for (std::size_t k = 0; k < kByteCharsetCount; ++k)
    if (kByteCharsets[k].ECI == eci) return &kByteCharsets[k];
  return nullptr;
}

std::size_t FirstCharOutside(std::string_view text, const TByteCharset& set) {
  std::size_t index = 0;
  for (std::size_t pos = 0, length = 0; pos < text.size(); pos += length, ++index)
    if (ByteInCharset(set, DecodeUtf8(text, pos, length)) < 0) return index;
  return std::string_view::npos;
}

std::vector<TSegmentText> SegmentTextForms(std::string_view text, TTextEncoding encoding,
                                           TECIChoice eci, bool microQR, bool fnc1,
                                           std::int32_t fixedECI) {
  std::vector<TSegmentText> forms;
  // An ASCII text has its bytes as its only form, found while they are read.
  TSegmentText bytes;
  const bool whole = BuildByteForm(text, fnc1, encoding != TTextEncoding::Bytes, bytes);
  if (whole || !IsValidUtf8(text)) {
    if (!whole) bytes = ByteSegmentText(text, fnc1);
    forms.push_back(std::move(bytes));
    return forms;
  }
  auto add = [&](TByteForm bytes, std::int32_t formECI, bool fallback) {
    TSegmentText form;
    form.ECI = formECI;
    form.Fallback = fallback;
    // Readers take Kanji segments after an ECI for bytes of its set, which
    // only Shift JIS (ECI 20) makes right.
    const bool kanji = (formECI < 0 && eci != TECIChoice::Fixed) || formECI == kShiftJisECI ||
                       (eci == TECIChoice::Fixed && fixedECI == kShiftJisECI);
    if (BuildUnicodeForm(text, bytes, kanji, fnc1, form)) forms.push_back(std::move(form));
  };
  // ISO-8859-1 without ECI is the symbol's default, but only bytes that no
  // guessing reader takes for Shift JIS or UTF-8 are read as such.
  auto addLatin1 = [&](bool fallback) {
    if (FirstCharOutside(text, kByteCharsets[0]) != std::string_view::npos) return;
    add({TByteForm::Charset, kByteCharsets}, -1, fallback);
    if (ReadsAsShiftJisOrUtf8(forms.back().Bytes)) forms.pop_back();
  };
  if (eci == TECIChoice::Fixed) {
    // The caller's ECI names the bytes: its own set where it is one of the
    // 8-bit sets or Shift JIS (the caller checked that the set holds the
    // text), the UTF-8 bytes for every other.
    const TByteCharset* set = CharsetOfECI(fixedECI);
    if (set != nullptr) {
      add({TByteForm::Charset, set}, -1, false);
    } else if (fixedECI == kShiftJisECI) {
      add({TByteForm::ShiftJisECI}, -1, false);
    }
    if (forms.empty()) add({TByteForm::Utf8}, -1, false);
  } else if (eci == TECIChoice::None) {
    add({TByteForm::Utf8}, -1, false);
  } else if (!microQR) {
    // Only forms that a reader ignoring ECI reads right as well: UTF-8
    // (which such readers guess) under ECI 26, Kanji with ASCII as Shift
    // JIS, and ISO-8859-1, all without an ECI of their own but the first.
    add({TByteForm::Utf8}, kUtf8ECI, false);
    add({TByteForm::ShiftJis}, -1, false);
    addLatin1(true);
  } else {
    add({TByteForm::ShiftJis}, -1, false);
    addLatin1(true);
    add({TByteForm::Utf8}, -1, true);
  }
  return forms;
}

}  // namespace liveqr
