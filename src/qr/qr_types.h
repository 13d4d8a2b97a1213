// QR settings enumerations. Each is stored in one byte; the ordinal values are
// part of the settings' stored form, so their order never changes.
#pragma once

#include <cstdint>

namespace liveqr {

enum TQrEccLevel : std::uint8_t { QrEccLevelL, QrEccLevelM, QrEccLevelQ, QrEccLevelH };

// Also the mode numbers of the encoder: 0 automatic, 1 numeric, 2 alphanumeric,
// 3 byte, 4 Kanji.
enum TQrMode : std::uint8_t { QrAutomatic, QrNumeric, QrAlphanumeric, QrBytes, QrKanji };

enum TFNC1Type : std::uint8_t { fnc1None, fnc1FirstPosition, fnc1SecondPosition, fnc1GS1 };

enum TFNC1InputType : std::uint8_t { gs1Separators, gs1Percent, gs1Classic, gs1Tilde };

// Encoder options of the standalone library; the component never stores them.

// How the text is cut into segments.
enum class TSegmentation : std::uint8_t {
  Single,   // one segment in one mode for the whole text, chosen or fixed
  Optimal,  // with an automatic mode, the shortest mix of modes for each version tried
};

// How the text's bytes are to be read.
enum class TTextEncoding : std::uint8_t {
  Bytes,  // 8-bit characters as given: ISO-8859-1, or what the caller's ECI names
  Utf8,   // UTF-8: non-ASCII text may get an ECI, Shift JIS characters Kanji mode
};

}  // namespace liveqr
