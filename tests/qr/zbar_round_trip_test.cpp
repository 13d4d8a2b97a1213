// Random symbols of every size, drawn with a quiet zone and read back by zbar
// to exactly the bytes encoded. zbar does not read Micro QR.
#include <gtest/gtest.h>

#include "oracle_cases.h"
#include "support/grey_image.h"
#include "support/zbar_reader.h"

namespace liveqr {
namespace {

using testing_util::Describe;
using testing_util::SymbolCase;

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
    const test::TGreyImage image =
        test::SymbolImage(component.GetMatrix(), 2 + static_cast<std::int32_t>(rng() % 2));
    const std::vector<std::string> found = test::DecodeQR(image, 0, test::TReaderText::RawBytes);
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
