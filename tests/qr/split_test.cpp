// A long mixed text split over a structured-append sequence: each symbol is
// read back by zbar and ZXing, ZXing reports its place in the sequence, the
// pieces make up the text and the parity is the whole text's.
#include <gtest/gtest.h>

#include "qr/qr_errors.h"
#include "qr/structured_append.h"
#include "qr/symbol.h"
#include "qr/zxing_reader.h"
#include "support/zbar_reader.h"

namespace liveqr {
namespace {

TQRInput SplitInput(const std::string& text, std::int32_t version, TQrEccLevel level) {
  TQRInput input;
  input.Text = text;
  input.Version = version;
  input.EccLevel = level;
  input.Mask = -1;
  input.Segments = kOptimalUtf8;
  return input;
}

std::string LongText() {
  std::string text;
  for (int i = 0; i < 6; ++i) {
    text += "BEGIN:VCARD\nFN:Élodie Dupré " + std::to_string(i) + "\nTEL:+3361234567" +
            std::to_string(i) + "\nNOTE:東京都千代田区丸の内1-9-1 電話03-1234-5678\nEND:VCARD\n";
  }
  return text;
}

TEST(Split, SequenceReadsBackInOrder) {
  const std::string text = LongText();
  const std::uint8_t parity = StructuredAppendParity(text);
  for (const auto& [version, level] : {std::pair{5, QrEccLevelM}, std::pair{10, QrEccLevelH}}) {
    const std::vector<std::string> pieces = SplitTextForSymbols(SplitInput(text, version, level));
    const std::string where = "version " + std::to_string(version);
    ASSERT_GE(pieces.size(), 2u) << where;
    ASSERT_LE(pieces.size(), kMaxAppendSymbols) << where;
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      TQRInput input = SplitInput(pieces[i], version, level);
      input.SegmentIndex = static_cast<std::int32_t>(i + 1);
      input.SegmentCount = static_cast<std::int32_t>(pieces.size());
      input.Parity = parity;
      TMatrix matrix;
      const TQRUsedSettings used = EncodeSymbol(input, matrix);
      EXPECT_EQ(used.Version, version) << where;
      const test::TGreyImage image = test::SymbolImage(matrix, 3);
      const test::TZxingResult zxing = test::ReadWithZxing(image);
      const std::string at = where + ", piece " + std::to_string(i + 1);
      EXPECT_TRUE(zxing.Valid) << at;
      EXPECT_EQ(zxing.Text, pieces[i]) << at;
      EXPECT_EQ(zxing.Index, static_cast<int>(i)) << at;
      EXPECT_EQ(zxing.Count, static_cast<int>(pieces.size())) << at;
      EXPECT_EQ(zxing.Id, std::to_string(parity)) << at;
      // zbar gives a symbol that continues a sequence with a NUL byte first.
      const std::string zbarText = (i == 0 ? "" : std::string(1, '\0')) + pieces[i];
      EXPECT_EQ(test::DecodeQR(image), std::vector<std::string>{zbarText}) << at;
      joined += pieces[i];
    }
    EXPECT_EQ(joined, text) << where;
    // As few pieces as it takes: the first two together do not fit.
    TQRInput two = SplitInput(pieces[0] + pieces[1], version, level);
    two.SegmentIndex = 1;
    two.SegmentCount = 2;
    TMatrix matrix;
    EXPECT_THROW(EncodeSymbol(two, matrix), QRException) << where;
  }
}

TEST(Split, Refusals) {
  const struct {
    const char* label;
    std::string text;
    std::int32_t version;
    bool micro;
    TQRErrorCode code;
    std::int32_t idx;
  } cases[] = {
      {"automatic version", "abc", 0, false, qeAppendNeedsVersion, 0},
      {"Micro QR", "123", 2, true, qeAppendNeedsVersion, 2},
      {"more than 16 symbols", std::string(400, 'x'), 1, false, qeTooManySymbols, 34},
  };
  for (const auto& c : cases) {
    TQRInput input = SplitInput(c.text, c.version, QrEccLevelM);
    input.MicroQR = c.micro;
    try {
      SplitTextForSymbols(input);
      ADD_FAILURE() << c.label << ": no error";
    } catch (const QRException& error) {
      EXPECT_EQ(error.Record().Code, c.code) << c.label;
      EXPECT_EQ(error.Record().Idx, c.idx) << c.label;
    }
  }
  // A text that fits one symbol stays whole.
  EXPECT_EQ(SplitTextForSymbols(SplitInput("HELLO", 1, QrEccLevelM)),
            std::vector<std::string>{"HELLO"});
}

// Without optimal segments each piece is one segment of its own mode, as
// the single-mode road encodes it, and a fixed Kanji mode cuts between
// whole Shift JIS characters.
TEST(Split, OneModePieces) {
  std::string kanji;
  for (int i = 0; i < 60; ++i) kanji += "\x93\x8c\x8b\x9e";  // 東京 in Shift JIS
  const struct {
    const char* label;
    std::string text;
    TQrMode mode;
  } cases[] = {
      {"automatic", std::string(90, '1') + "abc" + std::string(60, 'Z'), QrAutomatic},
      {"Kanji", kanji, QrKanji},
  };
  for (const auto& c : cases) {
    TQRInput input = SplitInput(c.text, 3, QrEccLevelM);
    input.Segments = TSegmentOptions{};
    input.Mode = c.mode;
    const std::vector<std::string> pieces = SplitTextForSymbols(input);
    ASSERT_GE(pieces.size(), 2u) << c.label;
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      TQRInput piece = input;
      piece.Text = pieces[i];
      piece.SegmentIndex = static_cast<std::int32_t>(i + 1);
      piece.SegmentCount = static_cast<std::int32_t>(pieces.size());
      TMatrix matrix;
      EXPECT_NO_THROW(EncodeSymbol(piece, matrix)) << c.label << ", piece " << i + 1;
      if (c.mode == QrKanji) {
        EXPECT_EQ(pieces[i].size() % 2, 0u) << c.label;
      }
      joined += pieces[i];
    }
    EXPECT_EQ(joined, c.text) << c.label;
    TQRInput two = input;
    two.Text = pieces[0] + pieces[1];
    two.SegmentIndex = 1;
    two.SegmentCount = 2;
    TMatrix matrix;
    EXPECT_THROW(EncodeSymbol(two, matrix), QRException) << c.label;
  }
}

// The split measures pieces near their own length, never the whole rest of
// the text: a megabyte in 250 pieces probes a few times its own length (the
// rest-halving search it replaced probed over a hundred times), so splitting
// is linear in the text's length.
TEST(Split, ProbesGrowWithThePiecesNotTheText) {
  const std::string text(1000000, 'a');
  std::size_t probed = 0;
  const std::vector<std::string_view> pieces =
      SplitForStructuredAppend(text, TPieceCut::Bytes, [&](std::string_view piece) {
        probed += piece.size();
        return piece.size() <= 4000;
      });
  ASSERT_EQ(pieces.size(), 250u);
  for (const std::string_view piece : pieces) EXPECT_EQ(piece.size(), 4000u);
  EXPECT_LT(probed, 32 * text.size());
}

}  // namespace
}  // namespace liveqr
