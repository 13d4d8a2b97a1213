// The words of the encoder's errors: the message templates the barcode
// component's error table shows for them, and the message of an error record
// in those words. The component's table takes its rows for these errors from
// here, so a text is written once.
#pragma once

#include <string>

#include "qr/qr_errors.h"

namespace liveqr {

// Templates with %d and %s placeholders, filled in the order given.
inline constexpr const char kCharOutOfSetText[] =
    "Unvailable char for this barcode symbology (%d.char - %s)";  // Idx, ErrorChar
inline constexpr const char kOutOfMaxCapacityText[] =
    "Max.codeword capacity ( %d codewords) overcome.";  // Idx
inline constexpr const char kGS1Text[] = "Error in GS1 syntax";
inline constexpr const char kGS1AIMustBeIntegerText[] =
    "GS1 Application identifier must be integer";
inline constexpr const char kGS1AINotFoundText[] = "GS1 unknown Application identifier";
inline constexpr const char kGS1BadValueLengthText[] =
    "Value length must be between %d and %d";  // Par1, Par2
inline constexpr const char kGS1ValueMustBeIntegerText[] = "Value must be integer";
inline constexpr const char kEmptyCodeText[] = "Empty code.";
// Raised as they are, outside the error table.
inline constexpr const char kNoVersionFitsText[] = "Max. QR code capacity exceded.";
inline constexpr const char kNoGeneratorText[] =
    "Error : No RS koeficients found for ECW count ";  // then Idx

// The message of record as the component shows it: qeOutOfMaxCapacity
// "Max.codeword capacity ( 26 codewords) overcome.", qeNoVersionFits "Max. QR
// code capacity exceded.", and so on; the two splitting errors, which the
// component never raises, in words of their own.
std::string QRErrorMessage(const TQRErrorRecord& record);

}  // namespace liveqr
