/*
 * Turns drawing calls into SVG elements appended to one growing body, which Document wraps in a
 * header sized to the canvas. Elements stand in the order of the calls, so later drawing covers
 * earlier drawing. Pen, brush, font, text alignment and pen position are read from the base canvas
 * at each call and written into that element, so changing them later leaves finished elements
 * alone. Text is placed by the font engine's measurements rather than left to the viewer's own
 * font metrics.
 */
#include "export/svg_canvas.h"

#include <algorithm>
#include <cstdio>

#include "platform/graphics/text/font_engine.h"

namespace liveqr {

namespace {

std::string Colour(TColor colour) {
  // Exactly enough for the hash sign, six hex digits and the closing zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour),
                GetBValue(colour));
  return text;
}

// The 8-bit ANSI text as UTF-8, with the characters XML reserves escaped.
std::string XmlText(const std::string& text) {
  std::string out;
  // Each UTF-16 unit is encoded by itself in one to three bytes: U+00E9 becomes C3 A9, and U+20AC
  // becomes E2 82 AC.
  for (char16_t c : AnsiToUtf16(text)) {
    switch (c) {
      case u'&':
        out += "&amp;";
        break;
      case u'<':
        out += "&lt;";
        break;
      case u'>':
        out += "&gt;";
        break;
      case u'"':
        out += "&quot;";
        break;
      default:
        if (c < 0x80) {
          // Control characters, tabs and line breaks included, become spaces, because XML 1.0
          // forbids most of them even when escaped.
          out += static_cast<char>(c < 0x20 ? ' ' : c);
        } else if (c < 0x800) {
          out += static_cast<char>(0xC0 | c >> 6);
          out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
          out += static_cast<char>(0xE0 | c >> 12);
          out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
          out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
  }
  return out;
}

}  // namespace

TSvgCanvas::TSvgCanvas(std::int32_t width, std::int32_t height) : FWidth(width), FHeight(height) {}

// The body is only read here, so a document can be taken at any point and drawing can go on after
// it. The viewBox equals the size, which makes one canvas unit one SVG pixel.
std::string TSvgCanvas::Document() const {
  const std::string w = std::to_string(FWidth);
  const std::string h = std::to_string(FHeight);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h +
         "\" shape-rendering=\"crispEdges\">\n" + FBody + "</svg>\n";
}

bool TSvgCanvas::Filled() const {
  return GetBrush().GetStyle() == bsSolid && GetBrush().GetColor() != clNone;
}

std::string TSvgCanvas::Fill() const {
  return Filled() ? " fill=\"" + Colour(GetBrush().GetColor()) + "\"" : " fill=\"none\"";
}

std::string TSvgCanvas::Stroke() const {
  const TPen& pen = GetPen();
  // DoRectangle and DoLineTo take the empty string as the sign that there is no pen. In a polygon
  // it simply leaves the outline out, as SVG strokes nothing by default.
  if (pen.GetStyle() == psClear) return "";
  // A pen of width 0 is written as 1, since SVG draws no stroke of width 0.
  return " stroke=\"" + Colour(pen.GetColor()) + "\" stroke-width=\"" +
         std::to_string(std::max(pen.GetWidth(), 1)) + "\"";
}

void TSvgCanvas::FillBox(std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom) {
  // Empty and reversed boxes are dropped, as a negative width is an error in SVG.
  if (right <= left || bottom <= top) return;
  FBody += "<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) + "\" width=\"" +
           std::to_string(right - left) + "\" height=\"" + std::to_string(bottom - top) + "\"" +
           Fill() + "/>\n";
}

void TSvgCanvas::DoFillRect(const TRect& rect) {
  if (!Filled()) return;
  FillBox(rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void TSvgCanvas::DoRectangle(const TRect& rect) {
  // Corners may come in any order here, unlike in DoFillRect. Right and bottom are exclusive: from
  // 0 to 10 with a pen of width 1, the outline starts at 0.5 and is 9 wide, so its stroke covers 0
  // to 10.
  const std::int32_t left = std::min(rect.Left, rect.Right);
  const std::int32_t right = std::max(rect.Left, rect.Right);
  const std::int32_t top = std::min(rect.Top, rect.Bottom);
  const std::int32_t bottom = std::max(rect.Top, rect.Bottom);
  const std::string stroke = Stroke();
  if (stroke.empty()) {
    // Without a pen the graphics interface fills one unit less each way.
    if (Filled()) FillBox(left, top, right - 1, bottom - 1);
    return;
  }
  // The outline runs on the border pixels, so its centre line is half a unit in.
  FBody += "<rect x=\"" + std::to_string(left) + ".5\" y=\"" + std::to_string(top) +
           ".5\" width=\"" + std::to_string(std::max(right - left - 1, 0)) + "\" height=\"" +
           std::to_string(std::max(bottom - top - 1, 0)) + "\"" + Fill() + stroke + "/>\n";
}

void TSvgCanvas::DoPolygon(const std::vector<TPoint>& points) {
  // The last point need not repeat the first, because SVG closes the polygon itself. With the
  // evenodd rule, an area enclosed twice stays unfilled.
  if (points.size() < 2) return;
  std::string list;
  for (const TPoint& p : points) {
    if (!list.empty()) list += ' ';
    list += std::to_string(p.X) + "," + std::to_string(p.Y);
  }
  FBody += "<polygon points=\"" + list + "\" fill-rule=\"evenodd\"" + Fill() + Stroke() + "/>\n";
}

// Nothing is written for a move; DoLineTo takes its start from the base canvas's pen position.
void TSvgCanvas::DoMoveTo(const TPoint&) {}

void TSvgCanvas::DoLineTo(const TPoint& to) {
  const std::string stroke = Stroke();
  if (stroke.empty()) return;
  // The pen position must still be the line's start at this point. The square caps carry the
  // stroke half its width beyond both ends.
  const TPoint from = GetPenPos();
  FBody += "<line x1=\"" + std::to_string(from.X) + "\" y1=\"" + std::to_string(from.Y) +
           "\" x2=\"" + std::to_string(to.X) + "\" y2=\"" + std::to_string(to.Y) + "\"" + stroke +
           " stroke-linecap=\"square\"/>\n";
}

void TSvgCanvas::DoTextOut(std::int32_t x, std::int32_t y, const std::string& text,
                           const TRect* clip) {
  const TFont& font = GetFont();
  const TLogFont logFont = font.GetHandle();
  const TTextMetric metrics = GetFontMetrics(logFont);
  const TTextSize extent = TextExtent(text);
  // lfEscapement counts tenths of a degree anticlockwise, while SVG turns clockwise: 900 becomes
  // -90. The turn is about the point (x, y) given by the caller.
  const std::string angle = std::to_string(-logFont.lfEscapement / 10.0);
  const std::string at = std::to_string(x) + " " + std::to_string(y);

  std::string group = "<g transform=\"rotate(" + angle + " " + at + ")\"";
  if (clip != nullptr) {
    // The counter rises before use and is never reset, so each clipped text refers to a clip path
    // of its own.
    const std::string id = "clip" + std::to_string(++FClipCount);
    FBody += "<clipPath id=\"" + id + "\"><rect x=\"" + std::to_string(clip->Left) + "\" y=\"" +
             std::to_string(clip->Top) + "\" width=\"" + std::to_string(clip->Right - clip->Left) +
             "\" height=\"" + std::to_string(clip->Bottom - clip->Top) + "\"/></clipPath>\n";
    group += " clip-path=\"url(#" + id + ")\"";
  }
  FBody += group + ">\n";

  // Finds the top left corner of the text box from the alignment, before the turn. With x at 100
  // and a width of 41, centred text starts at 80.
  std::int32_t left = x;
  const std::uint32_t horizontal = GetTextAlign() & TA_HORIZONTAL_MASK;
  if (horizontal == TA_CENTER) left -= extent.Width / 2;
  if (horizontal == TA_RIGHT) left -= extent.Width;
  std::int32_t top = y;
  const std::uint32_t vertical = GetTextAlign() & TA_VERTICAL_MASK;
  // The ascent taken off here is added again for the text element, so baseline-aligned text has
  // its baseline exactly at y.
  if (vertical == TA_BASELINE) top -= metrics.tmAscent;
  if (vertical == TA_BOTTOM) top -= metrics.tmHeight;
  TColor background;
  // The background has to precede the text element, or it would cover the letters.
  if (OpaqueTextBackground(&background)) {
    FBody += "<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) + "\" width=\"" +
             std::to_string(extent.Width) + "\" height=\"" + std::to_string(extent.Height) +
             "\" fill=\"" + Colour(background) + "\"/>\n";
  }
  // SVG places text by its baseline, hence the ascent. The font size leaves out the internal
  // leading: a height of 16 with 3 of leading gives 13. textLength makes the viewer fit the text
  // to the measured width even when it substitutes another font.
  FBody += "<text x=\"" + std::to_string(left) + "\" y=\"" +
           std::to_string(top + metrics.tmAscent) + "\" font-family=\"" + XmlText(font.GetName()) +
           ", sans-serif\" font-size=\"" +
           std::to_string(metrics.tmHeight - metrics.tmInternalLeading) + "\" textLength=\"" +
           std::to_string(extent.Width) + "\" fill=\"" + Colour(font.GetColor()) + "\"";
  // The text tag is still open here, so these add attributes to it. Weights below FW_BOLD, such as
  // semibold, are written as normal.
  if (logFont.lfWeight >= FW_BOLD) FBody += " font-weight=\"bold\"";
  if (logFont.lfItalic) FBody += " font-style=\"italic\"";
  if (logFont.lfUnderline) FBody += " text-decoration=\"underline\"";
  FBody += ">" + XmlText(text) + "</text>\n</g>\n";
}

}  // namespace liveqr
