// Random symbols of every size, drawn with a quiet zone and read back by zbar
// to exactly the bytes encoded. zbar does not read Micro QR.
#include <gtest/gtest.h>
#include <zbar.h>

#include "oracle_cases.h"

namespace liveqr {
namespace {

using namespace zbar;  // the C API, in a namespace when included from C++

using testing_util::Describe;
using testing_util::SymbolCase;

// The matrix as an 8-bit grey image, scale pixels per module, inside a quiet
// zone of four modules.
std::vector<std::uint8_t> Render(const TMatrix& m, std::int32_t scale, std::int32_t& side) {
  const std::int32_t quiet = 4;
  side = (m.Width + 2 * quiet) * scale;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side, 255);
  for (std::int32_t y = 0; y < m.Height; ++y)
    for (std::int32_t x = 0; x < m.Width; ++x) {
      if (!m.IsDark(x, y)) continue;
      for (std::int32_t dy = 0; dy < scale; ++dy)
        for (std::int32_t dx = 0; dx < scale; ++dx)
          pixels[((y + quiet) * scale + dy) * side + (x + quiet) * scale + dx] = 0;
    }
  return pixels;
}

// Every QR Code zbar finds in the image, as raw bytes.
std::vector<std::string> Decode(std::vector<std::uint8_t>& pixels, std::int32_t side) {
  zbar_image_scanner_t* scanner = zbar_image_scanner_create();
  zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
  zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
  zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
  zbar_image_t* image = zbar_image_create();
  zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(image, static_cast<unsigned>(side), static_cast<unsigned>(side));
  zbar_image_set_data(image, pixels.data(), pixels.size(), nullptr);
  std::vector<std::string> found;
  if (zbar_scan_image(scanner, image) > 0) {
    for (const zbar_symbol_t* s = zbar_image_first_symbol(image); s != nullptr;
         s = zbar_symbol_next(s))
      found.emplace_back(zbar_symbol_get_data(s), zbar_symbol_get_data_length(s));
  }
  zbar_image_destroy(image);
  zbar_image_scanner_destroy(scanner);
  return found;
}

// 100 random requests for versions first to last, each at a random level,
// mask (automatic included) and mode; a third of them let the encoder find the
// smallest version.
void ReadBack(std::int32_t first, std::int32_t last, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::int32_t failures = 0;
  for (std::int32_t round = 0; round < 100 && failures < 5; ++round) {
    SymbolCase c;
    c.version = first + round % (last - first + 1);
    c.level = static_cast<TQrEccLevel>(rng() % 4);
    c.mask = static_cast<std::int32_t>(rng() % 9) - 1;
    c.mode = static_cast<TQrMode>(1 + rng() % 3);
    testing_util::FillText(c, rng);
    if (rng() % 3 == 0) c.version = 0;
    TBarcodeComponent component;
    testing_util::EncodeCase(c, component);
    std::int32_t side = 0;
    std::vector<std::uint8_t> pixels =
        Render(component.GetMatrix(), 2 + static_cast<std::int32_t>(rng() % 2), side);
    const std::vector<std::string> found = Decode(pixels, side);
    if (found.size() == 1 && found[0] == c.text) continue;
    ADD_FAILURE() << Describe(c) << ": zbar read " << found.size() << " symbols"
                  << (found.empty() ? "" : ", the first " + testing_util::Hex(found[0]));
    ++failures;
  }
}

TEST(Zbar, ReadsBackVersions1To10) {
  ReadBack(1, 10, 601);
}
TEST(Zbar, ReadsBackVersions11To20) {
  ReadBack(11, 20, 602);
}
TEST(Zbar, ReadsBackVersions21To30) {
  ReadBack(21, 30, 603);
}
TEST(Zbar, ReadsBackVersions31To40) {
  ReadBack(31, 40, 604);
}

}  // namespace
}  // namespace liveqr
