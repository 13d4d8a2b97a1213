// Small routines every painter of the barcode component uses: rectangle
// measures, turning points and rectangles about a centre, rotated text. All in
// integer device units, y growing downwards; a positive angle turns
// counter-clockwise on the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/graphics/canvas.h"

namespace liveqr {

// Right - Left and Bottom - Top.
std::int32_t RectWidth(const TRect& rect);
std::int32_t RectHeight(const TRect& rect);
// ((Left + Right) div 2, (Top + Bottom) div 2), halves truncated toward zero.
TPoint RectCenter(const TRect& rect);

// P turned about C by angle degrees, each coordinate rounded to the nearest
// integer with ties to even: 90 takes a point right of C to above it.
TPoint RotatePoint(const TPoint& p, const TPoint& c, std::int32_t angle);

// The four-point polygon of the rectangle's corners (Left, Top), (Right, Top),
// (Right, Bottom), (Left, Bottom) turned about C. With noOutline the pen
// becomes clear and the current brush fills it; otherwise the pen becomes
// solid and the brush hollow, so only the outline is drawn.
void FillRotatedRect(TCanvas& canvas, const TRect& rect, const TPoint& c, bool noOutline,
                     std::int32_t angle);

// Text at (X, Y) turned about C, left-top aligned, with a transparent
// background when the brush colour is clNone and an opaque one otherwise. The
// canvas font must already carry the rotation (SetFontRotation).
void TextOutRotated(TCanvas& canvas, std::int32_t x, std::int32_t y, const std::string& text,
                    std::int32_t angle, const TPoint& c);

// Recreates the font from a logical-font description with the escapement of
// the angle (tenths of a degree) and the given average character width (0 for
// the face's natural width); height, styles, character set and face name stay.
void SetFontRotation(TFont& font, std::int32_t angle, std::int32_t width);

// The largest text width of the lines with the canvas font; 0 for no lines.
std::int32_t MaxTextWidth(const TCanvas& canvas, const std::vector<std::string>& lines);

}  // namespace liveqr
