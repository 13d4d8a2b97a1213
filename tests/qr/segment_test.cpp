/*
 * Follows a message from single numbers to its finished bit string: integers as bits, characters
 * sorted into modes, indicator and count widths, one segment, the headers, then the whole message
 * with its errors. EncodeSegment takes the mode it is given, while BuildMessageBits works it out
 * from the request and the text and leaves it in code.Mode. Most tests set MicroQR and Version on
 * the encoder object itself, which fixes the symbol under test without a version search. Failures
 * are read both from the raised exception and from code.ErrorRecord.
 */
#include "qr/segment.h"

#include <gtest/gtest.h>

#include "qr/bit_string.h"
#include "qr/message.h"
#include "qr/test_access.h"
#include "qr_test_support.h"

namespace liveqr {
namespace {

const std::string kGS(1, '\x1D');

TEST(BitString, IntToBin) {
  struct Case {
    std::int32_t value;
    int width;
    const char* bits;
  };
  // The low bits are kept when the value is too wide: 300 is 100101100, of which width 8 leaves
  // 00101100. A negative value gives zeros, not its two's complement, and width 0 gives an empty
  // string.
  const Case cases[] = {
      {5, 4, "0101"}, {5, 0, ""},    {300, 8, "00101100"},     {-1, 4, "0000"},
      {1, 1, "1"},    {0, 3, "000"}, {1023, 10, "1111111111"},
  };
  for (const Case& c : cases) EXPECT_EQ(IntToBin(c.value, c.width), c.bits) << c.value;
}

TEST(BitString, BinToIntReadsWhatRemains) {
  // The second argument is a position counted from 1 and the third a length. A start beyond the
  // end reads nothing and yields 0.
  EXPECT_EQ(BinToInt("10100101", 1, 8), 0xA5);
  EXPECT_EQ(BinToInt("10100101", 5, 8), 5);  // only 4 characters remain
  EXPECT_EQ(BinToInt("1x1", 1, 3), 5);       // anything but "1" is a zero bit
  EXPECT_EQ(BinToInt("101", 4, 8), 0);
}

TEST(ModeAnalysis, Classes) {
  struct Case {
    const char* label;
    std::string text;
    bool fnc1;
    TQrMode mode;
  };
  // The empty text counts as numeric, the first mode whose test no character fails. GS moves from
  // bytes to alphanumeric once FNC1 is in use, because it can then be written as "%".
  const Case cases[] = {
      {"digits", "0123", false, QrNumeric},
      {"empty", "", false, QrNumeric},
      {"colon", "A:B", false, QrAlphanumeric},
      {"digits then letter", "123A", false, QrAlphanumeric},
      {"lower case", "Ab", false, QrBytes},
      {"all symbols", " $%*+-./:", false, QrAlphanumeric},
      {"GS without FNC1", "A" + kGS + "B", false, QrBytes},
      {"GS with FNC1", "A" + kGS + "B", true, QrAlphanumeric},
      {"high byte", "12\xE9", false, QrBytes},
  };
  for (const Case& c : cases) EXPECT_EQ(DetectMode(c.text, c.fnc1), c.mode) << c.label;
  // The result is the position, counted from 1, of the first character outside the mode, so 0 is
  // free to mean that none is. Kanji also answers 0 for "abc": its byte pairs are not judged here
  // but when the message is built, as the Errors test shows.
  EXPECT_EQ(FindOutOfMode("12A4", QrNumeric, false), 3);
  EXPECT_EQ(FindOutOfMode("abc", QrAlphanumeric, false), 1);
  EXPECT_EQ(FindOutOfMode("abc", QrBytes, false), 0);
  EXPECT_EQ(FindOutOfMode("abc", QrKanji, false), 0);
}

TEST(ModeAnalysis, IndicatorsAndCountWidths) {
  EXPECT_EQ(ModeIndicator(QrNumeric, false, 7), "0001");
  EXPECT_EQ(ModeIndicator(QrKanji, false, 40), "1000");
  // An empty indicator has two meanings: M1 has a single mode and needs no indicator, while M2 has
  // no byte mode. VersionHasMode is what tells them apart.
  EXPECT_EQ(ModeIndicator(QrNumeric, true, 1), "");
  EXPECT_EQ(ModeIndicator(QrAlphanumeric, true, 2), "1");
  EXPECT_EQ(ModeIndicator(QrKanji, true, 4), "011");
  EXPECT_EQ(ModeIndicator(QrBytes, true, 2), "");
  // The widths step up at versions 10 and 27, so the cases sit on the edges. A version outside the
  // range, 41 or M5, gives 0 instead of an error.
  EXPECT_EQ(CountIndicatorBits(QrNumeric, false, 9), 10);
  EXPECT_EQ(CountIndicatorBits(QrNumeric, false, 10), 12);
  EXPECT_EQ(CountIndicatorBits(QrBytes, false, 26), 16);
  EXPECT_EQ(CountIndicatorBits(QrAlphanumeric, false, 27), 13);
  EXPECT_EQ(CountIndicatorBits(QrNumeric, false, 41), 0);
  EXPECT_EQ(CountIndicatorBits(QrBytes, true, 3), 4);
  EXPECT_EQ(CountIndicatorBits(QrNumeric, true, 5), 0);
  EXPECT_FALSE(VersionHasMode(QrAlphanumeric, true, 1));
  EXPECT_FALSE(VersionHasMode(QrBytes, true, 2));
  EXPECT_TRUE(VersionHasMode(QrKanji, true, 3));
  EXPECT_TRUE(VersionHasMode(QrKanji, false, 1));
}

struct SegmentCase {
  const char* label;
  bool microQR;
  std::int32_t version;
  TFNC1Type fnc1;
  std::string text;
  TQrMode mode;
  std::string bits;
};

// Alphanumeric pairs are written as 45 times the first value plus the second, in 11 bits: "AC" is
// 10 * 45 + 12 = 462, and the "2" left over takes 6 bits. With FNC1, "A" and GS give 10 * 45 + 38
// = 488, and a lone "%" becomes the pair 38 * 45 + 38 = 1748 with a count of 2.
TEST(Segment, WorkedExamples) {
  // Digits go in threes of 10 bits: "01234567" is 12, 345 and then 67 in 7 bits. Kanji subtracts
  // 0x8140, or 0xC140 from 0xE040 up, then takes the high byte times 0xC0 plus the low byte:
  // 0x935F gives 0x121F, and 18 * 192 + 31 = 3487 in 13 bits. 0x8140 itself is therefore 0.
  const SegmentCase cases[] = {
      {"numeric", false, 1, fnc1None, "01234567", QrNumeric,
       "0001"
       "0000001000"
       "0000001100"
       "0101011001"
       "1000011"},
      {"alphanumeric", false, 1, fnc1None, "AC-42", QrAlphanumeric,
       "0010"
       "000000101"
       "00111001110"
       "11100111001"
       "000010"},
      {"numeric count 12 bits", false, 10, fnc1None, "1", QrNumeric,
       "0001"
       "000000000001"
       "0001"},
      {"M2 numeric", true, 2, fnc1None, "123", QrNumeric,
       "0"
       "0011"
       "0001111011"},
      {"M1 numeric", true, 1, fnc1None, "123", QrNumeric,
       "011"
       "0001111011"},
      {"byte", false, 1, fnc1None, "a", QrBytes,
       "0100"
       "00000001"
       "01100001"},
      {"empty", false, 1, fnc1None, "", QrNumeric,
       "0001"
       "0000000000"},
      // FNC1: GS is written as "%" (38), a "%" as "%%", each counted.
      {"GS", false, 1, fnc1GS1, "A" + kGS + "B", QrAlphanumeric,
       "0010"
       "000000011"
       "00111101000"
       "001011"},
      {"percent", false, 1, fnc1GS1, "%", QrAlphanumeric,
       "0010"
       "000000010"
       "11011010100"},
      // Shift JIS 0x935F and 0xE4AA.
      {"kanji", false, 1, fnc1None, "\x93\x5F\xE4\xAA", QrKanji,
       "1000"
       "00000010"
       "0110110011111"
       "1101010101010"},
      {"M3 kanji", true, 3, fnc1None, "\x81\x40", QrKanji,
       "11"
       "001"
       "0000000000000"},
  };
  const QRRequest qr;
  for (const SegmentCase& c : cases) {
    TQRCode code = qr.Code();
    code.MicroQR = c.microQR;
    code.Version = c.version;
    code.FNC1Type = c.fnc1;
    EXPECT_EQ(EncodeSegment(code, c.text, c.mode), c.bits) << c.label;
  }
}

TEST(Segment, Headers) {
  const QRRequest qr;
  TQRCode code = qr.Code();
  code.Version = 1;
  // The prefix tells the length of the number: 0 before 7 bits, 10 before 14 and 110 before 21.
  // 128 and 16384 are the first values too large for the shorter forms.
  EXPECT_EQ(ECIHeader(code, 26),
            "0111"
            "0"
            "0011010");
  EXPECT_EQ(ECIHeader(code, 128),
            "0111"
            "10"
            "00000010000000");
  EXPECT_EQ(ECIHeader(code, 16384),
            "0111"
            "110"
            "000000100000000000000");
  // Numbers outside 0 to 999999 give no header at all instead of raising an error.
  EXPECT_EQ(ECIHeader(code, 1000000), "");
  EXPECT_EQ(ECIHeader(code, -1), "");
  // Position and total are each stored less one in four bits, so 2 of 3 is 0001 0010 and 16 of 16
  // still fits. The parity keeps its low eight bits: 300 becomes 44.
  EXPECT_EQ(StructuredAppendHeader(code, 2, 3, 300),
            "0011"
            "00010010"
            "00101100");
  EXPECT_EQ(StructuredAppendHeader(code, 16, 16, -1),
            "0011"
            "11111111"
            "00000000");
  // A position below 1 or above the total, or a total above 16, cannot be written and gives an
  // empty header.
  EXPECT_EQ(StructuredAppendHeader(code, 0, 3, 0), "");
  EXPECT_EQ(StructuredAppendHeader(code, 4, 3, 0), "");
  EXPECT_EQ(StructuredAppendHeader(code, 1, 17, 0), "");
  code.MicroQR = true;
  EXPECT_EQ(ECIHeader(code, 26), "");
  EXPECT_EQ(StructuredAppendHeader(code, 2, 3, 300), "");
}

struct MessageCase {
  const char* label;
  bool microQR;
  TFNC1Type fnc1;
  std::int32_t eci;
  std::int32_t segmentCount;
  std::string text;
  std::string bits;
};

// The expected strings share segment1, so a difference lies in the headers. For FNC1 in second
// position the application indicator is taken off the text first: "37" is written as the number 37
// and "a" as 97 + 100 = 197, leaving "1" as data both times. A Structured Append header comes
// before everything else. ECI 3 and an ECI out of range leave no trace.
TEST(Message, HeaderOrder) {
  const std::string segment1 =
      "0001"
      "0000000001"
      "0001";  // "1" in version 1
  const MessageCase cases[] = {
      {"plain", false, fnc1None, -1, 1, "1", segment1},
      {"ECI 3 writes nothing", false, fnc1None, 3, 1, "1", segment1},
      {"ECI 26", false, fnc1None, 26, 1, "1",
       "0111"
       "0"
       "0011010" +
           segment1},
      {"ECI 1000000", false, fnc1None, 1000000, 1, "1", segment1},
      {"all headers", false, fnc1FirstPosition, 26, 3, "1",
       "0011"
       "00010010"
       "00101100"
       "0101"
       "0111"
       "0"
       "0011010" +
           segment1},
      {"GS1", false, fnc1GS1, -1, 1, "1", "0101" + segment1},
      {"second position, digits", false, fnc1SecondPosition, -1, 1, "371",
       "1001"
       "00100101" +
           segment1},
      {"second position, letter", false, fnc1SecondPosition, -1, 1, "a1",
       "1001"
       "11000101" +
           segment1},
      {"Micro QR: no headers", true, fnc1GS1, 26, 3, "1",
       "001"
       "0001"},
  };
  for (const MessageCase& c : cases) {
    QRRequest qr;
    qr.input.ECI = c.eci;
    qr.input.SegmentCount = c.segmentCount;
    qr.input.SegmentIndex = 2;
    qr.input.Parity = 300;
    qr.input.FNC1Type = c.fnc1;
    TQRCode code = qr.Code();
    code.MicroQR = c.microQR;
    code.Version = 1;
    EXPECT_EQ(BuildMessageBits(code, c.text), c.bits) << c.label;
    // The mode is judged on what is left after the application indicator: "a1" as a whole would
    // need bytes.
    EXPECT_EQ(code.Mode, QrNumeric) << c.label;
  }
}

TEST(Message, MicroQRWritesGSAsAByte) {
  QRRequest qr;
  qr.input.FNC1Type = fnc1GS1;
  TQRCode code = qr.Code();
  code.MicroQR = true;
  code.Version = 3;
  // Micro QR has no FNC1, so GS stays the byte 0x1D even though the request asks for GS1, and the
  // whole segment turns to byte mode.
  EXPECT_EQ(BuildMessageBits(code, "A" + kGS),
            "10"
            "0010"
            "01000001"
            "00011101");
  EXPECT_EQ(code.Mode, QrBytes);
}

// idx counts characters from 1, and errorChar is the character at that place. For Kanji it is the
// first byte of the pair at fault, even when the second byte is the bad one.
struct ErrorCase {
  const char* label;
  TQrMode mode;
  bool microQR;
  std::int32_t version;  // fixed
  TFNC1Type fnc1;
  std::string text;
  TQRErrorCode error;
  std::int32_t idx;
  char errorChar;
};

// The version is fixed in the request, so a mode it lacks raises an error. With an automatic mode
// the place is the character that forces the missing mode, the "!" in "AB!"; a mode asked for
// outright fails at the first character. Places count in the full text: in "99 1" the space is
// third although the indicator 99 has already been taken off.
TEST(Message, Errors) {
  const TQRErrorCode outOfSet = qeCharOutOfSet;
  const ErrorCase cases[] = {
      {"numeric", QrNumeric, false, 1, fnc1None, "12A4", outOfSet, 3, 'A'},
      {"alphanumeric", QrAlphanumeric, false, 1, fnc1None, "abc", outOfSet, 1, 'a'},
      {"kanji odd byte", QrKanji, false, 1, fnc1None,
       "\x93\x5F"
       "A",
       outOfSet, 3, 'A'},
      {"kanji pair outside", QrKanji, false, 1, fnc1None,
       "\x93\x5F"
       "AB",
       outOfSet, 3, 'A'},
      {"kanji trail byte", QrKanji, false, 1, fnc1None, "\x93\x30", outOfSet, 1, '\x93'},
      {"M1 without alphanumeric", QrAutomatic, true, 1, fnc1None, "12A", outOfSet, 3, 'A'},
      {"M2 without byte", QrBytes, true, 2, fnc1None, "12", outOfSet, 1, '1'},
      {"M2 without byte, text", QrAutomatic, true, 2, fnc1None, "AB!", outOfSet, 3, '!'},
      {"second position without indicator", QrAutomatic, false, 1, fnc1SecondPosition, "1", qeGS1,
       1, '1'},
      {"second position, symbol", QrAutomatic, false, 1, fnc1SecondPosition, "*1", qeGS1, 1, '*'},
      {"position after the indicator", QrNumeric, false, 1, fnc1SecondPosition, "99 1", outOfSet, 3,
       ' '},
  };
  for (const ErrorCase& c : cases) {
    QRRequest qr;
    qr.input.MicroQR = c.microQR;
    qr.input.Version = c.version;
    qr.input.Mode = c.mode;
    qr.input.FNC1Type = c.fnc1;
    TQRCode code = qr.Code();
    const TQRErrorRecord raised = RaisedError([&] { BuildMessageBits(code, c.text); });
    EXPECT_EQ(raised.Code, c.error) << c.label;
    EXPECT_EQ(raised.Idx, c.idx) << c.label;
    EXPECT_EQ(raised.ErrorChar, c.errorChar) << c.label;
    // The encoder object must hold the same place and character as the exception, for callers that
    // read the record from it.
    EXPECT_EQ(code.ErrorRecord.Idx, c.idx) << c.label;
    EXPECT_EQ(code.ErrorRecord.ErrorChar, c.errorChar) << c.label;
  }
}

TEST(Message, AutomaticSearchSkipsVersionsWithoutTheMode) {
  QRRequest qr;
  qr.input.MicroQR = true;
  TQRCode code = qr.Code();
  code.Version = 1;
  // Here the request leaves the version open, so M1 answers an alphanumeric text with an empty
  // string and no error. That result lets a search move on to M2, where the same object and text
  // succeed.
  EXPECT_EQ(BuildMessageBits(code, "A"), "");
  code.Version = 2;
  EXPECT_EQ(BuildMessageBits(code, "A"),
            "1"
            "001"
            "001010");
}

}  // namespace
}  // namespace liveqr
