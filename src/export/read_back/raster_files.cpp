// The decoders of the raster files, in the builds that read pictures back:
// a build without a reader has no use for them (no_reader/symbol_reader.cpp).
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "export/read_back/picture_pixels.h"

// libjpeg's header wants FILE and size_t declared before it.
#include <jpeglib.h>
#include <png.h>

namespace liveqr {
namespace {

TGreyPixels PixelsOfPng(const std::string& bytes) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
    throw TPictureError(std::string("the PNG cannot be read back: ") + png.message);
  // Grey on a white background: transparent pixels become paper.
  png.format = PNG_FORMAT_GRAY;
  // A 16-bit file without gAMA or sRGB is sRGB, as the programs that make
  // them mean it, not the linear light libpng would take it for.
  png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  TGreyPixels image = BlankGreyPixels(png.width, png.height);
  png_color white{255, 255, 255};
  if (!png_image_finish_read(&png, &white, image.Pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    throw TPictureError(std::string("the PNG cannot be read back: ") + png.message);
  }
  return image;
}

struct TJpegFailure {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
};

[[noreturn]] void JpegFailed(j_common_ptr info) {
  std::longjmp(reinterpret_cast<TJpegFailure*>(info->err)->Jump, 1);
}

// Decodes the JPEG into grey rows, resized to its size; false when libjpeg
// fails. Nothing here has a destructor for the jump back to skip.
bool DecodeJpeg(jpeg_decompress_struct* info, TJpegFailure* failure, const std::string* bytes,
                std::vector<std::uint8_t>* rows, std::int32_t* width, std::int32_t* height) {
  info->err = jpeg_std_error(&failure->Manager);
  failure->Manager.error_exit = JpegFailed;
  if (setjmp(failure->Jump) != 0) {
    jpeg_destroy_decompress(info);
    return false;
  }
  jpeg_create_decompress(info);
  jpeg_mem_src(info, reinterpret_cast<const unsigned char*>(bytes->data()),
               static_cast<unsigned long>(bytes->size()));
  jpeg_read_header(info, TRUE);
  info->out_color_space = JCS_GRAYSCALE;
  jpeg_start_decompress(info);
  *width = static_cast<std::int32_t>(info->output_width);
  *height = static_cast<std::int32_t>(info->output_height);
  rows->resize(static_cast<std::size_t>(*width) * *height);
  while (info->output_scanline < info->output_height) {
    JSAMPROW row = rows->data() + static_cast<std::size_t>(info->output_scanline) * *width;
    jpeg_read_scanlines(info, &row, 1);
  }
  jpeg_finish_decompress(info);
  jpeg_destroy_decompress(info);
  return true;
}

TGreyPixels PixelsOfJpeg(const std::string& bytes) {
  jpeg_decompress_struct info;
  TJpegFailure failure;
  std::vector<std::uint8_t> rows;
  std::int32_t width = 0, height = 0;
  if (!DecodeJpeg(&info, &failure, &bytes, &rows, &width, &height))
    throw TPictureError("the JPEG cannot be read back");
  TGreyPixels image = BlankGreyPixels(width, height);
  image.Pixels = std::move(rows);
  return image;
}

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

TGreyPixels PixelsOfBmp(const std::string& bytes) {
  if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0 || Le32(bytes, 14) < 40 ||
      (Le32(bytes, 28) & 0xFFFF) != 24 || Le32(bytes, 30) != 0)
    throw TPictureError("the BMP cannot be read back: not a 24-bit BMP");
  const auto width = static_cast<std::int32_t>(Le32(bytes, 18));
  const auto signedHeight = static_cast<std::int32_t>(Le32(bytes, 22));
  const std::int64_t height = signedHeight < 0 ? -std::int64_t{signedHeight} : signedHeight;
  TGreyPixels image = BlankGreyPixels(width, height);
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
  const std::size_t start = Le32(bytes, 10);
  if (start + stride * static_cast<std::size_t>(height) > bytes.size())
    throw TPictureError("the BMP cannot be read back: its rows are cut short");
  for (std::int32_t y = 0; y < image.Height; ++y) {
    // Bottom-up rows unless the height is negative.
    const std::int32_t fileRow = signedHeight < 0 ? y : image.Height - 1 - y;
    const std::size_t row = start + stride * static_cast<std::size_t>(fileRow);
    for (std::int32_t x = 0; x < width; ++x) {
      const std::size_t at = row + 3 * static_cast<std::size_t>(x);
      image.Pixels[static_cast<std::size_t>(y) * width + x] = GreyOf(
          TRgba{static_cast<std::uint8_t>(bytes[at + 2]), static_cast<std::uint8_t>(bytes[at + 1]),
                static_cast<std::uint8_t>(bytes[at]), 255});
    }
  }
  return image;
}

}  // namespace

TGreyPixels PixelsOfRasterFile(TPictureType type, const std::string& bytes) {
  switch (type) {
    case TPictureType::png:
    case TPictureType::png32:
      return PixelsOfPng(bytes);
    case TPictureType::jpeg:
      return PixelsOfJpeg(bytes);
    case TPictureType::bmp:
      return PixelsOfBmp(bytes);
    default:
      throw TPictureError(std::string("a ") + ModuleFormat(type).Name +
                          " file holds no pixels to read back");
  }
}

}  // namespace liveqr
