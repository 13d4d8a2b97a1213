// The 8-bit character sets an ECI can name for byte mode, generated from the
// C library's iconv by scripts/gen-charset-tables: ISO-8859-1 to 16 (ECI 3
// to 18). Bytes below 0x80 are ASCII in every one of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace liveqr {

struct TByteCharset {
  std::int32_t ECI;
  std::array<std::uint16_t, 128> Upper;  // code point of byte 0x80 + i; 0 where none
};

// In ECI order, ISO-8859-1 first.
extern const TByteCharset kByteCharsets[];
extern const std::size_t kByteCharsetCount;

}  // namespace liveqr
