/*
 * Checks the BMP and JPEG encoders and the file writer at two levels. The encoders' bytes are read
 * directly, field by field, and saved files are handed to ImageMagick, whose decoded pixels are
 * compared with the bitmap that was drawn. Quadrants draws the shared test picture, and the
 * fixture supplies a temporary folder and skips its tests when the convert program cannot be run.
 * The last tests cover the writer alone: replacement, error text and a locked target.
 */
#include "platform/graphics/image/image_files.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "support/command.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace liveqr {
namespace {

// The real ImageMagick, whatever else is on the path.
constexpr const char* kConvert = "/usr/bin/convert";
constexpr const char* kIdentify = "/usr/bin/identify";

// Reads a little-endian field by starting at its highest byte and shifting down to the lowest, so
// the bytes 78, 0, 0, 0 give 78. The caller keeps at + bytes within the vector.
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

// Four colour blocks of 16 x 16, so that JPEG's 8 x 8 blocks and 2 x 2 colour
// subsampling stay inside one colour; one odd pixel for the exact formats.
TBitmap Quadrants(std::int32_t width, std::int32_t height) {
  TBitmap bitmap(width, height);
  TCanvas& canvas = bitmap.GetCanvas();
  const TColor colours[4] = {clRed, RGB(0, 0, 255), RGB(0, 160, 0), clBlack};
  for (int i = 0; i < 4; ++i) {
    canvas.GetBrush().SetColor(colours[i]);
    // i % 2 picks the column and i / 2 the row, so i = 2 fills from (0, 16) to (16, 32). Pixels
    // beyond 32 keep the new bitmap's white.
    canvas.FillRect(Rect(i % 2 * 16, i / 2 * 16, i % 2 * 16 + 16, i / 2 * 16 + 16));
  }
  return bitmap;
}

// What a program prints on its standard output.
std::string Output(const std::string& command) {
  return test::RunCommand(command).Out;
}

class ImageFilesTest : public test::TTempDirTest {
 protected:
  void SetUp() override {
    if (::access(kConvert, X_OK) != 0) GTEST_SKIP() << "ImageMagick is not installed";
  }
  // Pixels as ImageMagick reads them: red, green, blue bytes, rows from the top.
  static std::string ReadBack(const std::string& path) {
    return Output(std::string(kConvert) + " '" + path + "' -depth 8 rgb:-");
  }
};

TEST(BmpLayout, HeadersThenBottomUpRowsPaddedToFourBytes) {
  TBitmap bitmap(3, 2);
  bitmap.SetPixel(0, 0, RGB(1, 2, 3));  // top left
  bitmap.SetPixel(2, 1, RGB(7, 8, 9));  // bottom right
  const std::vector<std::uint8_t> b = EncodeBMP(bitmap);
  // Three pixels take 9 bytes and are padded to 12, so two rows give the image size 24 and, after
  // 54 header bytes, the file size 78.
  ASSERT_EQ(b.size(), 14u + 40u + 2u * 12u);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  const struct {
    const char* field;
    std::size_t at;
    int bytes;
    std::uint32_t value;
  } fields[] = {{"file size", 2, 4, 78},    {"reserved", 6, 4, 0},      {"offset", 10, 4, 54},
                {"header size", 14, 4, 40}, {"width", 18, 4, 3},        {"height", 22, 4, 2},
                {"planes", 26, 2, 1},       {"bits", 28, 2, 24},        {"compression", 30, 4, 0},
                {"image size", 34, 4, 24},  {"x density", 38, 4, 3780}, {"y density", 42, 4, 3780},
                {"colours", 46, 4, 0},      {"important", 50, 4, 0}};
  for (const auto& f : fields) EXPECT_EQ(Le(b, f.at, f.bytes), f.value) << f.field;
  // The bottom row comes first and each pixel is stored blue, green, red, so RGB(7, 8, 9) at (2,
  // 1) appears as 9, 8, 7 before the three padding bytes.
  const std::vector<std::uint8_t> rows(b.begin() + 54, b.end());
  EXPECT_EQ(rows,
            (std::vector<std::uint8_t>{255, 255, 255, 255, 255, 255, 9,   8,   7,   0, 0, 0,  //
                                       3,   2,   1,   255, 255, 255, 255, 255, 255, 0, 0, 0}));
}

TEST(ImageEncoders, JpegFailuresCarryLibjpegsMessage) {
  try {
    // One pixel over the limit in the message; ADD_FAILURE is reached only when nothing was
    // thrown.
    EncodeJPEG(TBitmap(65501, 1));
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "JPEG error: Maximum supported image dimension is 65500 pixels");
  }
}

TEST(ImageEncoders, RefuseEmptyBitmaps) {
  // One zero side is enough to be refused, and the message must give both sides.
  const TBitmap empty(0, 5);
  using TEncoder = std::vector<std::uint8_t> (*)(const TBitmap&);
  for (TEncoder encode : {TEncoder{&EncodeBMP}, TEncoder{&EncodeJPEG}}) {
    try {
      encode(empty);
      ADD_FAILURE();
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), "Invalid image size 0 x 5");
    }
  }
}

TEST_F(ImageFilesTest, BmpReadsBackInImageMagickPixelForPixel) {
  TBitmap bitmap = Quadrants(33, 32);  // odd width: rows need padding
  bitmap.SetPixel(32, 31, RGB(10, 20, 30));
  const std::string path = Path("quadrants.bmp");
  SaveBitmapToBMP(bitmap, path);
  EXPECT_EQ(Output(std::string(kIdentify) + " -format '%m %w %h %z' '" + path + "'"),
            "BMP3 33 32 8");
  const std::string rgb = ReadBack(path);
  ASSERT_EQ(rgb.size(), 33u * 32u * 3u);
  for (std::int32_t y = 0; y < 32; ++y) {
    for (std::int32_t x = 0; x < 33; ++x) {
      // The raw dump has no row padding, so a pixel's offset counts 33 pixels a row at 3 bytes
      // each.
      const std::size_t at = (static_cast<std::size_t>(y) * 33 + x) * 3;
      const TColor c =
          RGB(static_cast<std::uint8_t>(rgb[at]), static_cast<std::uint8_t>(rgb[at + 1]),
              static_cast<std::uint8_t>(rgb[at + 2]));
      ASSERT_EQ(c, bitmap.GetPixel(x, y)) << x << "," << y;
    }
  }
}

TEST_F(ImageFilesTest, JpegIsBaselineQuality100WithThreeComponents) {
  const TBitmap bitmap = Quadrants(32, 32);
  const std::string path = Path("quadrants.jpg");
  SaveBitmapToJPEG(bitmap, path);
  EXPECT_EQ(Output(std::string(kIdentify) + " -format '%m %w %h %Q %[interlace] %[channels]' '" +
                   path + "'"),
            "JPEG 32 32 100 None srgb");

  // Our own look at the markers: a baseline frame (SOF0) with three
  // components, no progressive frame, every quantisation step 1.
  const std::vector<std::uint8_t> b = test::ReadFileBytes(path);
  ASSERT_GT(b.size(), 4u);
  EXPECT_EQ(b[0], 0xFF);
  EXPECT_EQ(b[1], 0xD8);
  int frames = 0, tables = 0;
  // Each segment is FF, a marker byte and a two-byte big-endian length that counts itself but not
  // the marker, hence the step of 2 + length.
  for (std::size_t i = 2; i + 4 < b.size() && b[i] == 0xFF;) {
    const std::uint8_t marker = b[i + 1];
    const std::size_t length = (b[i + 2] << 8) | b[i + 3];
    EXPECT_NE(marker, 0xC2) << "progressive frame";
    if (marker == 0xC0) {
      ++frames;
      // Marker, length, precision, height and width take 2 + 2 + 1 + 2 + 2 = 9 bytes before the
      // component count.
      EXPECT_EQ(b[i + 9], 3) << "components";
    }
    if (marker == 0xDB) {
      // A segment may hold several tables, each one byte of precision and number followed by 64
      // steps; a length of 67 leaves room for exactly one (2 + 65).
      for (std::size_t t = i + 4; t + 65 <= i + 2 + length; t += 65) {
        ++tables;
        EXPECT_EQ(b[t] >> 4, 0) << "8-bit steps";
        for (int k = 1; k <= 64; ++k) EXPECT_EQ(b[t + k], 1);
      }
    }
    if (marker == 0xDA) break;  // entropy-coded data follows
    i += 2 + length;
  }
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(tables, 2);

  // Colour is subsampled 2 x 2 and upsampled smoothly, so pixels next to a
  // colour edge blend; the others come back within a few levels.
  const std::string rgb = ReadBack(path);
  ASSERT_EQ(rgb.size(), 32u * 32u * 3u);
  // Keeps offsets 2 to 13 of each 16-pixel block, two pixels clear of its edges.
  auto awayFromEdges = [](std::int32_t v) { return v % 16 >= 2 && v % 16 < 14; };
  for (std::int32_t y = 0; y < 32; ++y) {
    for (std::int32_t x = 0; x < 32; ++x) {
      if (!awayFromEdges(x) || !awayFromEdges(y)) continue;
      const TColor c = bitmap.GetPixel(x, y);
      const std::size_t at = (static_cast<std::size_t>(y) * 32 + x) * 3;
      const int expected[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
      for (int k = 0; k < 3; ++k) {
        ASSERT_NEAR(static_cast<std::uint8_t>(rgb[at + k]), expected[k], 6) << x << "," << y;
      }
    }
  }
}

TEST_F(ImageFilesTest, WritingReplacesAnExistingFile) {
  const std::string path = Path("replace.bin");
  // The first content is longer, so bytes left over from it would show in the comparison.
  WriteFileBytes(path, std::vector<std::uint8_t>(100, 'x'));
  WriteFileBytes(path, {'o', 'k'});
  EXPECT_EQ(test::ReadFileBytes(path), (std::vector<std::uint8_t>{'o', 'k'}));
}

TEST_F(ImageFilesTest, FailuresNameTheFullPathAndTheReasonAndLoseNothing) {
  try {
    WriteFileBytes("/nonexistent-liveqr-folder/x.bmp", {1});
    ADD_FAILURE();
  } catch (const EFCreateError& e) {
    EXPECT_STREQ(
        e.what(),
        "Cannot create file \"/nonexistent-liveqr-folder/x.bmp\". No such file or directory");
  }

  try {  // a relative name is reported with the folder it was looked up in
    WriteFileBytes("nonexistent-liveqr-folder/x.bmp", {1});
    ADD_FAILURE();
  } catch (const EFCreateError& e) {
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(std::string(e.what()),
              "Cannot create file \"" + cwd +
                  "/nonexistent-liveqr-folder/x.bmp\". No such file or directory");
  }

  // A file another process holds with exclusive access keeps its content.
  const std::string path = Path("locked.bin");
  WriteFileBytes(path, {'o', 'l', 'd'});
  FILE* holder = std::fopen(path.c_str(), "rb");
  ASSERT_NE(holder, nullptr);
  // An flock lock belongs to the open file description, so this handle conflicts with a lock taken
  // through a second open of the file even inside one process. It must stay open across the write;
  // fclose releases the lock.
  ASSERT_EQ(::flock(::fileno(holder), LOCK_EX), 0);
  EXPECT_THROW(WriteFileBytes(path, {'n', 'e', 'w'}), EFCreateError);
  std::fclose(holder);
  EXPECT_EQ(test::ReadFileBytes(path), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

}  // namespace
}  // namespace liveqr
