/*
 * Puts a logo on a plate in the middle of a symbol and makes the picture file's bytes. DecodeLogo
 * supplies the pixels and PlatePlace the plate's size; with the side and the function modules
 * these make the TLogoPlate that PaintLogo and LogoFile take. Raster files are encoded from
 * PaintLogo's pixels, while an SVG gets its own overlay and leaves them unread. Both routes carry
 * plate cells from the unturned symbol to the turned grid through PlateCells and InGrid, so the
 * angle must be the one the grid was made with.
 */
#include "export/logo/logo_picture.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

#include "export/module_vector.h"
#include "export/picture_formats.h"
#include "platform/graphics/image/image_files.h"
#include "qr/matrix.h"

namespace liveqr {
namespace {

// The nearest odd whole number to value, at least 3.
std::int32_t NearestOdd(double value) {
  auto n = static_cast<std::int32_t>(std::lround(value));
  // An even result moves to the odd neighbour on value's side: 6.3 rounds to 6 and goes up to 7,
  // 5.8 rounds to 6 and goes down to 5. An exact 6 goes up.
  if (n % 2 == 0) n += value >= n ? 1 : -1;
  return std::max(n, 3);
}

// Six lower-case digits without the "#", alpha left out: (255, 128, 0) gives "ff8000".
std::string Hex(const TRgba& c) {
  char text[8];
  std::snprintf(text, sizeof text, "%02x%02x%02x", c.R, c.G, c.B);
  return text;
}

std::string Base64(const std::string& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  // Three bytes make four digits of 6 bits. In a short last group the absent bytes count as zero
  // bits and "=" fills their places: "Ma" gives "TWE=".
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // The cast to unsigned keeps a byte above 0x7F from spreading its sign over the bits of the
    // whole group.
    std::uint32_t v = static_cast<std::uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) v |= static_cast<std::uint8_t>(bytes[i + 2]);
    text += kDigits[v >> 18 & 63];
    text += kDigits[v >> 12 & 63];
    text += i + 1 < bytes.size() ? kDigits[v >> 6 & 63] : '=';
    text += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
  }
  return text;
}

// A mask of the symbol's cells (1 where set) as the picture's grid lays the
// symbol out: inside its margin, turned as it is turned.
std::vector<std::uint8_t> InGrid(const std::vector<std::uint8_t>& cells, std::int32_t side,
                                 std::int32_t margin, std::int32_t angle) {
  // The cells pose as dark modules of a matrix, so MakeModuleGrid turns and shifts them by the
  // same rules as the symbol, and the mask shares its indices with the picture's grid.
  TMatrix matrix;
  matrix.SetSize(side, side);
  for (std::int32_t y = 0; y < side; ++y)
    for (std::int32_t x = 0; x < side; ++x)
      if (cells[static_cast<std::size_t>(y) * side + x]) matrix.SetCell(x, y, '1');
  return MakeModuleGrid(matrix, margin, angle).Dark;
}

// The plate's cells of the symbol (unturned): under it and not a function
// module (hidden), under it and a function module (drawn over the logo).
void PlateCells(const TLogoPlate& plan, std::vector<std::uint8_t>& hidden,
                std::vector<std::uint8_t>& function) {
  const std::int32_t side = plan.Side;
  hidden.assign(static_cast<std::size_t>(side) * side, 0);
  function = hidden;
  // An odd plate in an odd side leaves an even remainder, so the halves are exact: a plate 7 wide
  // in 25 modules starts at 9 and leaves 9 on the other side.
  const std::int32_t left = (side - plan.PlateWidth) / 2, top = (side - plan.PlateHeight) / 2;
  for (std::int32_t y = top; y < top + plan.PlateHeight; ++y)
    for (std::int32_t x = left; x < left + plan.PlateWidth; ++x) {
      // Function is read by this same index, so it must hold Side x Side entries, row after row
      // from the top.
      const std::size_t i = static_cast<std::size_t>(y) * side + x;
      (plan.Function[i] ? function : hidden)[i] = 1;
    }
}

// The logo's colour at (u, v), 0 to 1 across it, bilinear, as straight RGBA.
std::array<double, 4> Sample(const TLogoImage& logo, double u, double v) {
  // Pixel centres lie at half steps, hence the 0.5: in a logo 4 wide, u = 0.5 gives 1.5, an equal
  // mix of pixels 1 and 2. The clamp repeats the edge pixel beyond the outermost centres.
  const double x = std::clamp(u * logo.Width - 0.5, 0.0, logo.Width - 1.0);
  const double y = std::clamp(v * logo.Height - 0.5, 0.0, logo.Height - 1.0);
  const auto x0 = static_cast<std::int32_t>(x), y0 = static_cast<std::int32_t>(y);
  // In the last column or row the neighbour is the pixel itself, which keeps the read inside the
  // image.
  const std::int32_t x1 = std::min(x0 + 1, logo.Width - 1), y1 = std::min(y0 + 1, logo.Height - 1);
  const double fx = x - x0, fy = y - y0;
  std::array<double, 4> out{};
  const auto at = [&](std::int32_t px, std::int32_t py, int c) {
    return double(logo.Rgba[(static_cast<std::size_t>(py) * logo.Width + px) * 4 + c]);
  };
  for (int c = 0; c < 4; ++c)
    out[c] = (at(x0, y0, c) * (1 - fx) + at(x1, y0, c) * fx) * (1 - fy) +
             (at(x0, y1, c) * (1 - fx) + at(x1, y1, c) * fx) * fy;
  return out;
}

// libpng calls this with successive pieces of the file; the pointer is the string EncodeRgbPng
// registered.
void PngWrite(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

// libpng requires that an error handler does not return. The jump lands at the setjmp in
// WriteRgbRows, which then returns false.
[[noreturn]] void PngFailed(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

// Writes the rows of pixels (blue, green, red) as 8-bit RGB through png,
// one row at a time through row; false when libpng fails. Nothing here has a
// destructor for the jump back to skip.
bool WriteRgbRows(png_structp png, png_infop info, const TModulePicture& picture,
                  const std::uint8_t* bgr, std::uint8_t* row) {
  // Must come before the libpng calls below, whose errors jump back here with a value other than
  // 0.
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  // A negative level keeps libpng's default compression.
  if (picture.PngLevel >= 0) png_set_compression_level(png, picture.PngLevel);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width),
               static_cast<png_uint_32>(picture.Height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // pHYs counts pixels per metre and an inch is 0.0254 m, so 300 dpi becomes 11811.
  const auto perMetre = static_cast<png_uint_32>(std::lround(picture.Dpi / 0.0254));
  png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  const std::size_t stride = static_cast<std::size_t>(picture.Width) * 3;
  for (std::int32_t y = 0; y < picture.Height; ++y) {
    const std::uint8_t* from = bgr + stride * static_cast<std::size_t>(y);
    for (std::size_t x = 0; x < stride; x += 3) {
      row[x] = from[x + 2];
      row[x + 1] = from[x + 1];
      row[x + 2] = from[x];
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  return true;
}

// An 8-bit RGB PNG of the pixels with the picture's resolution (pHYs).
std::string EncodeRgbPng(const TModulePicture& picture, const std::vector<std::uint8_t>& bgr) {
  // The output and the row buffer belong to this function, not to WriteRgbRows, so a jump there
  // leaves them to be freed here in the normal way.
  std::string out;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.Width) * 3);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFailed, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool written = false;
  if (info != nullptr) {
    png_set_write_fn(png, &out, PngWrite, nullptr);
    written = WriteRgbRows(png, info, picture, bgr.data(), row.data());
  }
  // Runs before the throw, so success and failure both release libpng's structures; it accepts
  // null pointers from a failed creation.
  png_destroy_write_struct(&png, &info);
  if (!written) throw TPictureError("the PNG with the logo cannot be made");
  return out;
}

// Runs write with a sink that appends to a string, which turns the row writers' pieces into one
// file in memory.
std::string Collect(const std::function<void(const TByteSink&)>& write) {
  std::string out;
  write([&](const std::uint8_t* data, std::size_t size) {
    out.append(reinterpret_cast<const char*>(data), size);
  });
  return out;
}

}  // namespace

TLogoImage DecodeLogo(const std::string& bytes) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
    throw TPictureError(std::string("the logo is no PNG file libpng reads (") + png.message + ")");
  // Checked before the pixels are allocated: at the limit, 8192 x 8192 x 4 bytes already take 256
  // MiB.
  if (png.width > 8192 || png.height > 8192) {
    // A begun read holds libpng state until png_image_finish_read releases it; leaving before that
    // call means freeing it here.
    png_image_free(&png);
    throw TPictureError("the logo is more than 8192 px a side");
  }
  // Must be set before PNG_IMAGE_SIZE, which works out the buffer from it. Four bytes a pixel is
  // also the layout Sample indexes.
  png.format = PNG_FORMAT_RGBA;
  // A 16-bit file without gAMA or sRGB is sRGB, as the programs that make
  // them mean it, not the linear light libpng would take it for.
  png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  TLogoImage logo;
  logo.Width = static_cast<std::int32_t>(png.width);
  logo.Height = static_cast<std::int32_t>(png.height);
  logo.Rgba.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, logo.Rgba.data(), 0, nullptr))
    throw TPictureError(std::string("the logo cannot be read (") + png.message + ")");
  logo.FileBytes = bytes;
  return logo;
}

void PlatePlace(std::int32_t side, std::int32_t percent, const TLogoImage& logo,
                std::int32_t& width, std::int32_t& height) {
  // Solves width x height = area with width / height = aspect, then rounds both to odd. For side
  // 25, 10 percent and a 200 x 100 logo the area is 62.5 and the aspect 2: 11.18 becomes 11 and
  // 5.59 becomes 5.
  const double area = percent / 100.0 * side * side;
  const double aspect = logo.Height > 0 ? double(logo.Width) / logo.Height : 1.0;
  width = std::min(NearestOdd(std::sqrt(area * aspect)), side);
  height = std::min(NearestOdd(std::sqrt(area / aspect)), side);
}

TLogoPicture PaintLogo(const TModulePicture& picture, std::int32_t angle, const TLogoPlate& plan,
                       const TLogoImage& logo) {
  // The layers go on from back to front: the symbol, the plate, the logo, then the function
  // modules. Each overwrites what lies beneath, so the order decides what stays visible.
  std::vector<std::uint8_t> hiddenCells, functionCells;
  PlateCells(plan, hiddenCells, functionCells);
  const TModuleGrid& grid = picture.Grid;
  // Taken from the grid's width, so a band of corner marks counts as margin: a 25-module symbol in
  // a grid of 35 gives 5, for a margin of 4 and a band of 1.
  const std::int32_t margin = (grid.Width - plan.Side) / 2;
  TLogoPicture painted;
  painted.Hidden = InGrid(hiddenCells, plan.Side, margin, angle);
  const std::vector<std::uint8_t> drawnOver = InGrid(functionCells, plan.Side, margin, angle);
  const std::int32_t m = picture.ModulePixels;
  const std::size_t stride = static_cast<std::size_t>(picture.Width) * 3;
  painted.Bgr.resize(stride * static_cast<std::size_t>(picture.Height));
  const auto put = [&](std::int32_t x, std::int32_t y, const TRgba& c) {
    std::uint8_t* p = painted.Bgr.data() + stride * static_cast<std::size_t>(y) + 3 * x;
    p[0] = c.B;
    p[1] = c.G;
    p[2] = c.R;
  };
  for (std::int32_t y = 0; y < picture.Height; ++y)
    for (std::int32_t x = 0; x < picture.Width; ++x)
      put(x, y, picture.IsDarkPixel(x, y) ? picture.Dark : picture.Light);
  // The plate: the bounds of its cells in the grid, turned with the symbol.
  std::int32_t left = grid.Width, top = grid.Height, right = 0, bottom = 0;
  // The bounds start inside out, so the first plate cell sets them; right and bottom are
  // exclusive. Measured in the turned grid, an 11 x 5 plate comes out as 5 x 11 after a quarter
  // turn.
  for (std::int32_t gy = 0; gy < grid.Height; ++gy)
    for (std::int32_t gx = 0; gx < grid.Width; ++gx) {
      const std::size_t i = static_cast<std::size_t>(gy) * grid.Width + gx;
      if (!painted.Hidden[i] && !drawnOver[i]) continue;
      left = std::min(left, gx);
      top = std::min(top, gy);
      right = std::max(right, gx + 1);
      bottom = std::max(bottom, gy + 1);
    }
  const TRgba light{picture.Light.R, picture.Light.G, picture.Light.B, 255};
  const std::int32_t px0 = picture.OffsetX + left * m, py0 = picture.OffsetY + top * m;
  const std::int32_t px1 = picture.OffsetX + right * m, py1 = picture.OffsetY + bottom * m;
  for (std::int32_t y = py0; y < py1; ++y)
    for (std::int32_t x = px0; x < px1; ++x) put(x, y, light);
  // The logo inside a module of margin, as large as its aspect lets it be.
  const double boxW = (right - left - 2) * double(m), boxH = (bottom - top - 2) * double(m);
  // The smaller scale makes the logo fit both ways. An 11 x 5 plate of 10 px modules leaves a 90 x
  // 30 box; a 200 x 100 logo takes 0.3, becomes 60 x 30 and gets 15 px more on its left and right.
  // The logo itself stays upright at whatever angle.
  const double scale = std::min(boxW / logo.Width, boxH / logo.Height);
  const double w = logo.Width * scale, h = logo.Height * scale;
  const double lx = px0 + m + (boxW - w) / 2, ly = py0 + m + (boxH - h) / 2;
  // Rounding outwards takes in the pixels the logo covers in part; Sample clamps positions just
  // beyond its edge.
  for (auto y = static_cast<std::int32_t>(ly); y < static_cast<std::int32_t>(std::ceil(ly + h));
       ++y)
    for (auto x = static_cast<std::int32_t>(lx); x < static_cast<std::int32_t>(std::ceil(lx + w));
         ++x) {
      // The 0.5 samples at the pixel's centre, as a fraction of the logo's drawn size.
      const std::array<double, 4> c = Sample(logo, (x + 0.5 - lx) / w, (y + 0.5 - ly) / h);
      const double a = std::clamp(c[3] / 255.0, 0.0, 1.0);
      // Blends with the plate's light colour, which is what lies under the logo here: black at
      // alpha 128 over white gives 127.
      const auto mix = [&](double v, std::uint8_t under) {
        return static_cast<std::uint8_t>(
            std::lround(std::clamp(v * a + under * (1 - a), 0.0, 255.0)));
      };
      put(x, y, TRgba{mix(c[0], light.R), mix(c[1], light.G), mix(c[2], light.B), 255});
    }
  // The function modules under the plate, over the logo.
  for (std::int32_t gy = top; gy < bottom; ++gy)
    for (std::int32_t gx = left; gx < right; ++gx) {
      if (!drawnOver[static_cast<std::size_t>(gy) * grid.Width + gx]) continue;
      // Light modules are painted as well as dark ones, since the logo would otherwise show
      // through the pattern's gaps.
      const TRgba& c = grid.IsDark(gx, gy) ? picture.Dark : light;
      for (std::int32_t y = 0; y < m; ++y)
        for (std::int32_t x = 0; x < m; ++x)
          put(picture.OffsetX + gx * m + x, picture.OffsetY + gy * m + y, c);
    }
  return painted;
}

std::string LogoFile(const TModulePicture& picture, TPictureType type, std::int32_t angle,
                     const TLogoPlate& plan, const TLogoImage& logo, const TLogoPicture& painted) {
  const std::size_t stride = static_cast<std::size_t>(picture.Width) * 3;
  // Rows are handed out straight from the painted pixels, top row first and without padding
  // between them.
  const TPixelRows rows{picture.Width, picture.Height, [&](std::int32_t y) {
                          return painted.Bgr.data() + stride * static_cast<std::size_t>(y);
                        }};
  switch (type) {
    // Both kinds give the same 24-bit file, as the painted pixels carry no alpha.
    case TPictureType::png:
    case TPictureType::png32:
      return EncodeRgbPng(picture, painted.Bgr);
    case TPictureType::bmp:
      return Collect([&](const TByteSink& sink) {
        WriteBMPRows(rows, static_cast<std::uint32_t>(std::lround(picture.Dpi / 0.0254)), sink);
      });
    case TPictureType::jpeg:
      return Collect([&](const TByteSink& sink) {
        // The density goes out as a 16-bit number, so the clamp keeps a large Dpi from wrapping
        // round.
        WriteJPEGRows(rows, static_cast<std::uint16_t>(std::clamp(picture.Dpi, 1, 65535)), sink);
      });
    case TPictureType::svg:
      break;
    default:
      throw TPictureError(
          std::string("a logo is drawn in PNG, BMP, JPEG and SVG pictures, not in ") +
          ModuleFormat(type).Name);
  }
  // SVG: the plate, the logo as the PNG it came in, and the function modules
  // under the plate, in the viewBox's module units.
  std::vector<std::uint8_t> hiddenCells, functionCells;
  PlateCells(plan, hiddenCells, functionCells);
  const TModuleGrid& grid = picture.Grid;
  const std::int32_t margin = (grid.Width - plan.Side) / 2;
  const std::vector<std::uint8_t> drawnOver = InGrid(functionCells, plan.Side, margin, angle);
  // A quarter turn swaps the plate's sides, so that the rectangle matches the turned cells of
  // drawnOver.
  const bool sideways = angle % 180 != 0;
  const std::int32_t w = sideways ? plan.PlateHeight : plan.PlateWidth;
  const std::int32_t h = sideways ? plan.PlateWidth : plan.PlateHeight;
  const std::int32_t left = (grid.Width - w) / 2, top = (grid.Height - h) / 2;
  std::string overlay = "<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) +
                        "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                        "\" fill=\"#" + Hex(picture.Light) + "\"/>\n";
  // The image box lies one module inside the plate. SVG by default keeps an image's aspect and
  // centres it in its box, which agrees with the fit PaintLogo works out.
  overlay += "<image x=\"" + std::to_string(left + 1) + "\" y=\"" + std::to_string(top + 1) +
             "\" width=\"" + std::to_string(w - 2) + "\" height=\"" + std::to_string(h - 2) +
             "\" href=\"data:image/png;base64," + Base64(logo.FileBytes) + "\"/>\n";
  std::string path;
  // Dark function modules become unit squares in a single path; the one at (12, 12) adds "M12
  // 12h1v1h-1z".
  for (std::int32_t gy = top; gy < top + h; ++gy)
    for (std::int32_t gx = left; gx < left + w; ++gx)
      if (drawnOver[static_cast<std::size_t>(gy) * grid.Width + gx] && grid.IsDark(gx, gy))
        path += "M" + std::to_string(gx) + " " + std::to_string(gy) + "h1v1h-1z";
  if (!path.empty()) overlay += "<path d=\"" + path + "\" fill=\"#" + Hex(picture.Dark) + "\"/>\n";
  std::string svg = EncodeSvgPicture(picture);
  // SVG paints in document order, so the overlay goes in just before the closing tag to lie over
  // the symbol.
  const std::size_t end = svg.rfind("</svg>");
  if (end == std::string::npos) throw TPictureError("the SVG picture has no end");
  return svg.insert(end, overlay);
}

}  // namespace liveqr
