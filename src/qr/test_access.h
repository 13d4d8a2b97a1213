// Stages on their own, for the tests: each of these does in one call what the
// road does in several steps or in a faster form, so that a test can check a
// step by itself or the fast form against the plain one. The encoder never
// calls them: they live in the tests' library liveqr_qr_test_access
// (test_access.cpp), not in the encoder or the libraries built on it.
#pragma once

#include <string>

#include "qr/matrix.h"
#include "qr/qr_code.h"
#include "qr/qr_types.h"

namespace liveqr {

// Mode indicator, character count and data bits of text in mode for the
// object's version (segment.cpp). The text must have passed the mode's check.
std::string EncodeSegment(const TQRCode& code, const std::string& text, TQrMode mode);

// The message bit string of text for the object's Version (message.cpp):
// PlanMessage, CheckVersionHasMode and AppendMessage. Settles Mode when
// automatic; gives "" when the version cannot hold the mode during the
// automatic version search; raises like PlanMessage and CheckVersionHasMode.
std::string BuildMessageBits(TQRCode& code, const std::string& text);

// The complete data bit string of text for the object's Version, or "" when
// the text does not fit it (padding.cpp). Raises like BuildMessageBits.
std::string BuildDataBits(TQRCode& code, const std::string& text);

// One block's error-correction codewords for a block given as a bit string
// (reed_solomon.cpp); the result has n * 8 characters. A final slice shorter
// than 8 bits is a codeword whose low bits are missing (the 4-bit final data
// codeword of M1 and M3).
std::string ComputeECCodewords(const std::string& bits, int n);

// Data placement by walking the zigzag (placement.cpp): the next character of
// BitString, unchanged, into every cell on the way that still holds "0". QR
// Code skips the vertical timing column 6, passing once over (6, 0); Micro QR
// ends on column 0. Stops when the string is used up; characters left when
// the walk runs off the left edge are ignored. BuildMatrix places the data by
// the cached DataCellOrder instead.
void PlaceData(const TQRCode& code, TMatrix& matrix);

}  // namespace liveqr
