// Whole symbols read back by zbar: the text must come back unchanged for
// every mode, the header kinds and the FNC1 escapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qr/symbol.h"
#include "support/grey_image.h"
#include "support/zbar_reader.h"

namespace liveqr {
namespace {

// The matrix at 4 pixels per module with a 4-module quiet zone, as zbar
// reads it; every symbol found, its bytes as they are.
std::vector<std::string> Read(const TMatrix& m) {
  return test::DecodeQR(test::SymbolImage(m, 4), 0, test::TReaderText::RawBytes);
}

std::string Repeat(const std::string& piece, std::size_t length) {
  std::string text;
  while (text.size() < length) text += piece;
  text.resize(length);
  return text;
}

struct RoundTripCase {
  const char* label;
  std::string text;
  TQrEccLevel level;
  TQrMode mode;
  TFNC1Type fnc1;
  std::int32_t eci;
  std::int32_t version;  // expected
};

TEST(RoundTrip, ReaderGivesBackTheText) {
  const RoundTripCase cases[] = {
      {"digit", "0", QrEccLevelM, QrAutomatic, fnc1None, -1, 1},
      {"alphanumeric", "HELLO WORLD", QrEccLevelQ, QrAutomatic, fnc1None, -1, 1},
      {"odd alphanumeric", "AC-42", QrEccLevelH, QrAutomatic, fnc1None, -1, 1},
      {"bytes", "hello, world", QrEccLevelL, QrAutomatic, fnc1None, -1, 1},
      {"numeric, version 10", Repeat("31415926535", 513), QrEccLevelM, QrAutomatic, fnc1None, -1,
       10},
      {"alphanumeric, version 18", Repeat("THE QUICK FOX $%*+-./:", 1000), QrEccLevelL, QrAutomatic,
       fnc1None, -1, 18},
      {"bytes, version 40", Repeat("LiveQR \x01\xFF", 2331), QrEccLevelM, QrAutomatic, fnc1None, -1,
       40},
      {"numeric, version 40", Repeat("2718281828", 3057), QrEccLevelH, QrAutomatic, fnc1None, -1,
       40},
      {"kanji", "\x93\x5F\xE4\xAA\x88\x9F", QrEccLevelM, QrKanji, fnc1None, -1, 1},
      {"byte mode for digits", "0123", QrEccLevelM, QrBytes, fnc1None, -1, 1},
      {"ECI 26", "abc", QrEccLevelM, QrAutomatic, fnc1None, 26, 1},
      // FNC1: "%" is written "%%", GS as "%"; both come back as they were.
      {"percent", "A%B", QrEccLevelM, QrAutomatic, fnc1FirstPosition, -1, 1},
      {"group separator",
       "10ABC\x1D"
       "21XYZ",
       QrEccLevelM, QrAutomatic, fnc1GS1, -1, 1},
      {"second position", "12AB", QrEccLevelM, QrAutomatic, fnc1SecondPosition, -1, 1},
  };
  for (const RoundTripCase& c : cases) {
    TQRInput input;
    input.Text = c.text;
    input.EccLevel = c.level;
    input.Mode = c.mode;
    input.Mask = -1;
    input.FNC1Type = c.fnc1;
    input.ECI = c.eci;
    TMatrix matrix;
    EXPECT_EQ(EncodeSymbol(input, matrix).Version, c.version) << c.label;
    EXPECT_EQ(Read(matrix), std::vector<std::string>{c.text}) << c.label;
  }
}

}  // namespace
}  // namespace liveqr
