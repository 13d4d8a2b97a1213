// A text as mixed-mode segmentation sees it: for each character the modes
// that can hold it and its bytes in byte mode, under one choice of character
// set (UTF-8 with ECI 26, an ISO-8859 set with its ECI, or the bytes as
// given).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qr/qr_types.h"

namespace liveqr {

struct TByteCharset;

// The ECI of UTF-8.
inline constexpr std::int32_t kUtf8ECI = 26;

// Who decides the ECI ahead of the segments.
enum class TECIChoice : std::uint8_t {
  None,       // no ECI at all
  Fixed,      // the caller's ECI
  Automatic,  // the form of the text brings its own, where it needs one
};

struct TSegmentChar {
  std::uint32_t Begin = 0;  // its byte-mode form starts here in TSegmentText::Bytes
  std::int16_t Kanji = -1;  // 13-bit Kanji mode value, or -1
  std::uint8_t Alnum = 0;   // alphanumeric characters it takes: 0 (none), 1, 2 ("%" with FNC1)
  bool Digit = false;
  bool InBytes = false;  // byte mode can hold it
};

struct TSegmentText {
  std::string Bytes;  // every character's byte-mode form, in text order
  // The characters, then one end marker whose Begin is Bytes.size().
  std::vector<TSegmentChar> Chars;
  std::int32_t ECI = -1;  // the ECI this form needs ahead of its segments; -1 none
  bool FNC1 = false;      // GS is alphanumeric ("%") and "%" is written "%%"
  bool Fallback = false;  // taken only when no other form fits the version
  // The one mode cheapest for every character, set by the builders below:
  // QrNumeric when all are digits, QrAlphanumeric when all are alphanumeric
  // characters other than digits (one each: no "%" written "%%"), QrBytes
  // when byte mode alone holds each; QrAutomatic for any other text.
  TQrMode Only = QrAutomatic;

  std::size_t Size() const { return Chars.size() - 1; }
  std::string_view CharBytes(std::size_t begin, std::size_t end) const {
    return std::string_view(Bytes).substr(Chars[begin].Begin,
                                          Chars[end].Begin - Chars[begin].Begin);
  }
};

// The forms of text worth trying; never empty. Kanji mode only appears in
// forms without any ECI: readers take Kanji segments after an ECI for bytes
// of that ECI's character set (Shift JIS, ECI 20, excepted).
// - Bytes, ASCII, or invalid UTF-8: the bytes as given, no Kanji mode.
// - UTF-8 with ECI None: the UTF-8 bytes and Kanji mode.
// - UTF-8 with ECI Fixed: the characters in the set fixedECI names (ISO-8859
//   of ECI 1 and 3 to 18, Shift JIS of ECI 20, with Kanji mode), the UTF-8
//   bytes for any other ECI.
// - UTF-8 with ECI Automatic, not ASCII, QR Code: only forms that readers
//   ignoring ECI read right too: ECI 26 with the UTF-8 bytes (which such
//   readers guess); ASCII bytes and Kanji without ECI when Kanji mode holds
//   every character beyond ASCII; ISO-8859-1 (the symbol's default set)
//   without ECI when it holds every character and no reader could take its
//   bytes for Shift JIS or UTF-8. Micro QR, which has no ECI: ASCII and
//   Kanji; as fall-backs ISO-8859-1 and the UTF-8 bytes, which readers guess.
std::vector<TSegmentText> SegmentTextForms(std::string_view text, TTextEncoding encoding,
                                           TECIChoice eci, bool microQR, bool fnc1,
                                           std::int32_t fixedECI = -1);

// The 8-bit set an ECI names (1 and 3 to 18: ISO-8859), or nullptr.
const TByteCharset* CharsetOfECI(std::int32_t eci);
// The index of the first character of a UTF-8 text that the set lacks, or
// npos when it holds them all.
std::size_t FirstCharOutside(std::string_view text, const TByteCharset& set);

// The form of the text's bytes as given, with no Kanji mode: the characters
// single-mode encoding sees.
TSegmentText ByteSegmentText(std::string_view text, bool fnc1);

}  // namespace liveqr
