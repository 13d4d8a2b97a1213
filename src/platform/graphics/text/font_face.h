// Inside the font engine: a logical font resolved to a FreeType face and its
// pixel scale. Only the engine's own sources include this header; everything
// else uses font_engine.h and text_raster.h.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <string>

#include "platform/graphics/text/font_engine.h"

namespace liveqr {

struct TResolvedFont {
  FT_Face Face = nullptr;  // owned by the font library
  std::string File;
  double EmX = 0;  // em size in pixels, horizontally and vertically
  double EmY = 0;
  bool SyntheticBold = false;    // the face is lighter than asked: embolden
  bool SyntheticItalic = false;  // the face is upright: slant
  bool Underline = false;
  bool StrikeOut = false;
  // Offsets below the baseline (negative: above) and thicknesses, in pixels.
  std::int32_t UnderlineTop = 0;
  std::int32_t UnderlineThickness = 1;
  std::int32_t StrikeOutTop = 0;
  std::int32_t StrikeOutThickness = 1;
  TTextMetric Metric;

  // Sets the face's size to this font's scale.
  void Select() const;
  FT_UInt GlyphIndex(unsigned char c) const;
  // Hinted advance width in whole pixels (one more for a synthetic bold).
  std::int32_t Advance(unsigned char c) const;

 private:
  mutable std::array<std::int32_t, 256> FAdvances = MakeUnknown();
  static std::array<std::int32_t, 256> MakeUnknown() {
    std::array<std::int32_t, 256> a{};
    a.fill(-1);
    return a;
  }
};

// The font library's FreeType instance and its resolution of a logical font;
// the reference stays valid until the next call.
FT_Library FontLibraryHandle();
const TResolvedFont& ResolveFont(const TLogFont& font);

}  // namespace liveqr
