// What a paint shows or raises for a caught barcode error, by the error
// information's mode: nothing, an error display in the rectangle, or an
// exception for the caller.
#pragma once

#include <cstdint>
#include <string>

#include "barcode/errors.h"
#include "platform/base/geometry.h"

namespace liveqr {

class TCanvas;

// Bits of PaintError's flags.
constexpr std::uint32_t kErrorBackground = 1;  // money-green area with a red outline
constexpr std::uint32_t kErrorCross = 2;       // red diagonals
constexpr std::uint32_t kErrorHatch = 4;       // red diagonal cross-hatch
constexpr std::uint32_t kErrorText = 8;        // "ERROR :" and the message

// Acts on the last error by error.GetMode(): emStandardRaise raises Exception
// with GetErrorText and the help index, emExtendedRaise the silent EAbort;
// emDrawErrorString, emPaintRedCross and emPaintRedBrush paint the error
// display into rect; the other modes do nothing.
void ProcessError(const TBarcodeError& error, TCanvas& canvas, const TRect& rect);

// Draws the error display of flags into rect; the text is turned by the
// component's angle about the rectangle's centre.
void PaintError(const TBarcodeError& error, TCanvas& canvas, const TRect& rect, std::uint32_t flags,
                const std::string& message);

// "<display name>( <enumerated name> ) : \r\n\r\n<message>".
std::string GetErrorText(const TBarcodeError& error);

// Raises the framework's silent abort.
[[noreturn]] void AbortPaint();

}  // namespace liveqr
