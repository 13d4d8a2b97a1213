// Version selection, capacity and padding: the smallest version that holds
// the text (or the requested one), the data bit string of that version with
// terminator and pad codewords, and the final bit string after error
// correction and interleaving.
#pragma once

#include <cstdint>
#include <string>

#include "qr/qr_code.h"
#include "qr/qr_types.h"
#include "qr/version.h"

namespace liveqr {

// Data codewords of a version and level; 0 for a level the version lacks and
// for a version outside 1 to MaxVersion. The 4-bit final codeword of M1 and
// M3 counts as one.
std::int32_t DataCodewords(std::int32_t version, bool microQR, TQrEccLevel level);

// Data bits of the object's version and level: 8 per data codeword, 4 less
// for M1 and M3.
std::int32_t DataCapacityBits(const TQRCode& code);

// Appends the terminator (shortened to the bits left when it does not fit
// whole, so that a full M4 symbol with 8 bits to spare ends its data with
// zeros, not with a pad codeword readers take for data) and the zeros up to
// the next codeword boundary; for M1 and M3 up to the 4-bit final codeword
// when that is near.
void AddTerminatorAndPadding(const TQRCode& code, std::string& bits);

// The complete data bit string of text for the object's Version, or "" when
// the text does not fit it. Raises like BuildMessageBits.
std::string BuildDataBits(TQRCode& code, const std::string& text);

// Settles Version (automatic when the requested version is 0 or less) and
// builds BitString: interleaved data and error-correction codewords, then the
// remainder bits. Returns true or raises QRException: qeNoVersionFits when no
// version holds the text, qeOutOfMaxCapacity for a fixed version that does
// not, and the errors of the message stage.
bool EncodeData(TQRCode& code, const std::string& text);

}  // namespace liveqr
