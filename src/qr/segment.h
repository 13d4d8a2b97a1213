// Mode analysis and the segment: the whole text in one mode as mode
// indicator, character count and compacted data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qr/qr_code.h"
#include "qr/qr_types.h"
#include "qr/version.h"

namespace liveqr {

// FNC1 is active when the settings ask for an FNC1 indicator and the symbol
// can carry one: Micro QR has no FNC1 mode, so there GS is an ordinary byte;
// QR Code and rMQR have.
bool FNC1Active(const TQRCode& code);

// The smallest mode that holds the character: QrNumeric for digits,
// QrAlphanumeric for the other 35 characters of the alphanumeric table (and
// GS while FNC1 is active), QrBytes for everything else.
TQrMode ClassifyChar(unsigned char ch, bool fnc1);
// The smallest mode that holds the whole text; QrNumeric for "". Never Kanji.
TQrMode DetectMode(std::string_view text, bool fnc1);
// The 1-based position of the first character whose class is above mode, or
// 0; every character passes QrBytes and QrKanji.
std::int32_t FindOutOfMode(std::string_view text, TQrMode mode, bool fnc1);
// The 1-based position of the first Shift JIS character that Kanji mode
// cannot hold (a pair outside 0x8140-0x9FFC and 0xE040-0xEBBF or with a
// trail byte outside 0x40-0xFC, or an odd byte left over), or 0.
std::int32_t FindNonKanji(std::string_view text);

// "" where the version lacks the mode (and for Micro QR versions outside M1 to
// M4); the QR Code and rMQR indicators do not depend on the version.
std::string_view ModeIndicator(TQrMode mode, bool microQR, std::int32_t version);
std::string_view RMQRModeIndicator(TQrMode mode);
// The character count width; 0 where the version lacks the mode or lies
// outside the table.
int CountIndicatorBits(TQrMode mode, bool microQR, std::int32_t version);
int RMQRCountIndicatorBits(TQrMode mode, std::int32_t version);
// Versions of one group share every count width: QR Code 1-9, 10-26 and
// 27-40 (groups 0 to 2), and each Micro QR and rMQR version alone (its table
// row). For valid versions: the group, and its last version.
std::size_t CountWidthsGroup(bool microQR, std::int32_t version);
std::int32_t CountWidthsLastVersion(bool microQR, std::int32_t version);
// False only for a Micro QR version M1 to M4 that has no such mode.
bool VersionHasMode(TQrMode mode, bool microQR, std::int32_t version);

// The same for any kind. Inline, so that a call made of an encoder object's
// fields passes them as they are, where building the kind in memory for a
// call costs a stalled load in each (measured by qr_symbol_bench,
// BM_LiveQR_EncodeSymbol_Micro).
inline std::string_view ModeIndicator(TQrMode mode, const TSymbolKind& kind) {
  return kind.RMQR ? RMQRModeIndicator(mode) : ModeIndicator(mode, kind.MicroQR, kind.Version);
}
inline int CountIndicatorBits(TQrMode mode, const TSymbolKind& kind) {
  return kind.RMQR ? RMQRCountIndicatorBits(mode, kind.Version)
                   : CountIndicatorBits(mode, kind.MicroQR, kind.Version);
}
inline std::size_t CountWidthsGroup(const TSymbolKind& kind) {
  return kind.RMQR ? kind.TableRow() : CountWidthsGroup(kind.MicroQR, kind.Version);
}
inline std::int32_t CountWidthsLastVersion(const TSymbolKind& kind) {
  return kind.RMQR ? kind.Version : CountWidthsLastVersion(kind.MicroQR, kind.Version);
}
inline bool VersionHasMode(TQrMode mode, const TSymbolKind& kind) {
  return kind.RMQR || VersionHasMode(mode, kind.MicroQR, kind.Version);
}

// The value of the count indicator: characters, so a Kanji character (two
// bytes) counts once and, with FNC1 active, an escaped "%" twice.
std::int32_t SegmentCharCount(std::string_view text, TQrMode mode, bool fnc1);

// The number of bits AppendSegmentData appends for text in mode.
std::size_t SegmentDataBits(std::string_view text, TQrMode mode, bool fnc1);
// How many characters of a data mode fit into bits of segment data: the
// other way round. 0 for no bits.
std::int64_t SegmentCharsIn(TQrMode mode, std::int64_t bits);

// Appends the compacted data bits of text in mode. The text must have passed
// the mode's check. With FNC1 active, alphanumeric mode writes GS as "%" and
// a "%" as "%%".
void AppendSegmentData(std::string_view text, TQrMode mode, bool fnc1, std::string& bits);

}  // namespace liveqr
