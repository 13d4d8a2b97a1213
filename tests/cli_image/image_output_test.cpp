/*
 * Checks the command's image output from option text to finished file. The option tests pass names
 * and values through Parse, or whole command lines through ParseOptions, and compare the filled
 * options or the error. The file tests fill TImageOptions directly and draw into a temporary
 * directory, then read the result back as pixels, header bytes or decoded text.
 */
#include "cli/image_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "barcode/component.h"
#include "barcode/errors.h"
#include "barcode/qr_control_design.h"
#include "cli/options.h"
#include "support/grey_image.h"
#include "support/raised.h"
#include "support/temp_dir.h"
#include "support/zbar_reader.h"

namespace liveqr {
namespace cli {
namespace {

using namespace test;

// Long option names and their values, as the command's parser hands them on.
TImageOptions Parse(std::vector<std::string> args) {
  TImageOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!IsImageOption(args[i])) throw Exception("not an image option: " + args[i]);
    const std::string& name = args[i];
    // A flag takes no value, so i moves on only for the other options. The name is a reference
    // bound before the increment, so it still means the option. A missing last value makes at()
    // throw std::out_of_range.
    ApplyImageOption(options, name, IsImageFlag(name) ? "" : args.at(++i));
  }
  return options;
}

// The image of text, from a component as the command gives it.
void WriteText(const std::string& text, const TImageOptions& options) {
  TBarcodeComponent component;
  ApplyQRControlDesign(component);
  component.SetBarCode(text);
  WriteImage(component, options);
}

TEST(ImageOptions, Parsing) {
  // The colour 255128000 splits into three decimal triples, 255, 128 and 0, while the # form is
  // hexadecimal. The angle stays -90 and is not turned into 270 here.
  const TImageOptions options =
      Parse({"output", "a.png", "size", "300x200", "background", "255128000", "foreground",
             "#102030", "angle", "-90", "quiet-zone", "caption-upper", "up", "caption-bottom",
             "down", "margin", "0"});
  EXPECT_EQ(options.FileName, "a.png");
  EXPECT_EQ(options.Width, 300);
  EXPECT_EQ(options.Height, 200);
  EXPECT_EQ(options.Background, RGB(255, 128, 0));
  EXPECT_EQ(options.Foreground, RGB(0x10, 0x20, 0x30));
  EXPECT_EQ(options.Angle, -90);
  EXPECT_TRUE(options.QuietZone);
  EXPECT_EQ(options.CaptionUpper, "up");
  EXPECT_EQ(options.CaptionBottom, "down");
  EXPECT_EQ(options.MarginModules, 0);
  EXPECT_EQ(Parse({"size", "64"}).Height, 64);
  EXPECT_FALSE(IsImageOption("type"));
  EXPECT_EQ(Parse({}).Width, 128);
  EXPECT_EQ(Parse({}).MarginModules, 4);
}

TEST(ImageOptions, CommandLine) {
  // Mixes the accepted spellings: values apart, attached (-s64x32) or after an equals sign. The
  // array holds no program name, so the count of 10 covers arguments only.
  const char* const args[] = {"-o",  "a.img",      "-s64x32", "--quiet-zone", "-t",
                              "svg", "--margin=2", "--angle", "90",           "TEXT"};
  const TOptions options = ParseOptions(10, args);
  EXPECT_EQ(options.Image.FileName, "a.img");
  EXPECT_EQ(options.Image.Width, 64);
  EXPECT_EQ(options.Image.Height, 32);
  EXPECT_TRUE(options.Image.QuietZone);
  EXPECT_EQ(options.Image.Type, TImageType::svg);
  EXPECT_EQ(options.Image.MarginModules, 2);
  EXPECT_EQ(options.Image.Angle, 90);
  EXPECT_EQ(options.Text, "TEXT");

  // A type is refused when no -o names an output file.
  const char* const typeOnly[] = {"-t", "png", "x"};
  EXPECT_THROW(ParseOptions(3, typeOnly), TUsageError);
  const char* const badColour[] = {"-o", "a.png", "--background", "red", "x"};
  EXPECT_THROW(ParseOptions(5, badColour), TUsageError);
  const char* const flagValue[] = {"--quiet-zone=1", "x"};
  EXPECT_THROW(ParseOptions(2, flagValue), TUsageError);
}

TEST(ImageOptions, BadValues) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // 256000000 has nine digits but its first triple is above 255, and #12345 is one digit short.
  // Names go in without dashes, yet the messages show them with two.
  const Case cases[] = {
      {{"size", "12y"}, "--size wants a whole number, not \"12y\""},
      {{"background", "256000000"},
       "--background wants a colour as RRRGGGBBB (each 000 to 255) or #RRGGBB, not \"256000000\""},
      {{"foreground", "#12345"},
       "--foreground wants a colour as RRRGGGBBB (each 000 to 255) or #RRGGBB, not \"#12345\""},
      {{"angle", "45"}, "--angle wants 0, 90, 180 or 270"},
      {{"margin", "-1"}, "--margin wants 0 or more modules"},
  };
  for (const Case& c : cases) EXPECT_EQ(test::RaisedMessage([&] { Parse(c.args); }), c.message);
}

class ImageFiles : public ::testing::Test {
 protected:
  ImageFiles() : dir("cli-image") {}
  TTempDir dir;
};

TEST_F(ImageFiles, EveryTypeWithItsMargin) {
  const std::string text = "https://liveqr.example";
  for (const char* extension : {"bmp", "jpg", "png"}) {
    SCOPED_TRACE(extension);
    TImageOptions options;
    options.FileName = dir.File(std::string("symbol.") + extension);
    options.Width = options.Height = 200;
    WriteText(text, options);
    const TGreyImage image = ReadImage(options.FileName);
    ASSERT_EQ(image.Width, 200);
    // A version 2 symbol (25 modules) with 4 modules each side: 200 * 4 / 33.
    for (std::int32_t y = 0; y < 24; ++y) {
      // 200 * 4 / 33 is 24.2, so rows 0 to 23 lie wholly in the margin. The limit of 200 rather
      // than 255 leaves room for JPEG losses.
      for (std::int32_t x = 0; x < 200; ++x) ASSERT_GT(image.At(x, y), 200) << x << "," << y;
    }
    // Pixel 26 is 26 * 33 / 200 = 4.3 modules in, so it falls inside the first module after the
    // margin.
    EXPECT_LT(image.At(26, 26), 60);  // the top-left finder starts after the margin
    // The margin makes the file readable on its own.
    EXPECT_EQ(DecodeQR(image, 0), std::vector<std::string>{text});
  }
}

TEST_F(ImageFiles, TypeByOptionOrName) {
  TImageOptions options;
  options.FileName = dir.File("picture.img");
  EXPECT_EQ(test::RaisedMessage([&] { WriteText("x", options); }),
            "Cannot tell the image type of \"" + options.FileName +
                "\": name it .bmp, .jpg, .jpeg, .emf, .wmf, .png or .svg, or give -t");
  // An explicit type wins over the name, so the .img path that was just refused now gets an EMF.
  options.Type = TImageType::emf;
  WriteText("x", options);
  std::ifstream emf(options.FileName, std::ios::binary);
  // The EMF signature takes bytes 40 to 43. The buffer starts zeroed, so a file cut short before
  // them fails the comparison.
  std::vector<char> head(44);
  emf.read(head.data(), 44);
  EXPECT_EQ(std::string(head.data() + 40, 4), " EMF");

  options.FileName = dir.File("picture.WMF");
  // Without the reset the EMF type set above would still win over the name. The capitals in .WMF
  // must not matter.
  options.Type.reset();
  WriteText("x", options);
  std::ifstream wmf(options.FileName, std::ios::binary);
  EXPECT_EQ(wmf.get(), 0xD7);  // the placeable key, little-endian
}

TEST_F(ImageFiles, ErrorsWriteNothing) {
  TImageOptions options;
  options.FileName = dir.File("none.png");
  // A QR code holds at most 7089 digits, so 8000 cannot fit in any version.
  EXPECT_EQ(test::RaisedMessage([&] { WriteText(std::string(8000, '1'), options); }),
            "Max. QR code capacity exceded.");
  EXPECT_EQ(test::RaisedMessage([&] { WriteText("", options); }), "Empty code.");
  // The text can be encoded here, so the failure comes from the size; 128 is the default height.
  options.Width = 0;
  EXPECT_EQ(test::RaisedMessage([&] { WriteText("x", options); }), "Invalid image size 0 x 128");
  // The three failures share one path, so a single check covers them all.
  EXPECT_FALSE(std::filesystem::exists(options.FileName));
}

TEST_F(ImageFiles, WideMarginStaysInsideThePicture) {
  TBarcodeComponent component;
  ApplyQRControlDesign(component);
  component.SetBarCode("x");
  TImageOptions options;
  options.FileName = dir.File("margin.svg");
  options.Width = options.Height = 8000;
  // 8000 * 300000 is 2,400,000,000, above the signed 32-bit maximum of 2,147,483,647, so the
  // product needs a wider type. Divided by 600021 it truncates to 3999, and 8000 - 3999 gives the
  // far edge, 4001.
  options.MarginModules = 300000;
  WriteImage(component, options);
  // 8000 * 300000 / (21 + 2 * 300000) leaves two units in the middle.
  EXPECT_EQ(component.GetMatrix().Bounds, (TRect{3999, 3999, 4001, 4001}));
}

TEST_F(ImageFiles, CaptionsQuietZoneAndAngleStillDecode) {
  TImageOptions options;
  options.FileName = dir.File("dressed.png");
  options.Width = 300;
  options.Height = 360;
  options.Angle = 270;
  options.QuietZone = true;
  options.CaptionUpper = "LiveQR";
  options.CaptionBottom = "scan me";
  options.Background = RGB(255, 255, 200);
  options.Foreground = RGB(0, 0, 120);
  WriteText("dressed up", options);
  EXPECT_EQ(DecodeQR(ReadImage(options.FileName), 0), std::vector<std::string>{"dressed up"});
}

}  // namespace
}  // namespace cli
}  // namespace liveqr
