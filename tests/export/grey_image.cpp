/*
 * Turns BMP, JPEG and PNG files into 8-bit grey rows from the top, then has zbar read the symbols
 * in them. BMP is parsed by hand, the others go through libjpeg and libpng, and the leading bytes
 * pick the reader. Decoding copies the pixels onto a larger white page and scans it for one symbol
 * type; finding none gives an empty list, not an error.
 */
#include "export/grey_image.h"

#include <png.h>
#include <zbar.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

// libjpeg's header needs the standard I/O declarations first.
#include <jpeglib.h>

namespace liveqr {

namespace {

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Runs from the highest address down, so bytes 2C 01 give 0x01 << 8 | 0x2C = 300. At most 4 bytes
// fit the result.
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | b.at(at + i);
  return value;
}

// The weights add up to 1000 and the 500 rounds to nearest: white stays 255, pure red gives 76745
// / 1000 = 76.
std::uint8_t Grey(int red, int green, int blue) {
  return static_cast<std::uint8_t>((red * 299 + green * 587 + blue * 114 + 500) / 1000);
}

}  // namespace

TGreyImage ReadBMP(const std::string& path) {
  const std::vector<std::uint8_t> b = ReadBytes(path);
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') throw std::runtime_error("no BMP: " + path);
  TGreyImage image;
  image.Width = static_cast<std::int32_t>(Le(b, 18, 4));
  const auto height = static_cast<std::int32_t>(Le(b, 22, 4));
  // A negative height means rows stored from the top, which the flip below would turn upside down.
  if (Le(b, 28, 2) != 24 || height <= 0) throw std::runtime_error("not bottom-up 24-bit: " + path);
  image.Height = height;
  const std::size_t offset = Le(b, 10, 4);
  // Five pixels take 15 bytes, padded to (15 + 3) / 4 * 4 = 16.
  const std::size_t stride = (static_cast<std::size_t>(image.Width) * 3 + 3) / 4 * 4;
  image.Pixels.resize(static_cast<std::size_t>(image.Width) * height);
  for (std::int32_t y = 0; y < height; ++y) {
    // The top row is stored last: with height 3, y = 0 reads stored row 2.
    const std::size_t row = offset + static_cast<std::size_t>(height - 1 - y) * stride;
    for (std::int32_t x = 0; x < image.Width; ++x) {
      const std::size_t p = row + static_cast<std::size_t>(x) * 3;
      image.Pixels[static_cast<std::size_t>(y) * image.Width + x] =
          Grey(b.at(p + 2), b.at(p + 1), b.at(p));
    }
  }
  return image;
}

TGreyImage ReadJPEG(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) throw std::runtime_error("cannot open " + path);
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file.get());
  jpeg_read_header(&info, TRUE);
  // Set after the header is read, which fills in the default, and before decompression starts.
  // Grey output is one byte per pixel, as the buffer below assumes.
  info.out_color_space = JCS_GRAYSCALE;
  jpeg_start_decompress(&info);
  TGreyImage image;
  image.Width = static_cast<std::int32_t>(info.output_width);
  image.Height = static_cast<std::int32_t>(info.output_height);
  image.Pixels.resize(static_cast<std::size_t>(image.Width) * image.Height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row =
        image.Pixels.data() + static_cast<std::size_t>(info.output_scanline) * image.Width;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return image;
}

TGreyImage ReadPNG(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    throw std::runtime_error("cannot read PNG " + path + ": " + png.message);
  }
  // Must precede PNG_IMAGE_SIZE, which sizes the buffer by the format.
  png.format = PNG_FORMAT_GRAY;
  TGreyImage image;
  image.Width = static_cast<std::int32_t>(png.width);
  image.Height = static_cast<std::int32_t>(png.height);
  image.Pixels.resize(PNG_IMAGE_SIZE(png));
  // Transparent areas of a rendered page are white paper.
  png_color white{255, 255, 255};
  // A format without alpha makes libpng blend onto the given colour; stride 0 packs the rows
  // without gaps, as At() needs.
  if (!png_image_finish_read(&png, &white, image.Pixels.data(), 0, nullptr)) {
    throw std::runtime_error("cannot read PNG " + path + ": " + png.message);
  }
  return image;
}

TGreyImage ReadImage(const std::string& path) {
  const std::vector<std::uint8_t> head = ReadBytes(path);
  if (head.size() >= 2 && head[0] == 'B' && head[1] == 'M') return ReadBMP(path);
  if (head.size() >= 2 && head[0] == 0xFF && head[1] == 0xD8) return ReadJPEG(path);
  // Everything else, an empty file included, is left for libpng to accept or reject.
  return ReadPNG(path);
}

namespace {

std::vector<std::string> Decode(const TGreyImage& image, std::int32_t margin,
                                zbar::zbar_symbol_type_t type) {
  const std::int32_t width = image.Width + 2 * margin;
  const std::int32_t height = image.Height + 2 * margin;
  // What the copy leaves uncovered stays white: 231 pixels with margin 40 make a page 311 wide,
  // and pixel (0, 0) lands at (40, 40).
  std::vector<std::uint8_t> page(static_cast<std::size_t>(width) * height, 255);
  for (std::int32_t y = 0; y < image.Height; ++y) {
    for (std::int32_t x = 0; x < image.Width; ++x) {
      page[static_cast<std::size_t>(y + margin) * width + x + margin] = image.At(x, y);
    }
  }
  zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
  // All types off first, then the wanted one on; the reverse order would leave none enabled.
  zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  zbar::zbar_image_scanner_set_config(scanner, type, zbar::ZBAR_CFG_ENABLE, 1);
  zbar::zbar_image_t* zimage = zbar::zbar_image_create();
  zbar::zbar_image_set_format(zimage, zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(zimage, static_cast<unsigned>(width), static_cast<unsigned>(height));
  // Without a cleanup handler zbar only borrows the buffer, so page must outlive the scan.
  zbar::zbar_image_set_data(zimage, page.data(), page.size(), nullptr);
  zbar::zbar_scan_image(scanner, zimage);
  std::vector<std::string> texts;
  for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(zimage); symbol != nullptr;
       symbol = zbar::zbar_symbol_next(symbol)) {
    // The symbols belong to zimage, so their texts are copied before it is destroyed; the explicit
    // length keeps embedded NUL bytes.
    texts.emplace_back(zbar::zbar_symbol_get_data(symbol),
                       zbar::zbar_symbol_get_data_length(symbol));
  }
  zbar::zbar_image_destroy(zimage);
  zbar::zbar_image_scanner_destroy(scanner);
  return texts;
}

}  // namespace

std::vector<std::string> DecodeQR(const TGreyImage& image, std::int32_t margin) {
  return Decode(image, margin, zbar::ZBAR_QRCODE);
}

std::vector<std::string> DecodeEan13(const TGreyImage& image, std::int32_t margin) {
  return Decode(image, margin, zbar::ZBAR_EAN13);
}

}  // namespace liveqr
