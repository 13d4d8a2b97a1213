// Steps of the data side that only the tests call on their own.
#pragma once

#include <string>

#include "qr/qr_code.h"

namespace liveqr {

// Completes a message bit string to the data bit string of the object's
// version: terminator and padding, pad codewords, and for Micro QR zeros up to
// the capacity. False (bits then undefined) when the message does not fit.
bool CompleteDataBits(const TQRCode& code, std::string& bits);

}  // namespace liveqr
