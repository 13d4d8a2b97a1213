// The public library's rMQR symbols: module for module the encoder's and the
// command's, rectangular files byte for byte the command's, and the requests
// rMQR cannot carry refused by name.
#include <gtest/gtest.h>
#include <liveqr/qr.h>
#include <liveqr/render.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "qr/capacity.h"
#include "qr/rmqr_test_support.h"
#include "support/command.h"
#include "support/random_text.h"

namespace liveqr {
namespace {

using testing_util::RMQRInput;
using testing_util::RMQRName;
using testing_util::RMQRRows;

// Encodes rMQR symbols through the public library and holds them against the encoder called
// directly, the command's output and fixed numbers. A version from 1 to 32 stands for one pair of
// height and width, found at version - 1 in kRMQRSizes, and RMQRVersion turns a pair back into its
// version. The first test sweeps the versions, levels and modes with random text; the others cover
// automatic sizes, rectangular pictures, refused options and boosting.
test::TCommandResult RunLiveqr(const std::string& args, const std::string& text) {
  const char* bin = std::getenv("LIVEQR_BIN");
  return test::RunCommand("exec " + std::string(bin ? bin : ".") + "/liveqr " + args + " -- " +
                          test::ShellQuoted(text));
}

// Options of the encoder's plain request: one mode, the text's bytes as
// they are, no ECI of its own.
Options Plain(int version, Ecc level) {
  Options o;
  o.RMQR = true;
  o.Version = version;
  o.Level = level;
  // Optimal segments or an added ECI would change the bit stream, and the modules would no longer
  // match the encoder's single-mode request.
  o.Segments = Segmentation::Single;
  o.AutomaticEci = false;
  o.Encoding = TextEncoding::Bytes;
  return o;
}

TEST(PublicRMQR, EveryVersionLevelAndModeIsTheEncodersModuleForModule) {
  // The fixed seed gives the same engine sequence on each run, so a failure can be repeated.
  std::mt19937 rng(2027);
  const TQrMode modes[] = {QrNumeric, QrAlphanumeric, QrBytes, QrKanji};
  std::int32_t compared = 0;
  for (int version = 1; version <= 32; ++version) {
    for (const Ecc level : {Ecc::M, Ecc::H}) {
      const TQrEccLevel encoderLevel = level == Ecc::M ? QrEccLevelM : QrEccLevelH;
      // Three codewords are set aside for the mode and count bits. Six data codewords leave room
      // for 3, and three would leave 0, which is raised to 1.
      const std::int32_t room = std::max(1, RMQRDataCodewords(version, encoderLevel) - 3);
      for (const TQrMode mode : modes) {
        // A digit takes about 3.3 bits and a Kanji character 13, so two digits or half a character
        // per codeword stay within the room. The division can give 0 for Kanji, hence the minimum
        // of 1 in the next line.
        const std::int32_t most = mode == QrNumeric ? 2 * room : mode == QrKanji ? room / 2 : room;
        const std::string text = test::RandomText(mode, std::max(1, most), rng);
        SCOPED_TRACE(RMQRName(version) + " mode " + std::to_string(mode));
        TQRUsedSettings used;
        const std::vector<std::string> rows =
            RMQRRows(RMQRInput(text, version, encoderLevel), &used);
        const Symbol symbol = Encode(text, Plain(version, level));
        EXPECT_EQ(symbol.Rows(), rows);
        EXPECT_TRUE(symbol.Used().RMQR);
        EXPECT_FALSE(symbol.Used().MicroQR);
        EXPECT_EQ(symbol.Used().Version, version);
        EXPECT_EQ(symbol.Used().Level, level);
        EXPECT_EQ(symbol.Used().Mask, 4);  // the one mask
        EXPECT_EQ(symbol.Width(), kRMQRSizes[version - 1].Width);
        EXPECT_EQ(symbol.Height(), kRMQRSizes[version - 1].Height);
        EXPECT_EQ(symbol.Side(), 0);  // not square
        // The column equal to the width is one past the edge; modules outside the symbol read as
        // light.
        EXPECT_EQ(symbol.IsDark(symbol.Width(), 0), false);
        ++compared;
      }
    }
  }
  // 32 versions x 2 levels x 4 modes: the count fails if a changed loop bound skips combinations.
  EXPECT_EQ(compared, 256);
}

// The library's defaults (optimal segments of UTF-8 text) are the command's.
TEST(PublicRMQR, SymbolsAreTheCommandsModuleForModule) {
  const struct {
    std::string text;
    Options options;
    const char* flags;
  } cases[] = {
      {"HELLO WORLD",
       [] {
         Options o;
         o.RMQR = true;
         return o;
       }(),
       "-R"},
      {"https://liveqr.example/rmqr",
       [] {
         Options o;
         o.RMQR = true;
         o.Level = Ecc::H;
         // Only the height is fixed, so the version is still chosen automatically, among those 13
         // modules high.
         o.RMQRHeight = 13;
         return o;
       }(),
       "-R -l H --rmqr-height 13"},
      {"Gr\xC3\xBC\xC3\x9F"
       "e 0123456789",
       [] {
         Options o;
         o.RMQR = true;
         o.Version = RMQRVersion(9, 77);
         return o;
       }(),
       "-v R9x77"},
      {"LOT 2027",
       [] {
         Options o;
         o.RMQR = true;
         o.RMQRWidth = 139;
         return o;
       }(),
       "--rmqr-width 139"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    const Symbol symbol = Encode(c.text, c.options);
    std::string rows;
    for (const std::string& row : symbol.Rows()) rows += row + "\n";
    const test::TCommandResult command = RunLiveqr(c.flags, c.text);
    ASSERT_EQ(command.Status, 0) << command.Err;
    EXPECT_EQ(rows, command.Out);
  }
  // The first and last versions pin the numbering. Width 27 exists, but not at height 7, and such
  // a pair gives 0.
  EXPECT_EQ(RMQRVersion(7, 43), 1);
  EXPECT_EQ(RMQRVersion(17, 139), 32);
  EXPECT_EQ(RMQRVersion(7, 27), 0);
}

// With 2 quiet modules on each side, 59 x 11 becomes 63 x 15, at 3 pixels a module 189 x 45.
TEST(PublicRMQR, PicturesAndTextsAreRectangular) {
  Options o;
  o.RMQR = true;
  o.Version = RMQRVersion(11, 59);
  const std::string text = "RMQR FILES";
  const Symbol symbol = Encode(text, o);
  RenderOptions look;
  look.ModulePixels = 3;
  // The files are the command's (PublicApi.FilesAreTheCommandsByteForByte),
  // with the 2-module quiet zone on every side: 63 x 15 modules.
  EXPECT_EQ(PictureWidth(symbol, look), 63 * 3);
  EXPECT_EQ(PictureHeight(symbol, look), 15 * 3);
  // For a rectangle the side is the longer one, here the width.
  EXPECT_EQ(PictureSide(symbol, look), 63 * 3);
  const std::string png = Render(symbol, ImageFormat::PNG, look);
  // The sizes in the PNG header are four bytes, high byte first, the width at offsets 16 to 19 and
  // the height at 20 to 23. Both are below 256, so the low byte holds the whole value; the cast
  // keeps 189 from turning negative where char is signed.
  EXPECT_EQ(static_cast<unsigned char>(png[19]), 63 * 3);  // IHDR width, low byte
  EXPECT_EQ(static_cast<unsigned char>(png[23]), 15 * 3);  // IHDR height, low byte
  EXPECT_NE(Render(symbol, ImageFormat::SVG, look).find("viewBox=\"0 0 63 15\""),
            std::string::npos);
  look.Margin = 0;
  EXPECT_EQ(PictureHeight(symbol, look), 11 * 3);
  for (const char* type : {"TXT", "ASCII", "UTF8", "UTF8i", "ANSI"}) {
    const TextForm form = std::string(type) == "TXT"     ? TextForm::Rows
                          : std::string(type) == "ASCII" ? TextForm::Ascii
                          : std::string(type) == "UTF8"  ? TextForm::Utf8
                          : std::string(type) == "UTF8i" ? TextForm::Utf8Inverted
                                                         : TextForm::Ansi;
    EXPECT_EQ(RenderText(symbol, form), RunLiveqr(std::string("-v R11x59 -t ") + type, text).Out)
        << type;
  }
}

TEST(PublicRMQR, WhatRMQRCannotCarryIsRefusedByName) {
  const struct {
    // The change is applied to options that already ask for rMQR, and word must appear in the
    // resulting message.
    void (*set)(Options&);
    const char* word;
  } cases[] = {
      {[](Options& o) { o.Level = Ecc::L; }, "Level"},
      {[](Options& o) { o.Level = Ecc::Q; }, "Level"},
      {[](Options& o) { o.Mask = 4; }, "Mask"},
      {[](Options& o) { o.Mask = 0; }, "Mask"},
      {[](Options& o) {
         o.AppendIndex = 1;
         o.AppendCount = 2;
       },
       "AppendCount"},
      {[](Options& o) { o.MicroQR = true; }, "MicroQR"},
      {[](Options& o) { o.Version = 33; }, "Version"},
      {[](Options& o) { o.Version = -1; }, "Version"},
      {[](Options& o) { o.RMQRHeight = 8; }, "RMQRHeight"},
      {[](Options& o) { o.RMQRWidth = 40; }, "RMQRWidth"},
      {[](Options& o) {
         // Version 1 is 7 modules high, so the requested height of 9 contradicts it.
         o.Version = 1;  // R7x43
         o.RMQRHeight = 9;
       },
       "RMQRHeight"},
      {[](Options& o) {
         // Each value is a valid size by itself, but no version combines them, so the message
         // names both fields.
         o.RMQRHeight = 7;
         o.RMQRWidth = 27;
       },
       "RMQRHeight x RMQRWidth"},
      {[](Options& o) {
         // Undoes the setting the loop makes first: a height without RMQR is refused too.
         o.RMQR = false;
         o.RMQRHeight = 7;
       },
       "go with RMQR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    Options o;
    o.RMQR = true;
    c.set(o);
    try {
      Encode("1", o);
      ADD_FAILURE() << "no error";
    } catch (const Error& error) {
      EXPECT_EQ(error.Code(), ErrorCode::InvalidOption);
      EXPECT_NE(std::string(error.what()).find(c.word), std::string::npos) << error.what();
    }
  }
  // A sequence of rMQR symbols: the encoder's refusal, with a code of its own.
  Options o;
  o.RMQR = true;
  // The version is fixed because a sequence needs one; the refusal is then about rMQR itself and
  // not about a missing version.
  o.Version = 1;
  try {
    EncodeSequence(std::string(40, '7'), o);
    ADD_FAILURE() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.Code(), ErrorCode::NoStructuredAppend);
    EXPECT_STREQ(error.what(), "rMQR has no structured append");
  }
}

// rMQR's levels are M and H: a boost skips Q.
TEST(PublicRMQR, BoostLevelGoesFromMToH) {
  // Five digits fit the smallest version at H, so the level rises. The plain request below fixes
  // that version and level and must give the same modules.
  Options o;
  o.RMQR = true;
  o.BoostLevel = true;
  const Symbol small = Encode("12345", o);
  EXPECT_EQ(small.Used().Level, Ecc::H);
  Options plain;
  plain.RMQR = true;
  plain.Level = Ecc::H;
  plain.Version = small.Used().Version;
  EXPECT_EQ(small.Rows(), Encode("12345", plain).Rows());
  // R11x27 holds 14 digits at M and 6 at H: 10 stay at M.
  EXPECT_EQ(Encode("1234567890", o).Used().Level, Ecc::M);
}

}  // namespace
}  // namespace liveqr
