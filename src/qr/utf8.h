// UTF-8 as the encoder reads it: strict decoding (no overlong forms, no
// surrogates, nothing above U+10FFFF), one character at a time.
#pragma once

#include <cstddef>
#include <string_view>

namespace liveqr {

// The code point that starts at text[pos], its length in bytes in length
// (1 to 4); -1 with length 1 for a byte that starts no valid sequence.
char32_t DecodeUtf8(std::string_view text, std::size_t pos, std::size_t& length);

// True when the whole text decodes.
bool IsValidUtf8(std::string_view text);

// True when every byte is below 0x80.
bool IsAscii(std::string_view text);

}  // namespace liveqr
