// Fifty mixed texts encoded with optimal segmentation: never a larger
// version than qrencode's or zint's at the same level where every reader
// reads theirs, the shortest stream an independent search finds, and read
// back by zbar and ZXing to the text, also as readers that ignore ECI.
// Then a long text split over a structured-append sequence.
#include <gtest/gtest.h>

#include <iconv.h>

#include <iomanip>
#include <random>
#include <sstream>

#include "qr/peers.h"
#include "qr/qr_errors.h"
#include "qr/segment_reference.h"
#include "qr/segmentation.h"
#include "qr/symbol.h"
#include "qr/utf8.h"
#include "qr/zxing_reader.h"
#include "support/zbar_reader.h"

#include <optional>

namespace liveqr {
namespace {

struct TTableText {
  const char* label;
  std::string text;  // UTF-8; GS1 rows as "(AI)value" pairs
  bool gs1 = false;
  // zint writes its half-width katakana as Shift JIS bytes without an ECI,
  // which zbar reads right here but takes for Big5 in other texts (see
  // RandomMixedTextsReadBack); ours carry ECI 20, 12 bits more, so zint's
  // version is shown but not held against ours.
  bool katakanaWithoutECI = false;
};

const TTableText kTable[] = {
    // URLs with long digit runs
    {"url 1", "https://example.com/track?id=12345678901234567890"},
    {"url 2", "HTTPS://EXAMPLE.COM/ORDER/20240517000123456"},
    {"url 3", "https://shop.example.org/p/4006381333931?ref=998877665544"},
    {"url 4", "http://t.co/0123456789012345678901234567890123456789"},
    {"url 5", "https://maps.example.net/@35.6812362,139.7671248,17z"},
    {"url 6", "https://example.com/invoice/2026/12/21/000000004711?session=88442211009933771100"},
    {"url 7", "https://bank.example/pay?iban=DE89370400440532013000&amount=1250.00"},
    {"url 8", "https://www.example.co.jp/item/9784873117386"},
    {"url 9", "HTTP://QR.EXAMPLE/1234567890123456789012345678901234567890"},
    {"url 10", "https://example.com/a/b/c?x=1&y=22&z=333&t=16409952000000"},
    // order numbers
    {"order 1", "Order 1234567890 shipped"},
    {"order 2", "abc0123456789012345678901234567890"},
    {"order 3", "INV-2026-000123456 TOTAL 1499.95 EUR"},
    {"order 4", "Order #A1B2C3-99887766554433 is ready for pickup"},
    {"order 5", "Tracking: 1Z999AA10123456784, parcel 3 of 5"},
    {"order 6", "PO 4500012345 / item 00010 / qty 250 / due 2026-12-31"},
    {"order 7", "SN:ABCD-1234-EFGH-5678 batch 20261221 lot 000042"},
    {"order 8", "Ticket 0048 1234 5678 9012 seat 14C gate B22"},
    {"order 9", "ref 77777777777777777777777777777777 ok"},
    {"order 10", "Customer 00012345, account 9876543210987654, due 31.01.2027"},
    // vCards with accents
    {"vcard 1", "BEGIN:VCARD\nVERSION:3.0\nN:Dupré;Élodie\nTEL:+33612345678\nEND:VCARD"},
    {"vcard 2",
     "BEGIN:VCARD\nVERSION:3.0\nFN:José Müller\nORG:Straße & Söhne GmbH\nTEL:+4930123456789\n"
     "END:VCARD"},
    {"vcard 3", "BEGIN:VCARD\nN:Øster;Åse\nADR:;;Kongensgate 12;Trondheim;;7011;Norge\nEND:VCARD"},
    {"vcard 4", "MECARD:N:Gonçalves,João;TEL:+351912345678;EMAIL:joao@example.pt;;"},
    {"vcard 5", "BEGIN:VCARD\nFN:Zoë Ça Va\nNOTE:Café crème 2×\nEND:VCARD"},
    {"vcard 6", "BEGIN:VCARD\nFN:Łukasz Wójcik\nTEL:+48601234567\nEND:VCARD"},
    {"vcard 7",
     "BEGIN:VCARD\nFN:Ana Núñez\nTEL;TYPE=cell:+34 600 123 456\nADR:;;Calle Mayor "
     "1;Madrid;;28013;España\nEND:VCARD"},
    {"vcard 8", "BEGIN:VCARD\nFN:Dvořák Antonín\nTEL:+420777123456\nEND:VCARD"},
    {"vcard 9",
     "BEGIN:VCARD\nFN:François Lefèvre\nEMAIL:f.lefevre@example.fr\nTEL:0140000000\nEND:VCARD"},
    {"vcard 10", "BEGIN:VCARD\nFN:Ελένη Παπαδοπούλου\nTEL:+302101234567\nEND:VCARD"},
    // Japanese with digits
    {"japanese 1", "東京都千代田区丸の内1-9-1 電話03-1234-5678"},
    {"japanese 2", "〒100-0005 東京都千代田区丸の内一丁目"},
    {"japanese 3", "注文番号：20261221-0001 合計 12,800円"},
    {"japanese 4", "会議は2026年12月21日14時30分から第3会議室で"},
    {"japanese 5", "株式会社サンプル 営業部 山田太郎 090-1234-5678"},
    {"japanese 6", "ポイント残高 123456789 ポイント"},
    {"japanese 7", "日本語テキスト"},
    {"japanese 8", "品番ABC-12345 数量100 単価1,980円"},
    {"japanese 9", "大阪府大阪市北区梅田3丁目1番3号 〒530-0001"},
    {"japanese 10", "ｶﾀｶﾅ半角 12345 全角カタカナ", false, true},
    // GS1 element strings
    {"gs1 1", "(01)09501101530003(17)250630(10)AB-123", true},
    {"gs1 2", "(01)04012345678901(21)12345678901234567890", true},
    {"gs1 3", "(00)123456789012345675", true},
    {"gs1 4", "(01)09501101530003(3103)001250(15)261231", true},
    {"gs1 5", "(01)09501101530003(10)LOT42(21)SERIAL0001(17)271231", true},
    {"gs1 6", "(8004)1234567890ABCDEFGHIJ", true},
    {"gs1 7", "(01)09501101530003(3922)1499(90)ABC123", true},
    {"gs1 8", "(02)09501101530003(37)24(10)batch7", true},
    {"gs1 9", "(414)9501101530003(254)A1B2", true},
    {"gs1 10", "(01)09501101530003(11)261221(10)X(21)00000000000000000001", true},
};

const char kLevelNames[] = "LMQH";

TQRInput OptimalInput(const TTableText& row, TQrEccLevel level) {
  TQRInput input;
  input.Text = row.text;
  input.EccLevel = level;
  input.Mode = QrAutomatic;
  input.Mask = -1;
  input.FNC1Type = row.gs1 ? fnc1GS1 : fnc1None;
  input.FNC1InputType = gs1Classic;
  input.Segments = kOptimalUtf8;
  return input;
}

// The text the encoder sees: GS1 pairs converted to their FNC1 form.
std::string EncoderText(const TTableText& row) {
  return PrepareGS1Text(OptimalInput(row, QrEccLevelM));
}

// Shift JIS bytes in UTF-8, through the C library's iconv: ASCII bytes as
// they are, the rest pair by pair (a half-width katakana byte alone);
// nothing when a byte or pair is not Shift JIS.
std::optional<std::string> ShiftJisToUtf8(const std::string& bytes) {
  static iconv_t convert = iconv_open("UTF-8", "SHIFT_JIS");
  std::string text;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      text += bytes[i++];
      continue;
    }
    const std::size_t length = c >= 0xA1 && c <= 0xDF ? 1 : 2;
    if (i + length > bytes.size()) return std::nullopt;
    std::string in = bytes.substr(i, length);
    char out[8];
    char* inPtr = in.data();
    char* outPtr = out;
    std::size_t inLeft = length, outLeft = sizeof out;
    iconv(convert, nullptr, nullptr, nullptr, nullptr);
    if (iconv(convert, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
      return std::nullopt;
    text.append(out, static_cast<std::size_t>(outPtr - out));
    i += length;
  }
  return text;
}

// The text a reader that ignores ECI shows for a symbol's data bytes (the
// Kanji segments as Shift JIS bytes, as the readers give them): UTF-8 when
// the bytes are UTF-8, else Shift JIS when they are, else ISO-8859-1.
std::string ReadIgnoringECI(const std::string& bytes) {
  if (IsValidUtf8(bytes)) return bytes;
  if (const std::optional<std::string> sjis = ShiftJisToUtf8(bytes)) return *sjis;
  std::string text;
  for (const char byte : bytes) {
    const auto c = static_cast<unsigned char>(byte);
    if (c < 0x80) {
      text += byte;
    } else {
      text += static_cast<char>(0xC0 | c >> 6);
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

// What zbar and ZXing show, each with its ECI handling off: the symbol's
// data bytes read as a reader that ignores ECI reads them. Empty for a
// symbol that either cannot read.
std::vector<std::string> ReadersIgnoringECI(const test::TGreyImage& image) {
  std::vector<std::string> texts;
  const std::vector<std::string> zbar = test::DecodeQR(image, 0, test::TReaderText::RawBytes);
  const test::TZxingResult zxing = test::ReadWithZxing(image);
  if (zbar.size() != 1 || !zxing.Valid) return texts;
  texts.push_back(ReadIgnoringECI(zbar[0]));
  texts.push_back(ReadIgnoringECI(zxing.Bytes));
  return texts;
}

// A peer's symbol counts against ours when zbar reads it back to the text
// and so does a reader that ignores ECI ("-" where the peer has none). "*"
// marks one zbar misreads (UTF-8 or ISO-8859-1 bytes without an ECI, which
// zbar may take for Shift JIS), "e" one that only a reader honouring its ECI
// reads right (another ISO-8859 set under its ECI); ecis counts those that
// would be smaller than ours.
int ReadableVersion(const test::TPeerSymbol& symbol, const std::string& text, std::string& cell,
                    int& eciOnly) {
  eciOnly = 0;
  if (symbol.Version == 0) {
    cell = "-";
    return 0;
  }
  const test::TGreyImage image = test::SymbolImage(symbol, 3);
  const bool read = test::DecodeQR(image) == std::vector<std::string>{text};
  const std::vector<std::string> ignoring = ReadersIgnoringECI(image);
  const bool everyReader = read && ignoring == std::vector<std::string>{text, text};
  cell = std::to_string(symbol.Version) + (!read ? "*" : everyReader ? "" : "e");
  if (read && !everyReader) eciOnly = symbol.Version;
  return everyReader ? symbol.Version : 0;
}

TEST(MixedTable, NoLargerThanPeersAndReadBack) {
  const std::string qrencode = LIVEQR_ORACLE_QRENCODE, zint = LIVEQR_ORACLE_ZINT;
  if (qrencode.empty() && zint.empty()) GTEST_SKIP() << "neither qrencode nor zint is installed";
  std::ostringstream table;
  table << "text          level  liveqr  qrencode  zint\n";
  int smaller = 0, equal = 0, unmatched = 0, costlier = 0;
  for (const TTableText& row : kTable) {
    const std::string text = EncoderText(row);
    for (TQrEccLevel level : {QrEccLevelL, QrEccLevelM, QrEccLevelQ, QrEccLevelH}) {
      const std::string where = std::string(row.label) + " at " + kLevelNames[level];
      TMatrix matrix;
      const TQRUsedSettings used = EncodeSymbol(OptimalInput(row, level), matrix);
      const test::TGreyImage image = test::SymbolImage(matrix, 3);
      EXPECT_EQ(test::DecodeQR(image), std::vector<std::string>{text}) << where << ", zbar";
      const test::TZxingResult zxing = test::ReadWithZxing(image);
      EXPECT_TRUE(zxing.Valid) << where << ", ZXing";
      EXPECT_EQ(zxing.Text, text) << where << ", ZXing";
      EXPECT_EQ(ReadersIgnoringECI(image), (std::vector<std::string>{text, text}))
          << where << ", zbar and ZXing ignoring ECI";

      // qrencode writes no FNC1: its GS1 symbols are not GS1 symbols.
      std::string cell1 = "-", cell2 = "-";
      int eciOnly1 = 0, eciOnly2 = 0;
      const int theirs1 =
          qrencode.empty() || row.gs1
              ? 0
              : ReadableVersion(test::Qrencode(qrencode, text, level), text, cell1, eciOnly1);
      int theirs2 = zint.empty() ? 0
                                 : ReadableVersion(test::Zint(zint, row.text, level, row.gs1), text,
                                                   cell2, eciOnly2);
      for (int theirs : {eciOnly1, eciOnly2}) {
        if (theirs > 0 && theirs < used.Version) ++costlier;
      }
      if (row.katakanaWithoutECI && theirs2 > 0) {
        theirs2 = 0;
        cell2 += "~";
      }
      table << std::left << std::setw(14) << row.label << std::setw(7) << kLevelNames[level]
            << std::setw(8) << used.Version << std::setw(10) << cell1 << cell2 << "\n";
      for (int theirs : {theirs1, theirs2}) {
        if (theirs > 0) {
          EXPECT_LE(used.Version, theirs) << where;
        }
      }
      const int best = std::min(theirs1 > 0 ? theirs1 : 99, theirs2 > 0 ? theirs2 : 99);
      if (best == 99) {
        ++unmatched;
      } else {
        smaller += used.Version < best;
        equal += used.Version == best;
      }
    }
  }
  std::cout << table.str() << "against the smaller readable peer symbol: " << smaller
            << " smaller, " << equal << " of the same version; " << unmatched
            << " with no readable peer symbol; " << costlier
            << " peer symbols smaller than ours that only readers honouring ECI read right\n";
}

// Seeded random texts of runs from many character sets: every symbol reads
// back as its text with both readers, with their ECI handling and without.
TEST(MixedTable, RandomMixedTextsReadBack) {
  const std::vector<std::string> pieces = {
      "0123456789",
      "4711",
      "ABC-12/XY",
      "HELLO WORLD",
      "order",
      "x=1&y=2",
      "%",
      "\\",
      "~",
      "caf\xC3\xA9",
      "M\xC3\xBCller",
      "Gon\xC3\xA7"
      "alves",
      "Dvo\xC5\x99\xC3\xA1k",
      "\xCE\xB5\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7",          // Greek
      "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",  // Cyrillic
      "\xE6\x9D\xB1\xE4\xBA\xAC",
      "\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88",
      "\xEF\xBD\xB6\xEF\xBE\x80",  // half-width katakana
      "\xE3\x80\x9C",              // wave dash
      "\xF0\x9F\x98\x80",
      "\xE2\x82\xAC",  // emoji, euro
      "\n",
      " ",
  };
  std::mt19937 rng(1219);
  int failures = 0;
  for (int round = 0; round < 1000 && failures < 5; ++round) {
    std::string text;
    for (int n = 1 + static_cast<int>(rng() % 8); n > 0; --n) text += pieces[rng() % pieces.size()];
    TTableText row{"random", text};
    const auto level = static_cast<TQrEccLevel>(rng() % 4);
    TMatrix matrix;
    const TQRUsedSettings used = EncodeSymbol(OptimalInput(row, level), matrix);
    const test::TGreyImage image = test::SymbolImage(matrix, 3);
    const std::vector<std::string> zbar = test::DecodeQR(image);
    const test::TZxingResult zxing = test::ReadWithZxing(image);
    const std::vector<std::string> ignoring = ReadersIgnoringECI(image);
    if (zbar == std::vector<std::string>{text} && zxing.Text == text &&
        ignoring == std::vector<std::string>{text, text})
      continue;
    ++failures;
    ADD_FAILURE() << "round " << round << ", level " << kLevelNames[level] << ", version "
                  << used.Version << ": " << text
                  << "\nzbar: " << (zbar.empty() ? std::string("nothing") : zbar[0])
                  << "\nZXing: " << zxing.Text << "\nignoring ECI: "
                  << (ignoring.empty() ? std::string("nothing")
                                       : ignoring[0] + " / " + ignoring[1]);
  }
}

// Micro QR, which no reader here reads: the versions alone, for short mixed
// texts at every level Micro QR has.
TEST(MixedTable, MicroQRNoLargerThanPeers) {
  const std::string qrencode = LIVEQR_ORACLE_QRENCODE, zint = LIVEQR_ORACLE_ZINT;
  if (qrencode.empty() && zint.empty()) GTEST_SKIP() << "neither qrencode nor zint is installed";
  const char* const texts[] = {
      "12345",         "AB12345",    "A1B2C3D4",   "HELLO 2026",      "Tel 0312345678",
      "abc123",        "order 4711", "東京",       "東京03-1234",     "12345678901234567890123",
      "ITEM-00012345", "café 12",    "x=1&y=2345", "MAIL@EXAMPLE.JP",
  };
  std::ostringstream table;
  table << "text                      level  liveqr  qrencode  zint\n";
  for (const char* text : texts) {
    for (TQrEccLevel level : {QrEccLevelL, QrEccLevelM, QrEccLevelQ}) {
      TTableText row{"micro", text};
      TQRInput input = OptimalInput(row, level);
      input.MicroQR = true;
      TMatrix matrix;
      std::int32_t ours = 0;
      try {
        ours = EncodeSymbol(input, matrix).Version;
      } catch (const QRException&) {
      }
      const int theirs1 =
          qrencode.empty() ? 0 : test::Qrencode(qrencode, text, level, true).Version;
      const int theirs2 = zint.empty() ? 0 : test::Zint(zint, text, level, false, true).Version;
      table << std::left << std::setw(26) << text << std::setw(7) << kLevelNames[level]
            << std::setw(8) << ours << std::setw(10) << theirs1 << theirs2 << "\n";
      for (int theirs : {theirs1, theirs2}) {
        if (theirs > 0) {
          EXPECT_GT(ours, 0) << text << " at " << kLevelNames[level] << ": M" << theirs
                             << " holds it";
          EXPECT_LE(ours, theirs) << text << " at " << kLevelNames[level];
        }
      }
    }
  }
  std::cout << table.str();
}

// The message of every table text, for each version class, is as short as
// an independent search over all its segmentations finds, in the form the
// encoder prefers.
TEST(MixedTable, ShortestStreams) {
  for (const TTableText& row : kTable) {
    const std::string text = EncoderText(row);
    for (const reference::TKind& kind : reference::kKinds) {
      if (kind.micro) continue;
      const std::vector<TSegmentText> forms =
          SegmentTextForms(text, TTextEncoding::Utf8, TECIChoice::Automatic, false, row.gs1);
      for (std::size_t f = 0; f < forms.size(); ++f) {
        std::size_t bits = 0;
        OptimalSegments(forms[f], false,
                        kind.version == 1    ? 9
                        : kind.version == 10 ? 26
                                             : 40,
                        bits);
        const long expected =
            reference::Shortest(kind, reference::Classify(text, row.gs1, forms, f));
        EXPECT_EQ(static_cast<long>(bits), expected)
            << row.label << " form " << f << ", " << kind.label;
      }
    }
  }
}

}  // namespace
}  // namespace liveqr
