#include "platform/graphics/metafile/placeable_header.h"

#include <gtest/gtest.h>

#include "platform/base/exceptions.h"
#include "platform/metafile/metafile_test_support.h"

namespace liveqr {
namespace {

using test::TBytes;
using test::U16At;
using test::U32At;

// Frames in hundredths of a millimetre of pictures this many pixels wide and
// tall on the 96-dpi screen, the box they give and the checksum, worked out
// by hand: the key's two words XOR to 0x5711, the units per inch add 0x60.
struct Row {
  const char* label;
  std::int32_t frameWidth, frameHeight;
  std::uint16_t right, bottom, checksum;
};
const Row kRows[] = {
    {"128 x 128 px", 3387, 3387, 128, 128, 0x5771},
    {"300 x 200 px", 7938, 5292, 300, 200, 0x5695},
    {"1 x 1 px", 26, 26, 1, 1, 0x5771},
    {"0 x 0 px", 0, 0, 0, 0, 0x5771},
    {"5000 x 20 px", 132292, 529, 5000, 20, 0x44ED},
    {"12345 x 6789 px", 326628, 179626, 12345, 6789, 0x7DCD},
};

TEST(PlaceableHeader, FieldByField) {
  for (const Row& row : kRows) {
    const auto header = PlaceableHeader(row.frameWidth, row.frameHeight);
    const TBytes b(header.begin(), header.end());
    ASSERT_EQ(b.size(), 22u);
    EXPECT_EQ(U32At(b, 0), 0x9AC6CDD7u) << row.label << ": key";
    EXPECT_EQ(U16At(b, 4), 0) << row.label << ": handle";
    EXPECT_EQ(U16At(b, 6), 0) << row.label << ": left";
    EXPECT_EQ(U16At(b, 8), 0) << row.label << ": top";
    EXPECT_EQ(U16At(b, 10), row.right) << row.label << ": right";
    EXPECT_EQ(U16At(b, 12), row.bottom) << row.label << ": bottom";
    EXPECT_EQ(U16At(b, 14), 96) << row.label << ": units per inch";
    EXPECT_EQ(U32At(b, 16), 0u) << row.label << ": reserved";
    EXPECT_EQ(U16At(b, 20), row.checksum) << row.label << ": checksum";
  }
}

TEST(PlaceableHeader, Bytes) {
  const auto header = PlaceableHeader(7938, 5292);
  const std::uint8_t expected[22] = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0,    0x2C,
                                     0x01, 0xC8, 0,    0x60, 0, 0, 0, 0, 0, 0x95, 0x56};
  EXPECT_TRUE(std::equal(header.begin(), header.end(), expected));
}

TEST(PlaceableHeader, RefusesBoxesBeyondSixteenBits) {
  EXPECT_NO_THROW(PlaceableHeader(866973, 10));  // 32767 units
  try {
    PlaceableHeader(866974, 10);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Windows metafile width of 32768 units is beyond its limit of 32767");
  }
  EXPECT_THROW(PlaceableHeader(10, -100), Exception);
}

}  // namespace
}  // namespace liveqr
