// EAN-13: twelve data digits and a check digit as 95 modules: start guard,
// six digits of the left half in odd or even parity (the parities encode the
// first digit), centre guard, six digits of the right half, end guard.
#pragma once

#include <string>

namespace liveqr {

class TBarcodeComponent;

constexpr int kEan13Modules = 95;

// The check digit of the first twelve digits of digits, which must all be
// decimal digits: weights 1, 3, 1, ... from the left, the check digit
// completing the sum to a multiple of ten.
char Ean13CheckDigit(const std::string& digits);

// The module pattern of a text of 12 digits (the check digit is completed) or
// 13 digits (the check digit must be right): one character per module, "1" a
// bar and "0" a space, no quiet zone. The text holds digits only (the
// component checks the character set first). Raises through the component:
// erBarcodeLengthInvalid for another length, erMustBe for a wrong check digit.
std::string EncodeEan13(TBarcodeComponent& component, const std::string& text);

}  // namespace liveqr
