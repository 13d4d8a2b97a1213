// Inside the font engine: a logical font resolved to a FreeType face and its
// pixel scale. Only the engine's own sources include this header; everything
// else uses font_engine.h and text_raster.h.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/text/font_engine.h"

namespace liveqr {

struct TResolvedFont {
  FT_Face Face = nullptr;  // owned by the font library
  // The face at this font's scale, owned by the font library: a size of its
  // own keeps the hinting program's results from one text to the next.
  FT_Size Size = nullptr;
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

  // Makes this font's size the face's active one.
  void Select() const;
  FT_UInt GlyphIndex(unsigned char c) const;
  // Hinted advance width in whole pixels (one more for a synthetic bold).
  std::int32_t Advance(unsigned char c) const;
  // The hinted outline of c as FT_LOAD_NO_BITMAP loads it at this font's
  // scale; nullptr when the glyph has none. Valid as long as the font.
  const FT_Outline* Outline(unsigned char c) const;

 private:
  // A glyph loaded once: its advance and a copy of its outline.
  struct TGlyph {
    std::int32_t Advance = 0;
    bool HasOutline = false;
    std::vector<FT_Vector> Points;
    std::vector<char> Tags;
    std::vector<short> Contours;
    FT_Outline Outline{};  // over the three vectors
  };
  const TGlyph& Glyph(unsigned char c) const;

  mutable std::array<std::unique_ptr<TGlyph>, 256> FGlyphs;
};

// The font library's FreeType instance and its resolution of a logical font;
// the reference stays valid until the next call.
FT_Library FontLibraryHandle();
const TResolvedFont& ResolveFont(const TLogFont& font);

}  // namespace liveqr
