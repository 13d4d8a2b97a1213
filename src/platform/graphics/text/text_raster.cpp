/*
 * Turns a line of text into a coverage mask by way of vector outlines instead of ready glyph
 * bitmaps. RenderTextMask copies each glyph's outline, styles it, turns it and moves it to its pen
 * position, then adds underline and strike-out as outlines too. Their joint bounding box, cut to
 * the clip, fixes the mask's size before anything is painted. FreeType then rasterises the
 * outlines one after another and hands the covered runs to CollectSpans. Outlines keep y growing
 * upwards throughout; CollectSpans flips the rows.
 */
#include "platform/graphics/text/text_raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/graphics/raster.h"
#include "platform/graphics/text/font_face.h"

namespace liveqr {

namespace {

constexpr double kItalicSlant = 0.2;  // slope of a synthetic italic

// An outline copy owned by the font library's FreeType instance.
struct OwnedOutline {
  FT_Outline Outline{};
  // FT_Outline_Copy needs a target with the same point and contour counts, so that is allocated
  // first. Transforms work on this copy because the source is either the font's cached outline or
  // the glyph slot, which the next load overwrites.
  explicit OwnedOutline(const FT_Outline& source) {
    FT_Outline_New(FontLibraryHandle(), static_cast<FT_UInt>(source.n_points), source.n_contours,
                   &Outline);
    FT_Outline_Copy(&source, &Outline);
  }
  // A copy would make two destructors free the same arrays.
  OwnedOutline(const OwnedOutline&) = delete;
  OwnedOutline& operator=(const OwnedOutline&) = delete;
  ~OwnedOutline() { FT_Outline_Done(FontLibraryHandle(), &Outline); }
};

// To FreeType's 16.16 fixed point for matrices: 0.2 becomes 13107.
FT_Fixed Fixed(double v) {
  return static_cast<FT_Fixed>(std::lround(v * 65536));
}
// To 26.6 fixed point for coordinates, 64 units to the pixel: 1.5 becomes 96.
FT_Pos Pos26(double v) {
  return static_cast<FT_Pos>(std::lround(v * 64));
}

// A rectangle along the baseline, from `left` to `right` pixels along it and
// from `top` to `bottom` pixels below it, as an outline in the glyphs' space.
std::unique_ptr<OwnedOutline> Bar(double left, double right, double top, double bottom) {
  // Distances below the baseline become negative y: top 2 and bottom 3 give -128 and -192. The
  // arrays may be local because OwnedOutline copies them.
  FT_Vector points[4] = {{Pos26(left), Pos26(-top)},
                         {Pos26(left), Pos26(-bottom)},
                         {Pos26(right), Pos26(-bottom)},
                         {Pos26(right), Pos26(-top)}};
  char tags[4] = {FT_CURVE_TAG_ON, FT_CURVE_TAG_ON, FT_CURVE_TAG_ON, FT_CURVE_TAG_ON};
  short contours[1] = {3};
  FT_Outline bar{};
  bar.n_points = 4;
  bar.n_contours = 1;
  bar.points = points;
  bar.tags = tags;
  bar.contours = contours;
  return std::make_unique<OwnedOutline>(bar);
}

struct SpanTarget {
  TTextMask* Mask;
  bool Mono;
};

void CollectSpans(int y, int count, const FT_Span* spans, void* user) {
  const auto* target = static_cast<const SpanTarget*>(user);
  TTextMask& mask = *target->Mask;
  if (y < 0 || y >= mask.Height) return;
  // The rasteriser's y 0 is the bottom row, the mask's row 0 the top one: with Height 10, y 0
  // lands in row 9.
  std::uint8_t* row =
      mask.Coverage.data() + static_cast<std::size_t>(mask.Height - 1 - y) * mask.Width;
  for (int i = 0; i < count; ++i) {
    std::uint8_t coverage = spans[i].coverage;
    if (target->Mono) coverage = coverage >= 128 ? 255 : 0;
    const int from = std::max(0, static_cast<int>(spans[i].x));
    const int to = std::min(mask.Width, spans[i].x + static_cast<int>(spans[i].len));
    // Outlines are rendered one by one, so where two overlap the stronger coverage stays; a later
    // faint edge cannot erase an earlier full pixel.
    for (int x = from; x < to; ++x) row[x] = std::max(row[x], coverage);
  }
}

}  // namespace

TTextMask RenderTextMask(const TLogFont& font, const std::string& text, double baselineX,
                         double baselineY, const TRect& clip) {
  TTextMask mask;
  const TResolvedFont& resolved = ResolveFont(font);
  const FT_Face face = resolved.Face;
  const bool mono = font.lfQuality == NONANTIALIASED_QUALITY;

  double sine = 0, cosine = 1;
  EscapementTurn(font.lfEscapement, &sine, &cosine);
  // Glyph space has y growing upwards, so the turn is the usual one there.
  FT_Matrix turn{Fixed(cosine), Fixed(-sine), Fixed(sine), Fixed(cosine)};
  FT_Matrix slant{0x10000, Fixed(kItalicSlant), 0, 0x10000};

  std::vector<std::unique_ptr<OwnedOutline>> outlines;
  double advance = 0;
  for (unsigned char c : text) {
    // The pen follows the turned baseline by the unrounded sine and cosine, so rounding does not
    // build up from character to character.
    const double penX = baselineX + advance * cosine, penY = baselineY - advance * sine;
    advance += resolved.Advance(c);
    // Outlines hinted for grey levels are the ones the advances came from.
    const FT_Outline* outline = resolved.Outline(c);
    // Without smoothing the glyph is loaded again with hinting for black and white, while the
    // spacing keeps the advances above. Select comes first because FT_Load_Glyph uses the face's
    // active size, which another font on the same face may have changed.
    if (mono) {
      resolved.Select();
      outline = nullptr;
      if (FT_Load_Glyph(face, resolved.GlyphIndex(c), FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) ==
              0 &&
          face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        outline = &face->glyph->outline;
    }
    if (outline == nullptr) continue;
    auto glyph = std::make_unique<OwnedOutline>(*outline);
    // Slant and emboldening come before the turn because both are relative to the baseline: the
    // slant moves a point 10 pixels above it 2 pixels along, and the emboldening of 64 units, one
    // pixel, acts along it only.
    if (resolved.SyntheticItalic) FT_Outline_Transform(&glyph->Outline, &slant);
    if (resolved.SyntheticBold) FT_Outline_EmboldenXY(&glyph->Outline, 64, 0);
    FT_Outline_Transform(&glyph->Outline, &turn);
    FT_Outline_Translate(&glyph->Outline, Pos26(penX), Pos26(-penY));
    outlines.push_back(std::move(glyph));
  }
  auto addBar = [&](std::int32_t top, std::int32_t thickness) {
    auto bar = Bar(0, advance, top, top + thickness);
    FT_Outline_Transform(&bar->Outline, &turn);
    FT_Outline_Translate(&bar->Outline, Pos26(baselineX), Pos26(-baselineY));
    outlines.push_back(std::move(bar));
  };
  if (resolved.Underline) addBar(resolved.UnderlineTop, resolved.UnderlineThickness);
  if (resolved.StrikeOut) addBar(resolved.StrikeOutTop, resolved.StrikeOutThickness);

  // Device pixels the outlines can touch, limited to the clip.
  bool any = false;
  FT_BBox box{0, 0, 0, 0};
  for (const auto& o : outlines) {
    FT_BBox b;
    FT_Outline_Get_CBox(&o->Outline, &b);
    if (!any) {
      box = b;
      any = true;
    } else {
      box.xMin = std::min(box.xMin, b.xMin);
      box.yMin = std::min(box.yMin, b.yMin);
      box.xMax = std::max(box.xMax, b.xMax);
      box.yMax = std::max(box.yMax, b.yMax);
    }
  }
  if (!any) return mask;
  // Floating-point division keeps the rounding outward for negative values as well, where integer
  // division would round towards zero.
  const auto floor64 = [](FT_Pos v) { return static_cast<std::int64_t>(std::floor(v / 64.0)); };
  const auto ceil64 = [](FT_Pos v) { return static_cast<std::int64_t>(std::ceil(v / 64.0)); };
  const std::int64_t left = std::max<std::int64_t>(floor64(box.xMin), clip.Left);
  const std::int64_t right = std::min<std::int64_t>(ceil64(box.xMax), clip.Right);
  // Changing to y downwards swaps the edges: a yMax of 650 units rounds up to 11 pixels, so the
  // top is -11.
  const std::int64_t top = std::max<std::int64_t>(-ceil64(box.yMax), clip.Top);
  const std::int64_t bottom = std::min<std::int64_t>(-floor64(box.yMin), clip.Bottom);
  if (left >= right || top >= bottom) return mask;
  mask.Left = static_cast<std::int32_t>(left);
  mask.Top = static_cast<std::int32_t>(top);
  mask.Width = static_cast<std::int32_t>(right - left);
  mask.Height = static_cast<std::int32_t>(bottom - top);
  mask.Coverage.assign(static_cast<std::size_t>(mask.Width) * mask.Height, 0);

  SpanTarget target{&mask, mono};
  FT_Raster_Params params{};
  params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
  params.gray_spans = CollectSpans;
  params.user = &target;
  params.clip_box = FT_BBox{0, 0, mask.Width, mask.Height};
  for (const auto& o : outlines) {
    // Into the mask's own space: its bottom-left pixel corner at the origin.
    FT_Outline_Translate(&o->Outline, -left * 64, bottom * 64);
    FT_BBox b;
    FT_Outline_Get_CBox(&o->Outline, &b);
    // An outline wholly beside the mask, such as a clipped-off character, adds nothing and is not
    // rasterised.
    if (b.xMax <= 0 || b.yMax <= 0 || b.xMin >= mask.Width * 64 || b.yMin >= mask.Height * 64) {
      continue;
    }
    params.source = &o->Outline;
    FT_Outline_Render(FontLibraryHandle(), &o->Outline, &params);
  }
  return mask;
}

}  // namespace liveqr
