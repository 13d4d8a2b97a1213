// Numbers read from texts: window handles, colour groups, export sizes.
#pragma once

#include <cstdint>
#include <string>

namespace liveqr {

// Accepts leading blanks, one optional "+" or "-", then decimal digits in the
// signed 32-bit range, or hexadecimal digits after "$", "x", "X", "0x" or "0X"
// using up to all 32 bits ("$FFFFFFFF" is -1), and nothing after the digits.
// Anything else, the empty text included, raises EConvertError with the
// message "'<text>' is not a valid integer value".
std::int32_t StrToInt(const std::string& text);

// The same rules without raising; false leaves value unchanged.
bool TryStrToInt(const std::string& text, std::int32_t& value);

}  // namespace liveqr
