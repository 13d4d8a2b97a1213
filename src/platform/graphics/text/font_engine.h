// Font metrics at the screen's 96 dpi, for any canvas: the bitmap canvas draws
// with them and the metafile canvas records the extents and advances a
// Windows reader expects. Faces are found by fontconfig (whose metric aliases
// map "Arial" to Liberation Sans) and measured with FreeType, with the
// hinted advance widths that a 96-dpi screen gives.
//
// Heights follow the graphics interface: lfHeight < 0 asks for that character
// height (em size), > 0 for that cell height (ascent + descent from the face's
// Windows metrics), 0 for the default cell height of 16 pixels. lfWidth scales
// the face horizontally so that its average character width becomes lfWidth.
//
// Texts are 8-bit in the Windows ANSI code page (1252); each byte is one
// character.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/graphics.h"
#include "platform/graphics/text/ansi_text.h"

namespace liveqr {

// The font's metrics in pixels, as GetTextMetrics reports them.
struct TTextMetric {
  std::int32_t tmHeight = 0;  // tmAscent + tmDescent
  std::int32_t tmAscent = 0;
  std::int32_t tmDescent = 0;
  std::int32_t tmInternalLeading = 0;  // tmHeight - em size
  std::int32_t tmExternalLeading = 0;
  std::int32_t tmAveCharWidth = 0;
  std::int32_t tmMaxCharWidth = 0;
  std::int32_t tmWeight = 0;
};

// Unrotated extent of a text: the sum of the advance widths and the cell
// height, as GetTextExtentPoint32 reports them, whatever the escapement.
struct TTextSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

TTextMetric GetFontMetrics(const TLogFont& font);
TTextSize GetTextSize(const TLogFont& font, const std::string& text);
// Advance width of each character in pixels (their sum is the text width).
std::vector<std::int32_t> GetCharacterAdvances(const TLogFont& font, const std::string& text);

// Sine and cosine of an escapement in tenths of a degree, exact at quarter
// turns so that turned text lands on the same pixels as upright text.
void EscapementTurn(std::int32_t tenths, double* sine, double* cosine);

// The font file that draws the font (for diagnostics and tests).
std::string GetFontFile(const TLogFont& font);

}  // namespace liveqr
