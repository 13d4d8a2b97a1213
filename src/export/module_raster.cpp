#include "export/module_raster.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/graphics/image/image_files.h"
#include "platform/graphics/pixel_buffer.h"

namespace liveqr {
namespace {

// Pixels per metre of dots per inch, rounded.
std::uint32_t PixelsPerMetre(std::int32_t dpi) {
  return static_cast<std::uint32_t>(std::lround(dpi / 0.0254));
}

// The picture's pixel row y, one entry per pixel: 1 dark, 0 light.
void DarkRow(const TModulePicture& picture, std::int32_t y, std::vector<std::uint8_t>& row) {
  row.assign(static_cast<std::size_t>(picture.Width), 0);
  const std::int32_t gy = y - picture.OffsetY;
  if (gy < 0 || gy / picture.ModulePixels >= picture.Grid.Height) return;
  const std::uint8_t* modules =
      picture.Grid.Dark.data() +
      static_cast<std::size_t>(gy / picture.ModulePixels) * picture.Grid.Width;
  for (std::int32_t m = 0; m < picture.Grid.Width; ++m) {
    if (!modules[m]) continue;
    std::memset(row.data() + picture.OffsetX + m * picture.ModulePixels, 1,
                static_cast<std::size_t>(picture.ModulePixels));
  }
}

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

void PngError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

// The rows of pixels a PNG is written from, kept by the caller of WritePng.
struct TPngRows {
  std::vector<std::uint8_t> Dark, Packed, Previous;
};

// The picture through libpng into out; false when libpng fails (PngError has
// set the message). libpng leaves by a long jump, so the rows live in the
// caller and nothing here has a destructor to skip.
bool WritePng(png_structp png, png_infop info, std::string* out, const TModulePicture& picture,
              bool alpha32, TPngRows& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  std::vector<std::uint8_t>& dark = rows.Dark;
  std::vector<std::uint8_t>& packed = rows.Packed;
  std::vector<std::uint8_t>& previous = rows.Previous;
  png_set_write_fn(png, out, PngWrite, nullptr);
  const TRgba& d = picture.Dark;
  const TRgba& l = picture.Light;
  const bool blackOnWhite = d == kBlack && l == kWhite;
  const auto width = static_cast<png_uint_32>(picture.Width);
  const auto height = static_cast<png_uint_32>(picture.Height);
  if (alpha32) {
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  } else if (blackOnWhite) {
    png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  } else {
    png_set_IHDR(png, info, width, height, 1, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[2] = {{l.R, l.G, l.B}, {d.R, d.G, d.B}};
    png_set_PLTE(png, info, palette, 2);
    if (l.A != 255 || d.A != 255) {
      png_byte alpha[2] = {l.A, d.A};
      png_set_tRNS(png, info, alpha, 2, nullptr);
    }
  }
  const std::uint32_t ppm = PixelsPerMetre(picture.Dpi);
  png_set_pHYs(png, info, ppm, ppm, PNG_RESOLUTION_METER);
  // Rows of few colours compress best unfiltered.
  if (!alpha32) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  const std::size_t bytesPerRow = alpha32 ? width * 4 : (width + 7) / 8;
  packed.resize(bytesPerRow);
  for (png_uint_32 y = 0; y < height; ++y) {
    DarkRow(picture, static_cast<std::int32_t>(y), dark);
    // Rows of a module repeat: pack only the first of each.
    if (dark != previous) {
      if (alpha32) {
        for (png_uint_32 x = 0; x < width; ++x) {
          const TRgba& c = dark[x] ? d : l;
          std::uint8_t* p = &packed[x * 4];
          p[0] = c.R;
          p[1] = c.G;
          p[2] = c.B;
          p[3] = c.A;
        }
      } else {
        std::fill(packed.begin(), packed.end(), 0);
        // Grey 1-bit: 1 is white, so a dark pixel is 0; palette index 1 is dark.
        for (png_uint_32 x = 0; x < width; ++x)
          if ((dark[x] != 0) != blackOnWhite)
            packed[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
      previous = dark;
    }
    png_write_row(png, packed.data());
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

std::string EncodePngPicture(const TModulePicture& picture, bool alpha32) {
  std::string out, error;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, PngError, nullptr);
  if (png == nullptr) throw TPictureError("cannot make the PNG file: out of memory");
  png_infop info = png_create_info_struct(png);
  TPngRows rows;
  const bool written = info != nullptr && WritePng(png, info, &out, picture, alpha32, rows);
  png_destroy_write_struct(&png, &info);
  if (!written)
    throw TPictureError("cannot make the PNG file: " + (error.empty() ? "libpng failed" : error));
  return out;
}

namespace {

// The picture's pixel rows for the platform's writers, made one at a time
// from the module grid: a row is painted again only where a new row of
// modules begins.
class TPictureRows {
 public:
  explicit TPictureRows(const TModulePicture& picture)
      : FPicture(picture), FRow(static_cast<std::size_t>(picture.Width) * 3) {}

  TPixelRows Rows() {
    return {FPicture.Width, FPicture.Height, [this](std::int32_t y) { return Row(y); }};
  }

 private:
  // The row of modules a pixel row shows, -1 for the margin above and below.
  std::int32_t ModuleRow(std::int32_t y) const {
    const std::int32_t gy = y - FPicture.OffsetY;
    if (gy < 0 || gy / FPicture.ModulePixels >= FPicture.Grid.Height) return -1;
    return gy / FPicture.ModulePixels;
  }

  const std::uint8_t* Row(std::int32_t y) {
    const std::int32_t moduleRow = ModuleRow(y);
    if (moduleRow == FPainted) return FRow.data();
    DarkRow(FPicture, y, FDark);
    for (std::size_t x = 0; x < FDark.size(); ++x) {
      const TRgba& c = FDark[x] ? FPicture.Dark : FPicture.Light;
      FRow[3 * x] = c.B;
      FRow[3 * x + 1] = c.G;
      FRow[3 * x + 2] = c.R;
    }
    FPainted = moduleRow;
    return FRow.data();
  }

  const TModulePicture& FPicture;
  std::vector<std::uint8_t> FRow;
  std::vector<std::uint8_t> FDark;
  std::int32_t FPainted = -2;  // the module row FRow shows
};

std::string Collected(void (*writer)(const TModulePicture&, const TByteSink&),
                      const TModulePicture& picture, std::size_t expected = 0) {
  std::string bytes;
  bytes.reserve(expected);
  writer(picture, [&](const std::uint8_t* data, std::size_t size) {
    bytes.append(reinterpret_cast<const char*>(data), size);
  });
  return bytes;
}

}  // namespace

void WriteBmpPicture(const TModulePicture& picture, const TByteSink& sink) {
  TPictureRows rows(picture);
  WriteBMPRows(rows.Rows(), PixelsPerMetre(picture.Dpi), sink);
}

void WriteJpegPicture(const TModulePicture& picture, const TByteSink& sink) {
  TPictureRows rows(picture);
  WriteJPEGRows(rows.Rows(), static_cast<std::uint16_t>(std::clamp(picture.Dpi, 1, 65535)), sink);
}

std::string EncodeBmpPicture(const TModulePicture& picture) {
  // The headers and the rows, each padded to four bytes.
  const std::size_t stride = (static_cast<std::size_t>(picture.Width) * 3 + 3) & ~std::size_t{3};
  return Collected(WriteBmpPicture, picture,
                   54 + stride * static_cast<std::size_t>(picture.Height));
}

std::string EncodeJpegPicture(const TModulePicture& picture) {
  return Collected(WriteJpegPicture, picture);
}

}  // namespace liveqr
