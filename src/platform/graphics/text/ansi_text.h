// Text of the system's 8-bit code page (Windows-1252) as Unicode, for the
// writers that store UTF-16 (metafile records, SVG text) without drawing it.
#pragma once

#include <string>

namespace liveqr {

// The Unicode character of a Windows-1252 byte (undefined bytes map to
// themselves, as the code page's best-fit table does).
char16_t AnsiCharToUnicode(unsigned char c);
std::u16string AnsiToUtf16(const std::string& text);

}  // namespace liveqr
