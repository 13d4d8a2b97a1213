// The font engine over the one font library (font_library.h): each logical font resolves once to a
// face and its pixel scale, and remembers its advance widths. The faces come from the back end's
// font source (fontconfig, or on Windows the system's font mapper).
#include "platform/graphics/text/font_engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <tuple>

#include "platform/base/exceptions.h"
#include "platform/graphics/text/font_library.h"

namespace liveqr {

namespace {

constexpr std::int32_t kDefaultCellHeight = 16;
constexpr double kMaxEmPixels = 8192;
constexpr std::size_t kMaxResolvedFonts = 256;

std::int32_t RoundToInt(double v) {
  return static_cast<std::int32_t>(std::lround(v));
}

}  // namespace

TFontLibrary::TFontLibrary() {
  StartFontSource();
  if (FT_Init_FreeType(&FLibrary) != 0) {
    // The destructor does not run when a constructor throws, so the font source started above has
    // to be stopped here.
    StopFontSource();
    throw Exception("Cannot initialise FreeType");
  }
}

TFontLibrary::~TFontLibrary() {
  // Sizes go before their faces and faces before the library: FT_Done_Face frees a face's sizes
  // too, so the reverse order would release them twice.
  ClearResolved();
  for (auto& entry : FFaces) FT_Done_Face(entry.second);
  FT_Done_FreeType(FLibrary);
  StopFontSource();
}

// The reference stays valid until a later call with a new font finds the cache full and empties
// it, so don't hold it across the resolving of other fonts.
const TResolvedFont& TFontLibrary::Resolve(const TLogFont& font) {
  // Fonts that differ only in a field outside this key share one entry; a further field that Scale
  // comes to read must be added here.
  const auto key = std::make_tuple(font.lfFaceName, font.lfHeight, font.lfWidth, font.lfWeight,
                                   font.lfItalic, font.lfUnderline, font.lfStrikeOut);
  auto found = FResolved.find(key);
  if (found != FResolved.end()) return *found->second;
  if (FResolved.size() >= kMaxResolvedFonts) ClearResolved();
  auto resolved = std::make_unique<TResolvedFont>(Scale(font));
  // Setting a face's size runs its hinting program again; a size of each
  // font's own runs it once.
  FT_Size size = nullptr;
  if (FT_New_Size(resolved->Face, &size) != 0) throw Exception("Cannot size the font");
  // FT_Set_Char_Size changes the face's active size, so the new one must be active first or
  // another font's size would be overwritten. At 72 dpi a point is a pixel, and lengths are in
  // 64ths: an em of 13.5 pixels is passed as 864.
  FT_Activate_Size(size);
  FT_Set_Char_Size(resolved->Face, static_cast<FT_F26Dot6>(std::lround(resolved->EmX * 64)),
                   static_cast<FT_F26Dot6>(std::lround(resolved->EmY * 64)), 72, 72);
  resolved->Size = size;
  return *FResolved.emplace(key, std::move(resolved)).first->second;
}

void TFontLibrary::ClearResolved() {
  for (auto& entry : FResolved) FT_Done_Size(entry.second->Size);
  FResolved.clear();
}

// Each file and index is opened once and its face shared by all fonts that match it; the library
// owns it until destruction. A failed open stores nothing, so the next request tries again.
FT_Face TFontLibrary::OpenFace(const std::string& file, int index) {
  const auto key = std::make_pair(file, index);
  auto found = FFaces.find(key);
  if (found != FFaces.end()) return found->second;
  FT_Face face = nullptr;
  if (FT_New_Face(FLibrary, file.c_str(), index, &face) != 0) {
    throw Exception("Cannot open font file \"" + file + "\"");
  }
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  FFaces.emplace(key, face);
  return face;
}

// Pixel scale and metrics the way the graphics interface derives them from
// the face's Windows metrics.
TResolvedFont TFontLibrary::Scale(const TLogFont& font) {
  const bool bold = font.lfWeight >= 600;
  TMatch m = Match(font.lfFaceName, bold, font.lfItalic);
  TResolvedFont r;
  r.Face = m.Face;
  r.File = m.File;
  r.SyntheticBold = m.SyntheticBold;
  r.SyntheticItalic = m.SyntheticItalic;
  r.Underline = font.lfUnderline;
  r.StrikeOut = font.lfStrikeOut;

  const FT_Face face = m.Face;
  const double unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  double winAscent = face->ascender, winDescent = -face->descender;
  double avgWidth = unitsPerEm / 2, strikePos = unitsPerEm / 4, strikeSize = unitsPerEm / 20;
  // FreeType marks a missing OS/2 table with version 0xFFFF; the values from the face's general
  // metrics then stand.
  if (os2 != nullptr && os2->version != 0xFFFF) {
    winAscent = os2->usWinAscent;
    winDescent = os2->usWinDescent;
    if (os2->xAvgCharWidth > 0) avgWidth = os2->xAvgCharWidth;
    strikePos = os2->yStrikeoutPosition;
    strikeSize = os2->yStrikeoutSize;
  }
  if (winAscent + winDescent <= 0) winAscent = unitsPerEm;

  TTextMetric& tm = r.Metric;
  const std::int32_t cellHeight = font.lfHeight == 0 ? kDefaultCellHeight : font.lfHeight;
  // A positive height is that of the whole cell, a negative one that of the em. With 2048 units
  // per em, ascent 1854 and descent 434, height 16 gives an em of 14.32 pixels, ascent 13 and
  // descent 3; taking the descent as the remainder keeps the sum at exactly 16.
  if (cellHeight > 0) {
    r.EmY = cellHeight * unitsPerEm / (winAscent + winDescent);
    tm.tmAscent = RoundToInt(winAscent * cellHeight / (winAscent + winDescent));
    tm.tmDescent = cellHeight - tm.tmAscent;
  } else {
    r.EmY = -static_cast<double>(cellHeight);
  }
  r.EmY = std::clamp(r.EmY, 1.0, kMaxEmPixels);
  const double scale = r.EmY / unitsPerEm;
  // With the same face, height -16 gives an em of 16, ascent 14 and descent 3: a cell of 17 and an
  // internal leading of 1.
  if (cellHeight < 0) {
    tm.tmAscent = RoundToInt(winAscent * scale);
    tm.tmDescent = RoundToInt(winDescent * scale);
  }
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max(0, tm.tmHeight - RoundToInt(r.EmY));
  tm.tmExternalLeading = 0;
  const double naturalAvg = avgWidth * scale;
  // A requested width stretches only the horizontal em: width 10 against a natural average of 8
  // turns an em of 16 into 20.
  r.EmX =
      font.lfWidth > 0 ? std::clamp(r.EmY * font.lfWidth / naturalAvg, 1.0, kMaxEmPixels) : r.EmY;
  tm.tmAveCharWidth = font.lfWidth > 0 ? font.lfWidth : RoundToInt(naturalAvg);
  tm.tmMaxCharWidth = RoundToInt((face->bbox.xMax - face->bbox.xMin) * scale * r.EmX / r.EmY);
  tm.tmWeight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : font.lfWeight;

  // Offsets count downwards from the baseline while font units count upwards, hence the negation:
  // an underline position of -217 at 16 pixels per 2048 units becomes row 2.
  r.UnderlineTop = RoundToInt(-face->underline_position * scale);
  r.UnderlineThickness = std::max(1, RoundToInt(face->underline_thickness * scale));
  r.StrikeOutTop = -RoundToInt(strikePos * scale);
  r.StrikeOutThickness = std::max(1, RoundToInt(strikeSize * scale));
  return r;
}

namespace {

TFontLibrary& Fonts() {
  // Built on first use; if the constructor throws, the next call tries again.
  static TFontLibrary library;
  return library;
}

}  // namespace

FT_Library FontLibraryHandle() {
  return Fonts().Library();
}

const TResolvedFont& ResolveFont(const TLogFont& font) {
  return Fonts().Resolve(font);
}

// Fonts of different sizes can share one face, so this must precede any glyph load that relies on
// this font's size.
void TResolvedFont::Select() const {
  FT_Activate_Size(Size);
}

FT_UInt TResolvedFont::GlyphIndex(unsigned char c) const {
  return FT_Get_Char_Index(Face, AnsiCharToUnicode(c));
}

// Loads a glyph on first request and keeps it. The entry is stored before loading, so a failed
// load is remembered too and not repeated.
const TResolvedFont::TGlyph& TResolvedFont::Glyph(unsigned char c) const {
  std::unique_ptr<TGlyph>& glyph = FGlyphs[c];
  if (glyph) return *glyph;
  glyph = std::make_unique<TGlyph>();
  Select();
  if (FT_Load_Glyph(Face, GlyphIndex(c), FT_LOAD_NO_BITMAP) != 0) return *glyph;
  const FT_GlyphSlot slot = Face->glyph;
  // Advances come in 64ths of a pixel; adding 32 rounds to the nearest: 480, or 7.5 pixels,
  // becomes 8.
  glyph->Advance = static_cast<std::int32_t>((slot->advance.x + 32) >> 6);
  if (SyntheticBold) glyph->Advance += 1;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return *glyph;
  // The face's slot is overwritten by the next load, so points, tags and contours are copied, and
  // the outline points into those copies; resizing the vectors later would leave it dangling.
  const FT_Outline& source = slot->outline;
  glyph->HasOutline = true;
  glyph->Points.assign(source.points, source.points + source.n_points);
  glyph->Tags.assign(source.tags, source.tags + source.n_points);
  glyph->Contours.assign(source.contours, source.contours + source.n_contours);
  FT_Outline& outline = glyph->Outline;
  outline.n_points = source.n_points;
  outline.n_contours = source.n_contours;
  outline.points = glyph->Points.data();
  outline.tags = glyph->Tags.data();
  outline.contours = glyph->Contours.data();
  // The arrays belong to the vectors, so FreeType must not regard them as its own to free.
  outline.flags = source.flags & ~FT_OUTLINE_OWNER;
  return *glyph;
}

std::int32_t TResolvedFont::Advance(unsigned char c) const {
  return Glyph(c).Advance;
}

// Null when the glyph failed to load or is not an outline; a blank outline glyph still gives a
// pointer, with no points.
const FT_Outline* TResolvedFont::Outline(unsigned char c) const {
  const TGlyph& glyph = Glyph(c);
  return glyph.HasOutline ? &glyph.Outline : nullptr;
}

TTextMetric GetFontMetrics(const TLogFont& font) {
  return ResolveFont(font).Metric;
}

TTextSize GetTextSize(const TLogFont& font, const std::string& text) {
  const TResolvedFont& r = ResolveFont(font);
  TTextSize size;
  // The width is the plain sum of rounded advances, without kerning, so it agrees with
  // GetCharacterAdvances.
  for (unsigned char c : text) size.Width += r.Advance(c);
  size.Height = r.Metric.tmHeight;
  return size;
}

std::vector<std::int32_t> GetCharacterAdvances(const TLogFont& font, const std::string& text) {
  const TResolvedFont& r = ResolveFont(font);
  std::vector<std::int32_t> advances;
  advances.reserve(text.size());
  for (unsigned char c : text) advances.push_back(r.Advance(c));
  return advances;
}

void EscapementTurn(std::int32_t tenths, double* sine, double* cosine) {
  const double radians = (tenths % 3600) * 3.14159265358979323846 / 1800;
  *sine = std::sin(radians);
  *cosine = std::cos(radians);
  // At quarter turns the floating-point results miss slightly, such as a cosine near 6e-17 for
  // 900; rounding makes them exactly 0, 1 or -1.
  if (tenths % 900 == 0) {
    *sine = std::round(*sine);
    *cosine = std::round(*cosine);
  }
}

std::string GetFontFile(const TLogFont& font) {
  return ResolveFont(font).File;
}

}  // namespace liveqr
