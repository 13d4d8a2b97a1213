#include "export/module_raster.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/graphics/image/image_files.h"
#include "platform/graphics/pixel_buffer.h"

namespace liveqr {
namespace {

// Pixels per metre of dots per inch, rounded.
std::uint32_t PixelsPerMetre(std::int32_t dpi) {
  // An inch is 0.0254 m, so 72 dpi gives 2834.6 and is rounded to 2835.
  return static_cast<std::uint32_t>(std::lround(dpi / 0.0254));
}

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

// libpng requires that an error handler does not return. The message is copied into the caller's
// string first, then the jump lands in the setjmp branch of EncodePngPicture.
void PngError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

// Packs pixels a bit each into a row, the leftmost in the high bits; the
// bits after the last pixel stay 0.
class TBitPacker {
 public:
  explicit TBitPacker(std::uint8_t* out) : FOut(out) {}

  // The low count bits of value (count at most 32), the highest first.
  void Bits(std::uint32_t value, std::uint32_t count) {
    FBits = FBits << count | value;
    FCount += count;
    while (FCount >= 8) {
      FCount -= 8;
      *FOut++ = static_cast<std::uint8_t>(FBits >> FCount);
    }
  }

  // count equal bits, whole bytes at a time once the begun byte is full.
  void Run(bool set, std::size_t count) {
    const auto ones = [](std::size_t n) { return (std::uint32_t{1} << n) - 1; };
    const std::size_t head = std::min<std::size_t>(count, (8 - FCount) % 8);
    if (head != 0) Bits(set ? ones(head) : 0, static_cast<std::uint32_t>(head));
    count -= head;
    std::memset(FOut, set ? 0xFF : 0, count / 8);
    FOut += count / 8;
    if (count % 8 != 0) Bits(set ? ones(count % 8) : 0, static_cast<std::uint32_t>(count % 8));
  }

  void Finish() {
    if (FCount != 0) *FOut++ = static_cast<std::uint8_t>(FBits << (8 - FCount));
  }

 private:
  std::uint8_t* FOut;
  std::uint64_t FBits = 0;  // the low FCount bits are still to be stored
  std::uint32_t FCount = 0;
};

// Calls run(dark, pixels) for each run of one tone along the pixel rows of
// module row y, -1 for a row of the margin, left to right.
template <typename TRun>
void ToneRuns(const TModulePicture& picture, std::int32_t y, TRun run) {
  const std::int32_t columns = picture.Grid.Width;
  const std::size_t module = static_cast<std::size_t>(picture.ModulePixels);
  const std::size_t drawn = module * static_cast<std::size_t>(y < 0 ? 0 : columns);
  run(false, static_cast<std::size_t>(y < 0 ? picture.Width : picture.OffsetX));
  if (y < 0) return;
  const std::uint8_t* modules =
      picture.Grid.Dark.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(columns);
  for (std::int32_t m = 0; m < columns;) {
    const std::uint8_t tone = modules[m];
    std::int32_t end = m + 1;
    while (end < columns && modules[end] == tone) ++end;
    run(tone != 0, module * static_cast<std::size_t>(end - m));
    m = end;
  }
  run(false, static_cast<std::size_t>(picture.Width - picture.OffsetX) - drawn);
}

// The picture's pixel rows in PNG's layout, each made once for its module
// row (or the margin) and handed out again for the module's other rows.
class TPngRows {
 public:
  TPngRows(const TModulePicture& picture, bool alpha32, bool darkBit)
      : FPicture(picture), FAlpha32(alpha32), FDarkBit(darkBit) {
    const std::size_t width = static_cast<std::size_t>(picture.Width);
    const std::size_t bytes = alpha32 ? width * 4 : (width + 7) / 8;
    FMargin.resize(bytes);
    FModules.resize(bytes);
    Make(-1, FMargin.data());
  }

  const std::uint8_t* Row(std::int32_t y) {
    const std::int32_t gy = y - FPicture.OffsetY;
    if (gy < 0 || gy / FPicture.ModulePixels >= FPicture.Grid.Height) return FMargin.data();
    const std::int32_t moduleRow = gy / FPicture.ModulePixels;
    if (moduleRow != FMade) {
      Make(moduleRow, FModules.data());
      FMade = moduleRow;
    }
    return FModules.data();
  }

 private:
  void Make(std::int32_t moduleRow, std::uint8_t* row) const {
    if (FAlpha32) {
      const auto pixel = [](const TRgba& c) {
        return std::array<std::uint8_t, 4>{c.R, c.G, c.B, c.A};
      };
      const std::array<std::uint8_t, 4> dark = pixel(FPicture.Dark), light = pixel(FPicture.Light);
      ToneRuns(FPicture, moduleRow, [&](bool isDark, std::size_t count) {
        const std::array<std::uint8_t, 4>& c = isDark ? dark : light;
        for (std::size_t i = 0; i < count; ++i, row += 4) std::memcpy(row, c.data(), 4);
      });
      return;
    }
    // A module row a module at a time, each module's bits chosen without a
    // branch (the tones of a symbol follow no pattern a branch could learn).
    const bool lightBit = !FDarkBit;
    const std::uint32_t module = static_cast<std::uint32_t>(FPicture.ModulePixels);
    TBitPacker packer(row);
    if (moduleRow < 0 || module > 24) {
      ToneRuns(FPicture, moduleRow,
               [&](bool isDark, std::size_t count) { packer.Run(isDark == FDarkBit, count); });
    } else {
      const std::uint32_t ones = (std::uint32_t{1} << module) - 1;
      const std::uint32_t light = lightBit ? ones : 0, flip = ones;
      const std::int32_t columns = FPicture.Grid.Width;
      const std::uint8_t* modules =
          FPicture.Grid.Dark.data() +
          static_cast<std::size_t>(moduleRow) * static_cast<std::size_t>(columns);
      packer.Run(lightBit, static_cast<std::size_t>(FPicture.OffsetX));
      for (std::int32_t m = 0; m < columns; ++m)
        packer.Bits(light ^ (flip & (std::uint32_t{0} - (modules[m] != 0))), module);
      packer.Run(lightBit, static_cast<std::size_t>(FPicture.Width - FPicture.OffsetX) -
                               std::size_t{module} * static_cast<std::size_t>(columns));
    }
    packer.Finish();
  }

  const TModulePicture& FPicture;
  bool FAlpha32;
  bool FDarkBit;  // the bit of a dark pixel
  std::vector<std::uint8_t> FMargin;
  std::vector<std::uint8_t> FModules;
  std::int32_t FMade = -1;  // the module row FModules shows
};

// The picture through libpng into out; false when libpng fails (PngError has
// set the message). libpng leaves by a long jump, so the rows live in the
// caller and nothing here has a destructor to skip (WebAssembly's exceptions
// cannot be mixed with one either).
bool WritePng(png_structp png, png_infop info, std::string* out, const TModulePicture& picture,
              bool alpha32, TPngRows& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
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
  if (picture.PngLevel >= 0) png_set_compression_level(png, picture.PngLevel);
  png_write_info(png, info);
  for (png_uint_32 y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(rows.Row(static_cast<std::int32_t>(y))));
  png_write_end(png, info);
  return true;
}

}  // namespace

std::string EncodePngPicture(const TModulePicture& picture, bool alpha32) {
  CheckPictureSides(picture, PNG_USER_WIDTH_MAX, "a PNG file", "libpng's limit");
  std::string out, error;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, PngError, nullptr);
  if (png == nullptr) throw TPictureError("cannot make the PNG file: out of memory");
  png_infop info = png_create_info_struct(png);
  // Grey 1-bit: 1 is white, so a dark pixel is 0; palette index 1 is dark.
  TPngRows rows(picture, alpha32, !(picture.Dark == kBlack && picture.Light == kWhite));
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
    // The callback holds this object's address, and this object holds a reference to the picture,
    // so both must outlive the writer's use of the rows.
    return {FPicture.Width, FPicture.Height, [this](std::int32_t y) { return Row(y); }};
  }

 private:
  // The row of modules a pixel row shows, -1 for the margin above and below.
  std::int32_t ModuleRow(std::int32_t y) const {
    // The same mapping as in DarkRow, with the sign tested before the division. Both margins
    // return -1, as they look alike.
    const std::int32_t gy = y - FPicture.OffsetY;
    if (gy < 0 || gy / FPicture.ModulePixels >= FPicture.Grid.Height) return -1;
    return gy / FPicture.ModulePixels;
  }

  const std::uint8_t* Row(std::int32_t y) {
    const std::int32_t moduleRow = ModuleRow(y);
    if (moduleRow == FPainted) return FRow.data();
    std::uint8_t* pixel = FRow.data();
    ToneRuns(FPicture, moduleRow, [&](bool isDark, std::size_t count) {
      const TRgba& c = isDark ? FPicture.Dark : FPicture.Light;
      for (std::size_t i = 0; i < count; ++i, pixel += 3) {
        pixel[0] = c.B;
        pixel[1] = c.G;
        pixel[2] = c.R;
      }
    });
    FPainted = moduleRow;
    return FRow.data();
  }

  const TModulePicture& FPicture;
  std::vector<std::uint8_t> FRow;
  // Starts at -2 because -1 already stands for the margin; otherwise a first row in the margin
  // would be taken as painted and returned without the light colour.
  std::int32_t FPainted = -2;  // the module row FRow shows
};

// Runs a piecewise writer with a sink that appends each piece in the order it arrives. The
// expected size only reserves memory, so a wrong estimate would cost reallocation but not change
// the bytes.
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
  // The file's size is a 32-bit field: headers and rows padded to four bytes.
  const std::uint64_t bytes =
      54 +
      ((std::uint64_t{static_cast<std::uint32_t>(picture.Width)} * 3 + 3) & ~std::uint64_t{3}) *
          static_cast<std::uint32_t>(picture.Height);
  if (bytes > 0xFFFFFFFFu)
    throw TPictureError("a picture of " + std::to_string(picture.Width) + " x " +
                        std::to_string(picture.Height) + " px would be a BMP file of " +
                        std::to_string(bytes) +
                        " bytes, more than its 32-bit size holds; give a smaller -s or --size");
  TPictureRows rows(picture);
  WriteBMPRows(rows.Rows(), PixelsPerMetre(picture.Dpi), sink);
}

void WriteJpegPicture(const TModulePicture& picture, const TByteSink& sink) {
  CheckPictureSides(picture, 65500, "a JPEG file", "libjpeg's limit, below its 16-bit sizes");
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

std::string EncodeXpmPicture(const TModulePicture& picture) {
  const auto colour = [](const TRgba& c) {
    if (c.A == 0) return std::string("None");
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.R, c.G, c.B);
    return std::string(hex);
  };
  std::string text =
      "/* XPM */\nstatic const char *const qrcode_xpm[] = {\n"
      "/* width height ncolors chars_per_pixel */\n\"" +
      std::to_string(picture.Width) + " " + std::to_string(picture.Height) +
      " 2 1\",\n/* colors */\n\"F c " + colour(picture.Dark) + "\",\n\"B c " +
      colour(picture.Light) + "\",\n/* pixels */\n";
  text.reserve(text.size() + static_cast<std::size_t>(picture.Height) *
                                 (static_cast<std::size_t>(picture.Width) + 4));
  for (std::int32_t y = 0; y < picture.Height; ++y) {
    text += '"';
    for (std::int32_t x = 0; x < picture.Width; ++x) text += picture.IsDarkPixel(x, y) ? 'F' : 'B';
    text += y + 1 < picture.Height ? "\",\n" : "\"};\n";
  }
  return text;
}

}  // namespace liveqr
