// Mode analysis and the message bit string: the whole text as one segment in
// one mode (mode indicator, character count, compacted data), preceded by the
// optional structured-append, FNC1 and ECI headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "qr/qr_code.h"
#include "qr/qr_types.h"

namespace liveqr {

// FNC1 is active when the settings ask for an FNC1 indicator and the symbol
// can carry one: Micro QR has no FNC1 mode, so there GS is an ordinary byte.
bool FNC1Active(const TQRCode& code);

// The smallest mode that holds the character: QrNumeric for digits,
// QrAlphanumeric for the other 35 characters of the alphanumeric table (and
// GS while FNC1 is active), QrBytes for everything else.
TQrMode ClassifyChar(unsigned char ch, bool fnc1);
// The smallest mode that holds the whole text; QrNumeric for "". Never Kanji.
TQrMode DetectMode(const std::string& text, bool fnc1);
// The 1-based position of the first character whose class is above mode, or
// 0; every character passes QrBytes and QrKanji.
std::int32_t FindOutOfMode(const std::string& text, TQrMode mode, bool fnc1);
// The 1-based position of the first Shift JIS character that Kanji mode
// cannot hold (a pair outside 0x8140-0x9FFC and 0xE040-0xEBBF or with a
// trail byte outside 0x40-0xFC, or an odd byte left over), or 0.
std::int32_t FindNonKanji(const std::string& text);

// "" where the version lacks the mode (and for Micro QR versions outside M1 to
// M4); the QR Code indicators do not depend on the version.
std::string ModeIndicator(TQrMode mode, bool microQR, std::int32_t version);
// The character count width; 0 where the version lacks the mode or lies
// outside the table.
int CountIndicatorBits(TQrMode mode, bool microQR, std::int32_t version);
// False only for a Micro QR version M1 to M4 that has no such mode.
bool VersionHasMode(TQrMode mode, bool microQR, std::int32_t version);

// Mode indicator, character count and data bits of text in mode for the
// object's version. The text must have passed the mode's check. With FNC1
// active, alphanumeric mode writes GS as "%" and a "%" as "%%".
std::string EncodeSegment(const TQRCode& code, const std::string& text, TQrMode mode);

// "" for Micro QR and for a value outside 0 to 999999.
std::string ECIHeader(const TQRCode& code, std::int32_t value);
// "" for Micro QR, a count outside 2 to 16 or an index outside 1 to count;
// index is 1-based, parity is taken mod 256 (negative gives 0).
std::string StructuredAppendHeader(const TQRCode& code, std::int32_t index, std::int32_t count,
                                   std::int32_t parity);

// The message bit string of text for the object's Version: structured append
// header, FNC1 indicator, ECI header, segment. Settles Mode when automatic.
// Raises qeCharOutOfSet for a character outside a fixed mode, qeGS1 for a
// missing application indicator with FNC1 in the second position; gives ""
// when the version cannot hold the mode during the automatic version search
// and raises qeCharOutOfSet for a fixed version.
std::string BuildMessageBits(TQRCode& code, const std::string& text);

// What BuildMessageBits computes once per run: every part of the message
// except the mode indicator and the count, which depend on the version.
struct TMessagePlan {
  std::string Header;          // structured append, FNC1, ECI
  std::size_t TextStart = 0;   // characters taken by the application indicator
  std::int32_t CharCount = 0;  // the value of the count indicator
  std::string Data;            // the compacted data bits
};

// Settles and checks the mode and compacts the data; raises like
// BuildMessageBits.
TMessagePlan PlanMessage(TQRCode& code, const std::string& text);
// Whether the object's version has the settled mode; raises qeCharOutOfSet
// at the first character the version cannot hold when the version is fixed.
bool CheckVersionHasMode(TQRCode& code, const std::string& text, const TMessagePlan& plan);
// The length of the message for the object's version (0 for an empty segment).
std::size_t MessageLength(const TQRCode& code, const TMessagePlan& plan);
// Appends the message for the object's version to bits.
void AppendMessage(const TQRCode& code, const TMessagePlan& plan, std::string& bits);

}  // namespace liveqr
