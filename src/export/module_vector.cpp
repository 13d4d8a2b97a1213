#include "export/module_vector.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/graphics/outline.h"

namespace liveqr {
namespace {

// A number with at most decimals places and no trailing zeros.
std::string Number(double value, int decimals = 4) {
  // Whole numbers (most of a symbol's sizes in module units) need no
  // formatting of fractions, which is slow in WebAssembly.
  if (value > -2e9 && value < 2e9 && value == static_cast<double>(static_cast<std::int32_t>(value)))
    return std::to_string(static_cast<std::int32_t>(value));
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string s = text;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

// "#rrggbb", or "#rgb" where that says the same.
std::string Hex(const TRgba& c) {
  static const char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  const bool shortForm = c.R % 17 == 0 && c.G % 17 == 0 && c.B % 17 == 0;
  for (const std::uint8_t v : {c.R, c.G, c.B}) {
    if (shortForm) {
      text += kDigits[v / 17];
    } else {
      text += kDigits[v >> 4];
      text += kDigits[v & 15];
    }
  }
  return text;
}

// "r g b" in [0, 1] for PostScript and PDF.
std::string Unit(const TRgba& c) {
  return Number(c.R / 255.0, 3) + " " + Number(c.G / 255.0, 3) + " " + Number(c.B / 255.0, 3);
}

// Signed, with the "-" serving as separator where it can: "m3-2", "h-4".
std::string Pair(std::int32_t a, std::int32_t b) {
  return std::to_string(a) + (b < 0 ? "" : " ") + std::to_string(b);
}

// The length of value in decimal, its sign included.
int DecimalLength(std::int32_t value) {
  std::uint32_t rest = static_cast<std::uint32_t>(value);
  int length = 1;
  if (value < 0) {
    rest = 0u - rest;
    ++length;
  }
  for (; rest >= 10; rest /= 10) ++length;
  return length;
}

// Writes value at out; the end of what it wrote. Most edges of a symbol are a
// few modules long, so one and two digits take a path of their own.
char* PutDecimal(char* out, std::int32_t value) {
  std::uint32_t magnitude = static_cast<std::uint32_t>(value);
  if (value < 0) {
    *out++ = '-';
    magnitude = 0u - magnitude;
  }
  if (magnitude < 10) {
    *out++ = static_cast<char>('0' + magnitude);
    return out;
  }
  if (magnitude < 100) {
    *out++ = static_cast<char>('0' + magnitude / 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
  }
  return std::to_chars(out, out + 10, magnitude).ptr;
}

// Pair(a, b) after command, at out; the end of what it wrote.
char* PutPair(char* out, char command, std::int32_t a, std::int32_t b) {
  *out++ = command;
  out = PutDecimal(out, a);
  if (b >= 0) *out++ = ' ';
  return PutDecimal(out, b);
}

// The length of Pair(a, b).
int PairLength(std::int32_t a, std::int32_t b) {
  return DecimalLength(a) + (b < 0 ? 0 : 1) + DecimalLength(b);
}

// The outlines traced last in this thread, with the tracer's buffers: a
// writer of one picture after another allocates none of them again, up to
// the size of a version 40 symbol with a wide margin.
struct TKeptOutlines {
  static constexpr std::size_t kKeep = 4 << 20;
  TOutlineTracer Tracer;
  std::vector<TGridPoint> Corners;
  std::vector<std::size_t> Counts;

  void Trace(const TModuleGrid& grid) { Tracer.Trace(grid, Corners, Counts); }
  // Lets go of buffers that a very large grid made large.
  void Trim() {
    if (Tracer.KeptBytes() + Corners.capacity() * sizeof(TGridPoint) > kKeep) *this = {};
  }
};

// The outlines traced last in this thread.
TKeptOutlines& KeptOutlines() {
  static thread_local TKeptOutlines kept;
  return kept;
}

// The room the SVG path data of the kept outlines of grid takes at most: a
// number is at most as long as the grid's longer side with a sign; a move
// has two numbers and a space, an edge one.
std::size_t SvgPathDataRoom(const TKeptOutlines& kept, const TModuleGrid& grid) {
  const std::size_t number =
      static_cast<std::size_t>(DecimalLength(-std::max(grid.Width, grid.Height)));
  return kept.Corners.size() * (1 + number) + kept.Counts.size() * (2 + number + 1);
}

// Appends the kept outlines of grid as SVG path data in module units to svg,
// each command relative or absolute, whichever is shorter (the relative one
// when both are as long). Written in place into room for the longest
// commands: a version 40 symbol has some 27,000 corners.
void AppendSvgPathData(TKeptOutlines& kept, const TModuleGrid& grid, std::string& svg) {
  const std::vector<TGridPoint>& corners = kept.Corners;
  const std::vector<std::size_t>& counts = kept.Counts;
  const std::size_t length = svg.size();
  svg.resize(length + SvgPathDataRoom(kept, grid));
  char* out = &svg[length];
  TGridPoint start{0, 0};
  const TGridPoint* outline = corners.data();
  for (std::size_t n = 0; n < counts.size(); outline += counts[n++]) {
    const TGridPoint& c = outline[0];
    const std::int32_t dx = c.X - start.X, dy = c.Y - start.Y;
    out = n == 0 || PairLength(c.X, c.Y) < PairLength(dx, dy) ? PutPair(out, 'M', c.X, c.Y)
                                                              : PutPair(out, 'm', dx, dy);
    start = c;
    // The last edge, back to the first corner, is the closing "z".
    for (std::size_t i = 1; i < counts[n]; ++i) {
      const TGridPoint& a = outline[i - 1];
      const TGridPoint& b = outline[i];
      const bool across = a.Y == b.Y;
      const std::int32_t to = across ? b.X : b.Y;
      const std::int32_t by = across ? b.X - a.X : b.Y - a.Y;
      const bool absolute = DecimalLength(to) < DecimalLength(by);
      *out++ = across ? (absolute ? 'H' : 'h') : (absolute ? 'V' : 'v');
      out = PutDecimal(out, absolute ? to : by);
    }
    *out++ = 'z';
  }
  svg.resize(static_cast<std::size_t>(out - svg.data()));
  kept.Trim();
}

// The outlines as PostScript or PDF path operators, absolute module
// coordinates: moveTo and lineTo are the operator names, close ends each.
std::string PostScriptPath(const TModuleGrid& grid, const char* moveTo, const char* lineTo,
                           const char* close) {
  std::string path;
  for (const auto& corners : TraceOutlines(grid)) {
    path += Pair(corners[0].X, corners[0].Y) + moveTo;
    for (std::size_t i = 1; i < corners.size(); ++i)
      path += Pair(corners[i].X, corners[i].Y) + lineTo;
    path += close;
  }
  return path;
}

// The outlines for PostScript with procedures of their own: "x y M" starts an
// outline, "d H" and "d V" draw an edge d modules across or down, "Z" closes
// it. Lines stay below 200 characters for the readers of the comments.
std::string EpsPath(const TModuleGrid& grid) {
  std::string path, line;
  const auto token = [&](const std::string& text) {
    if (line.size() + 1 + text.size() > 200) {
      path += line + "\n";
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += text;
  };
  for (const auto& corners : TraceOutlines(grid)) {
    token(std::to_string(corners[0].X));
    token(std::to_string(corners[0].Y));
    token("M");
    for (std::size_t i = 1; i < corners.size(); ++i) {
      const TGridPoint& a = corners[i - 1];
      const TGridPoint& b = corners[i];
      token(std::to_string(a.Y == b.Y ? b.X - a.X : b.Y - a.Y));
      token(a.Y == b.Y ? "H" : "V");
    }
    token("Z");
  }
  return path + line + "\n";
}

double Points(const TModulePicture& picture, double pixels) {
  return pixels * 72.0 / picture.Dpi;
}

// "a b c d e f" of the matrix from module units (from the top left, y
// downwards, as the outlines are) to PostScript and PDF points.
std::string ModuleMatrix(const TModulePicture& picture) {
  const double k = Points(picture, picture.ModulePixels);
  return Number(k, 6) + " 0 0 " + Number(-k, 6) + " " +
         Number(Points(picture, picture.OffsetX), 6) + " " +
         Number(Points(picture, picture.Height - picture.OffsetY), 6);
}

// What an SVG's head is made of: all of the picture but its grid.
auto SvgHeadFields(const TModulePicture& p) {
  return std::make_tuple(p.ModulePixels, p.Width, p.Height, p.OffsetX, p.OffsetY, p.Dpi, p.Dark,
                         p.Light, p.InlineSvg);
}

// The SVG up to its path data: the XML declaration, the svg element, the
// light rectangle and the start of the dark path (where the dark is not
// clear).
std::string MakeSvgHead(const TModulePicture& picture) {
  const double s = picture.ModulePixels;
  const double mm = 25.4 / picture.Dpi;
  // Appended one piece after another into room for the whole head: no
  // string in between.
  std::string svg;
  svg.reserve(512);
  const auto put = [&svg](std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces) svg += piece;
  };
  if (!picture.InlineSvg) svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  // The viewBox in module units: the grid from 0 to N, the rest of a larger
  // picture around it.
  put({"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"", Number(picture.Width * mm, 3),
       "mm\" height=\"", Number(picture.Height * mm, 3), "mm\" viewBox=\"",
       Number(-picture.OffsetX / s), " ", Number(-picture.OffsetY / s), " ",
       Number(picture.Width / s), " ", Number(picture.Height / s), "\">\n"});
  const auto opacity = [&](const TRgba& c) {
    if (c.A != 255) put({" fill-opacity=\"", Number(c.A / 255.0, 3), "\""});
  };
  if (picture.Light.A != 0) {
    svg += "<rect";
    if (picture.OffsetX != 0 || picture.OffsetY != 0)
      put({" x=\"", Number(-picture.OffsetX / s), "\" y=\"", Number(-picture.OffsetY / s), "\""});
    put({" width=\"", Number(picture.Width / s), "\" height=\"", Number(picture.Height / s),
         "\" fill=\"", Hex(picture.Light), "\""});
    opacity(picture.Light);
    svg += "/>\n";
  }
  // Black is the default fill.
  if (picture.Dark.A != 0) {
    svg += "<path";
    if (picture.Dark != kBlack) put({" fill=\"", Hex(picture.Dark), "\""});
    opacity(picture.Dark);
    svg += " d=\"";
  }
  return svg;
}

// Fast path: the head made last in this thread is kept with what it was made
// of, as a writer of one picture after another mostly draws them all at one
// size in one pair of colours, where making it formats some eight numbers
// (slow in WebAssembly). Measured by render_bench, BM_Svg, and
// web/bench/bench.js.
const std::string& SvgHead(const TModulePicture& picture) {
  struct TKeptHead {
    decltype(SvgHeadFields(picture)) Fields;
    std::string Head;
  };
  static thread_local std::unique_ptr<TKeptHead> kept;
  const auto fields = SvgHeadFields(picture);
  if (kept == nullptr || kept->Fields != fields)
    kept = std::make_unique<TKeptHead>(TKeptHead{fields, MakeSvgHead(picture)});
  return kept->Head;
}

}  // namespace

std::string EncodeSvgPicture(const TModulePicture& picture) {
  constexpr std::string_view kPathEnd = "\"/>\n";
  constexpr std::string_view kEnd = "</svg>\n";
  const std::string& head = SvgHead(picture);
  std::string svg;
  if (picture.Dark.A != 0) {
    // Traced first, so that the whole picture takes one block.
    TKeptOutlines& kept = KeptOutlines();
    kept.Trace(picture.Grid);
    svg.reserve(head.size() + SvgPathDataRoom(kept, picture.Grid) + kPathEnd.size() + kEnd.size());
    svg += head;
    AppendSvgPathData(kept, picture.Grid, svg);
    svg += kPathEnd;
  } else {
    svg += head;
  }
  svg += kEnd;
  return svg;
}

std::string EncodeEpsPicture(const TModulePicture& picture) {
  const double width = Points(picture, picture.Width);
  const double height = Points(picture, picture.Height);
  std::string eps =
      "%!PS-Adobe-3.0 EPSF-3.0\n"
      "%%Creator: liveqr\n"
      "%%BoundingBox: 0 0 " +
      std::to_string(static_cast<long>(std::ceil(width))) + " " +
      std::to_string(static_cast<long>(std::ceil(height))) +
      "\n"
      "%%HiResBoundingBox: 0 0 " +
      Number(width) + " " + Number(height) +
      "\n"
      "%%LanguageLevel: 2\n"
      "%%EndComments\n"
      "gsave\n";
  if (picture.Light.A != 0)
    eps += Unit(picture.Light) + " setrgbcolor 0 0 " + Number(width) + " " + Number(height) +
           " rectfill\n";
  if (picture.Dark.A != 0) {
    eps += "[" + ModuleMatrix(picture) + "] concat\n" + Unit(picture.Dark) +
           " setrgbcolor\n"
           "/M {moveto} bind def /H {0 rlineto} bind def /V {0 exch rlineto} bind def\n"
           "/Z {closepath} bind def\nnewpath\n" +
           EpsPath(picture.Grid) + "fill\n";
  }
  eps += "grestore\n%%EOF\n";
  return eps;
}

std::string EncodePdfPicture(const TModulePicture& picture) {
  const double width = Points(picture, picture.Width);
  const double height = Points(picture, picture.Height);
  const bool translucent = (picture.Light.A != 0 && picture.Light.A != 255) ||
                           (picture.Dark.A != 0 && picture.Dark.A != 255);
  std::string content = "q\n";
  if (picture.Light.A != 0) {
    if (translucent) content += "/L gs\n";
    content += Unit(picture.Light) + " rg 0 0 " + Number(width) + " " + Number(height) + " re f\n";
  }
  if (picture.Dark.A != 0) {
    if (translucent) content += "/D gs\n";
    content += ModuleMatrix(picture) + " cm\n" + Unit(picture.Dark) + " rg\n" +
               PostScriptPath(picture.Grid, " m\n", " l\n", "h\n") + "f\n";
  }
  content += "Q\n";
  uLongf packedSize = compressBound(static_cast<uLong>(content.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize,
                reinterpret_cast<const Bytef*>(content.data()), static_cast<uLong>(content.size()),
                Z_DEFAULT_COMPRESSION) != Z_OK)
    throw TPictureError("cannot make the PDF file: zlib failed");
  packed.resize(packedSize);

  std::string resources;
  if (translucent)
    resources = " /Resources << /ExtGState << /L << /ca " + Number(picture.Light.A / 255.0, 3) +
                " >> /D << /ca " + Number(picture.Dark.A / 255.0, 3) + " >> >> >>";
  const std::string objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(width) + " " + Number(height) +
          "] /Contents 4 0 R" + resources + " >>",
      "<< /Length " + std::to_string(packed.size()) + " /Filter /FlateDecode >>\nstream\n" +
          packed + "\nendstream",
  };
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < 4; ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 5\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

}  // namespace liveqr
