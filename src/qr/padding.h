// Terminator and padding: the message completed to the data bit string of
// its version.
#pragma once

#include <string>

#include "qr/qr_code.h"

namespace liveqr {

// Appends the terminator (shortened to the bits left when it does not fit
// whole, so that a full M4 symbol with 8 bits to spare ends its data with
// zeros, not with a pad codeword readers take for data) and the zeros up to
// the next codeword boundary; for M1 and M3 up to the 4-bit final codeword
// when that is near.
void AddTerminatorAndPadding(const TQRCode& code, std::string& bits);

// Completes a message bit string to the data bit string of the object's
// version: terminator and padding, pad codewords, and for Micro QR zeros up to
// the capacity. False (bits then undefined) when the message does not fit.
bool CompleteDataBits(const TQRCode& code, std::string& bits);

}  // namespace liveqr
