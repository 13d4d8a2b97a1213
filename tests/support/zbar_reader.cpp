/*
 * Passes a grey picture to zbar in memory and collects the data of the symbols it finds. Both
 * public functions go through Decode, which pads the picture, limits the scanner to one symbology,
 * scans and copies the texts out before the zbar objects are destroyed.
 */
#include "support/zbar_reader.h"

#include <zbar.h>

#include <memory>

namespace liveqr::test {
namespace {

using ScannerPtr =
    std::unique_ptr<zbar::zbar_image_scanner_t, decltype(&zbar::zbar_image_scanner_destroy)>;
using ImagePtr = std::unique_ptr<zbar::zbar_image_t, decltype(&zbar::zbar_image_destroy)>;

std::vector<std::string> Decode(const TGreyImage& image, std::int32_t margin,
                                zbar::zbar_symbol_type_t type, TReaderText text) {
  const std::int32_t width = image.Width + 2 * margin;
  const std::int32_t height = image.Height + 2 * margin;
  // Filling with 255 makes the margin white; a 21 by 21 picture with margin 4 becomes a 29 by 29
  // page, its first pixel at index 4 * 29 + 4 = 120.
  std::vector<std::uint8_t> page(static_cast<std::size_t>(width) * height, 255);
  for (std::int32_t y = 0; y < image.Height; ++y) {
    for (std::int32_t x = 0; x < image.Width; ++x) {
      page[static_cast<std::size_t>(y + margin) * width + x + margin] = image.At(x, y);
    }
  }
  ScannerPtr scanner(zbar::zbar_image_scanner_create(), &zbar::zbar_image_scanner_destroy);
  // ZBAR_NONE addresses all symbologies, so this must come first: after the next call it would
  // switch the wanted one off again.
  zbar::zbar_image_scanner_set_config(scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  zbar::zbar_image_scanner_set_config(scanner.get(), type, zbar::ZBAR_CFG_ENABLE, 1);
  if (text == TReaderText::RawBytes) {
    zbar::zbar_image_scanner_set_config(scanner.get(), type, zbar::ZBAR_CFG_BINARY, 1);
  }
  ImagePtr zimage(zbar::zbar_image_create(), &zbar::zbar_image_destroy);
  // Y800 is plain 8-bit grey, one byte per pixel without row padding, which matches page.
  zbar::zbar_image_set_format(zimage.get(), zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(zimage.get(), static_cast<unsigned>(width),
                            static_cast<unsigned>(height));
  // With no cleanup handler zbar does not free the pixels. page keeps ownership and, declared
  // before zimage, outlives it.
  zbar::zbar_image_set_data(zimage.get(), page.data(), page.size(), nullptr);
  std::vector<std::string> texts;
  // Zero means no symbol and a negative value an error; both give an empty list.
  if (zbar::zbar_scan_image(scanner.get(), zimage.get()) <= 0) return texts;
  for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(zimage.get());
       symbol != nullptr; symbol = zbar::zbar_symbol_next(symbol)) {
    // The explicit length keeps zero bytes in raw data from cutting the text short.
    texts.emplace_back(zbar::zbar_symbol_get_data(symbol),
                       zbar::zbar_symbol_get_data_length(symbol));
  }
  return texts;
}

}  // namespace

std::vector<std::string> DecodeQR(const TGreyImage& image, std::int32_t margin, TReaderText text) {
  return Decode(image, margin, zbar::ZBAR_QRCODE, text);
}

std::vector<std::string> DecodeEan13(const TGreyImage& image, std::int32_t margin) {
  return Decode(image, margin, zbar::ZBAR_EAN13, TReaderText::Decoded);
}

}  // namespace liveqr::test
