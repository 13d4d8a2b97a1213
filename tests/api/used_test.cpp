// What Used() reports is what a reader finds: over 1,000 random texts of
// digits, letters, accented, Greek, Cyrillic and Japanese characters, emoji
// and stray bytes, in QR Code and Micro QR, with optimal and single segments
// and a fixed ECI, ZXing reads the ECI Used() names (or none), the text in
// the character set it names, and the segments' characters where it says.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>
#include <liveqr/qr.h>

#include <cstring>
#include <random>
#include <string>

#include "support/grey_image.h"

namespace liveqr {
namespace {

struct TRead {
  bool Valid = false;
  bool HasEci = false;
  int Eci = -1;       // the first ECI of bytesECI(), -1 none
  std::string Bytes;  // the content's bytes, Kanji as Shift JIS
  std::string Text;   // as UTF-8, by the ECI or ZXing's guess
  std::string Identifier;
};

// The symbol as a picture: 3 pixels a module in its quiet zone.
struct TModules {
  const Symbol& S;
  int Width, Height;
  bool IsDark(int x, int y) const { return S.IsDark(x, y); }
};

TRead ReadBack(const Symbol& symbol) {
  const TModules modules{symbol, symbol.Side(), symbol.Side()};
  const test::TGreyImage image = test::SymbolImage(modules, 3, symbol.Used().MicroQR ? 2 : 4);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::MicroQRCode);
  hints.setIsPure(true);
  const ZXing::Result r = ZXing::ReadBarcode(
      ZXing::ImageView(image.Pixels.data(), image.Width, image.Height, ZXing::ImageFormat::Lum),
      hints);
  TRead read;
  read.Valid = r.isValid();
  if (!read.Valid) return read;
  read.HasEci = r.hasECI();
  read.Identifier = r.symbologyIdentifier();
  read.Bytes.assign(r.bytes().begin(), r.bytes().end());
  read.Text = r.text();
  // bytesECI(): the identifier, then "\" and six digits before each ECI's bytes.
  const ZXing::ByteArray eci = r.bytesECI();
  const std::string all(eci.begin(), eci.end());
  const std::size_t mark = all.find('\\', 3);
  if (read.HasEci && mark != std::string::npos && mark + 7 <= all.size())
    read.Eci = std::stoi(all.substr(mark + 1, 6));
  return read;
}

bool IsAlphanumeric(char c) {
  return c != '\0' && std::strchr("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:", c) != nullptr;
}

// A text of one to runs runs of one kind each, each up to run characters
// long; valid says whether it is UTF-8 (no stray byte).
std::string RandomText(std::mt19937& rng, int runs, int run, bool& valid) {
  static const char* const kPieces[] = {
      "\xC3\xA9",         "\xC3\xBC",     "\xC3\x9F",     "\xC3\xA0",      // é ü ß à
      "\xCE\xB1",         "\xCE\xB2",     "\xCE\xA9",                      // α β Ω
      "\xD0\x96",         "\xD0\xB4",                                      // Ж д
      "\xE6\x97\xA5",     "\xE6\x9C\xAC", "\xE8\xAA\x9E", "\xE3\x81\x82",  // 日 本 語 あ
      "\xF0\x9F\x98\x80",                                                  // 😀
  };
  std::string text;
  valid = true;
  const int count = std::uniform_int_distribution<int>(1, runs)(rng);
  for (int r = 0; r < count; ++r) {
    const int kind = std::uniform_int_distribution<int>(0, 6)(rng);
    const int n = std::uniform_int_distribution<int>(1, run)(rng);
    for (int i = 0; i < n; ++i) {
      switch (kind) {
        case 0:
          text += static_cast<char>('0' + rng() % 10);
          break;
        case 1:
          text += "ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:"[rng() % 35];
          break;
        case 2:
          text += static_cast<char>('a' + rng() % 26);
          break;
        case 3:
          text += kPieces[rng() % 4];
          break;  // Latin-1
        case 4:
          text += kPieces[4 + rng() % 5];
          break;  // Greek, Cyrillic
        case 5:
          text += kPieces[9 + rng() % 4];
          break;  // Japanese
        default:  // emoji or a stray byte
          if (rng() % 2) {
            text += kPieces[13];
          } else {
            text += static_cast<char>(0x80 + rng() % 128);
            valid = false;
          }
      }
    }
  }
  return text;
}

TEST(UsedSettings, AreWhatZxingReadsBack) {
  std::mt19937 rng(2801);
  int micro = 0, withEci = 0, kanji = 0, mixed = 0;
  for (int i = 0; i < 1000; ++i) {
    bool utf8 = true;
    const bool microQR = i % 4 == 3;
    const std::string text = microQR ? RandomText(rng, 2, 5, utf8) : RandomText(rng, 6, 24, utf8);
    Options o;
    o.Mask = static_cast<int>(rng() % 8);
    switch (i % 4) {
      case 1:
        o.Segments = Segmentation::Single;
        o.Encoding = TextEncoding::Bytes;
        o.AutomaticEci = false;
        break;
      case 2:
        o.Eci = 26;
        break;
      case 3:
        o.MicroQR = true;
        o.Mask = static_cast<int>(rng() % 4);
        o.Level = Ecc::L;
        break;
      default:
        break;
    }
    SCOPED_TRACE("text " + std::to_string(i) + " of " + std::to_string(text.size()) +
                 " bytes, case " + std::to_string(i % 4));
    Symbol symbol;
    try {
      symbol = Encode(text, o);
    } catch (const Error& error) {
      // A Micro QR symbol too small for the text; QR Code holds every one.
      ASSERT_TRUE(o.MicroQR) << error.what();
      continue;
    }
    const Settings& used = symbol.Used();
    const TRead read = ReadBack(symbol);
    ASSERT_TRUE(read.Valid);
    micro += used.MicroQR;
    withEci += used.Eci >= 0;
    mixed += used.Segments.size() > 1;
    // The ECI, or none: the identifier's modifier and the ECI's number.
    EXPECT_EQ(read.HasEci, used.Eci >= 0) << read.Identifier;
    EXPECT_EQ(read.Eci, used.Eci);
    // The bytes in the set the ECI names read back as the text.
    const bool byteSegments = !used.ByteCharset.empty();
    if (used.Eci == 26 && byteSegments) {
      EXPECT_EQ(used.ByteCharset, "UTF-8");
      if (utf8) {
        EXPECT_EQ(read.Text, text);
      }
    } else if (used.Eci >= 3 && used.Eci <= 18) {
      EXPECT_EQ(used.ByteCharset.rfind("ISO-8859-", 0), 0u) << used.ByteCharset;
      EXPECT_EQ(read.Text, text);
    }
    // Each segment's characters, in order, as ZXing has the content's bytes.
    std::size_t at = 0;
    bool bytes = false;
    for (const Segment& segment : used.Segments) {
      const std::size_t length = static_cast<std::size_t>(segment.Length);
      ASSERT_GT(length, 0u);
      const std::string piece =
          read.Bytes.substr(at, segment.DataMode == Mode::Kanji ? 2 * length : length);
      switch (segment.DataMode) {
        case Mode::Numeric:
          for (const char c : piece) EXPECT_TRUE(c >= '0' && c <= '9') << piece;
          break;
        case Mode::Alphanumeric:
          for (const char c : piece) EXPECT_TRUE(IsAlphanumeric(c)) << piece;
          break;
        case Mode::Kanji:
          ++kanji;
          EXPECT_EQ(piece.size(), 2 * length);
          break;
        case Mode::Bytes:
          bytes = true;
          break;
        default:
          ADD_FAILURE() << "a segment of mode " << static_cast<int>(segment.DataMode);
      }
      at += piece.size();
    }
    EXPECT_EQ(at, read.Bytes.size());
    EXPECT_EQ(bytes, !used.ByteCharset.empty());
  }
  // The texts reach every road.
  EXPECT_GT(micro, 50);
  EXPECT_GT(withEci, 200);
  EXPECT_GT(kanji, 50);
  EXPECT_GT(mixed, 300);
}

}  // namespace
}  // namespace liveqr
