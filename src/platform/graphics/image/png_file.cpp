#include "platform/graphics/image/png_file.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/base/exceptions.h"

namespace liveqr {

namespace {

constexpr std::uint32_t kBlackPixel = 0x000000;
constexpr std::uint32_t kWhitePixel = 0xFFFFFF;

// A pixel's three bytes (blue, green, red) as one number, 0xRRGGBB.
std::uint32_t PixelAt(const std::uint8_t* p) {
  return std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}

// The colours of a bitmap that has at most 256 of them, in the order they
// first appear, and the index of each pixel's colour, found through a small
// hash table.
class TPalette {
 public:
  TPalette() { FSlots.fill(-1); }

  // False once a 257th colour turns up.
  bool Scan(const TPixelBuffer& pixels) {
    const std::uint8_t* p = pixels.Bytes.data();
    const std::size_t count = static_cast<std::size_t>(pixels.Width) * pixels.Height;
    std::uint32_t last = 0x1000000;  // no colour
    for (std::size_t i = 0; i < count; ++i, p += 3) {
      const std::uint32_t colour = PixelAt(p);
      if (colour == last) continue;  // pictures come in runs of one colour
      last = colour;
      if (Find(colour) < 0) {
        if (FCount == FColours.size()) return false;
        Add(colour);
      }
    }
    return true;
  }

  std::size_t Count() const { return FCount; }
  std::uint32_t Colour(std::size_t index) const { return FColours[index]; }
  int Find(std::uint32_t colour) const {
    for (std::size_t slot = Hash(colour);; slot = (slot + 1) % kSlots) {
      const int index = FSlots[slot];
      if (index < 0 || FColours[static_cast<std::size_t>(index)] == colour) return index;
    }
  }
  // Black and white only, black first if at all: the indexes are the grey levels
  // of a 1-bit grey image once white comes out as 1.
  bool BlackAndWhite() const {
    return std::all_of(FColours.begin(), FColours.begin() + static_cast<std::ptrdiff_t>(FCount),
                       [](std::uint32_t c) { return c == kBlackPixel || c == kWhitePixel; });
  }

 private:
  static constexpr std::size_t kSlots = 1024;  // four times the colours: short probes

  static std::size_t Hash(std::uint32_t colour) { return (colour * 0x9E3779B1u) >> 22; }

  void Add(std::uint32_t colour) {
    std::size_t slot = Hash(colour);
    while (FSlots[slot] >= 0) slot = (slot + 1) % kSlots;
    FSlots[slot] = static_cast<std::int16_t>(FCount);
    FColours[FCount++] = colour;
  }

  std::array<std::uint32_t, 256> FColours{};
  std::array<std::int16_t, kSlots> FSlots;
  std::size_t FCount = 0;
};

// The smallest depth of 1, 2, 4 or 8 bits that indexes count colours.
int IndexBits(std::size_t count) {
  return count <= 2 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void RaiseError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

// libpng's structures, freed when it goes.
struct TPngWriter {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  ~TPngWriter() { png_destroy_write_struct(&Png, &Info); }
};

// Packs row's pixels as indexes of bits each, the leftmost in the high bits.
void PackRow(const std::uint8_t* row, std::int32_t width, int bits, const TPalette& palette,
             bool grey, std::vector<std::uint8_t>& packed) {
  std::uint32_t last = 0x1000000;
  std::uint32_t index = 0;
  const auto indexOf = [&](const std::uint8_t* pixel) {
    const std::uint32_t colour = PixelAt(pixel);
    if (colour != last) {
      last = colour;
      index = grey ? (colour == kWhitePixel) : static_cast<std::uint32_t>(palette.Find(colour));
    }
    return index;
  };
  std::uint8_t* out = packed.data();
  if (bits == 8) {
    for (std::int32_t x = 0; x < width; ++x, row += 3)
      out[x] = static_cast<std::uint8_t>(indexOf(row));
    return;
  }
  const int perByte = 8 / bits;
  std::uint32_t byte = 0;
  int filled = 0;
  for (std::int32_t x = 0; x < width; ++x, row += 3) {
    byte = byte << bits | indexOf(row);
    if (++filled == perByte) {
      *out++ = static_cast<std::uint8_t>(byte);
      byte = 0;
      filled = 0;
    }
  }
  if (filled != 0) *out = static_cast<std::uint8_t>(byte << (bits * (perByte - filled)));
}

// How the pixels are stored.
struct TLayout {
  bool Indexed;  // palette (or grey) indexes rather than RGB
  bool Grey;     // 1-bit grey: black 0, white 1
  int Bits;
};

void WriteImage(png_structp png, png_infop info, const TPixelBuffer& pixels,
                const TPalette& palette, const TLayout& layout, std::vector<std::uint8_t>& packed) {
  const auto width = static_cast<png_uint_32>(pixels.Width);
  const auto height = static_cast<png_uint_32>(pixels.Height);
  const int colourType = layout.Grey      ? PNG_COLOR_TYPE_GRAY
                         : layout.Indexed ? PNG_COLOR_TYPE_PALETTE
                                          : PNG_COLOR_TYPE_RGB;
  png_set_IHDR(png, info, width, height, layout.Bits, colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (layout.Indexed && !layout.Grey) {
    std::array<png_color, 256> entries{};
    for (std::size_t i = 0; i < palette.Count(); ++i) {
      const std::uint32_t c = palette.Colour(i);
      entries[i] = png_color{static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8),
                             static_cast<png_byte>(c)};
    }
    png_set_PLTE(png, info, entries.data(), static_cast<int>(palette.Count()));
  }
  // Indexed rows of few colours compress best unfiltered.
  if (layout.Indexed) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  if (!layout.Indexed) png_set_bgr(png);  // the bitmap's byte order
  packed.resize((static_cast<std::size_t>(width) * layout.Bits + 7) / 8);
  for (std::int32_t y = 0; y < pixels.Height; ++y) {
    const std::uint8_t* row = pixels.Row(y);
    if (!layout.Indexed) {
      png_write_row(png, row);
      continue;
    }
    // Rows of a module repeat: pack only where one differs from the last.
    if (y == 0 || !std::equal(row, row + 3 * width, pixels.Row(y - 1)))
      PackRow(row, pixels.Width, layout.Bits, palette, layout.Grey, packed);
    png_write_row(png, packed.data());
  }
  png_write_end(png, info);
}

// False when libpng fails; error then says why.
bool Write(TPngWriter& writer, const TPixelBuffer& pixels, const TPalette& palette,
           const TLayout& layout, std::vector<std::uint8_t>& packed) {
  if (setjmp(png_jmpbuf(writer.Png))) return false;
  WriteImage(writer.Png, writer.Info, pixels, palette, layout, packed);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePNG(const TBitmap& bitmap, int level) {
  const TPixelBuffer& pixels = bitmap.GetPixels();
  TPalette palette;
  TLayout layout{};
  layout.Indexed = palette.Scan(pixels);
  layout.Grey = layout.Indexed && palette.BlackAndWhite();
  layout.Bits = layout.Indexed ? IndexBits(palette.Count()) : 8;

  std::vector<std::uint8_t> bytes, packed;
  std::string error;
  TPngWriter writer;
  writer.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, RaiseError, nullptr);
  if (writer.Png != nullptr) writer.Info = png_create_info_struct(writer.Png);
  if (writer.Info == nullptr) throw Exception("Cannot encode the PNG image: out of memory");
  png_set_write_fn(writer.Png, &bytes, AppendBytes, nullptr);
  if (level >= 0) png_set_compression_level(writer.Png, level);
  if (!Write(writer, pixels, palette, layout, packed))
    throw Exception("Cannot encode the PNG image: " + (error.empty() ? "libpng failed" : error));
  return bytes;
}

}  // namespace liveqr
