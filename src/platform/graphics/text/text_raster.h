// Text as coverage: what the bitmap canvas blends in the font colour. Kept
// apart from the metrics so that only raster canvases depend on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/graphics/graphics.h"

namespace liveqr {

// Coverage 0 (none) to 255 (full) of the device pixels
// (Left + i, Top + j), row j at Coverage[j * Width].
struct TTextMask {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::vector<std::uint8_t> Coverage;
};

// The glyphs, underline and strike-out of the text with the baseline starting
// at (baselineX, baselineY) in device units and running in the direction of
// the font's escapement. Characters advance by GetCharacterAdvances, turned
// with the baseline. Only pixels inside clip are rendered: the mask never
// reaches beyond it. NONANTIALIASED_QUALITY gives coverage 0 or 255 only.
TTextMask RenderTextMask(const TLogFont& font, const std::string& text, double baselineX,
                         double baselineY, const TRect& clip);

}  // namespace liveqr
