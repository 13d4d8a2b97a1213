// rMQR, the encoder's third symbol kind: its tables against what follows from
// them, its symbols against zint's encode table module for module, and the
// automatic choice of the version.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "gf_reference.h"
#include "qr/capacity.h"
#include "qr/format_info.h"
#include "qr/function_patterns.h"
#include "qr/interleave.h"
#include "qr/message.h"
#include "qr/mixed_data.h"
#include "qr/padding.h"
#include "qr/placement.h"
#include "qr/reed_solomon.h"
#include "qr/segment.h"
#include "qr/test_access.h"
#include "qr/version_select.h"
#include "qr_test_support.h"
#include "rmqr_test_support.h"

namespace liveqr {
namespace {

using testing_util::RMQRInput;
using testing_util::RMQRName;
using testing_util::RMQRRows;

constexpr TQrEccLevel kRMQRLevels[] = {QrEccLevelM, QrEccLevelH};

TQRCode RMQRCode(std::int32_t version, TQrEccLevel level = QrEccLevelM) {
  TQRCode code;
  code.RMQR = true;
  code.Version = version;
  code.EccLevel = level;
  code.Mask = 4;
  code.SymbolWidth = code.Kind().Width();
  code.SymbolHeight = code.Kind().Height();
  return code;
}

TEST(RMQRKind, NumberingAndSizes) {
  for (std::int32_t v = 1; v <= kMaxRMQRVersion; ++v) {
    const TSymbolKind kind = TSymbolKind::RMQRVersion(v);
    ASSERT_TRUE(kind.IsValid()) << v;
    EXPECT_EQ(TSymbolKind::FromIndex(kind.Index()).Version, v);
    EXPECT_TRUE(TSymbolKind::FromIndex(kind.Index()).RMQR);
    EXPECT_EQ(kind.Index(), kSquareKindCount + static_cast<std::size_t>(v - 1));
    EXPECT_EQ(RMQRVersionOf(kind.Height(), kind.Width()), v);
    EXPECT_TRUE(IsRMQRHeight(kind.Height()) && IsRMQRWidth(kind.Width()));
    EXPECT_EQ(kind.Side(), -1) << "not square";
    EXPECT_EQ(kind.MaxVersion(), 32);
    EXPECT_EQ(kind.TerminatorLength(), 3u);
    EXPECT_EQ(kind.LastCodewordBits(), 8);
    EXPECT_EQ(kind.Masks().Count, 1u);
    EXPECT_TRUE(kind.AllowsMask(4));
    EXPECT_FALSE(kind.AllowsMask(0));
  }
  EXPECT_EQ(RMQRName(1), "R7x43");
  EXPECT_EQ(RMQRName(11), "R11x27");
  EXPECT_EQ(RMQRName(32), "R17x139");
  EXPECT_FALSE(TSymbolKind::RMQRVersion(0).IsValid());
  EXPECT_FALSE(TSymbolKind::RMQRVersion(33).IsValid());
  EXPECT_EQ(TSymbolKind::RMQRVersion(33).Width(), -1);
  EXPECT_EQ(RMQRVersionOf(7, 27), 0) << "R7x27 does not exist";
  EXPECT_FALSE(IsRMQRHeight(8));
  EXPECT_FALSE(IsRMQRWidth(45));
  // The automatic order: every version once, areas never falling.
  std::int32_t area = 0;
  std::vector<bool> seen(kMaxRMQRVersion + 1, false);
  for (std::int32_t v : kRMQRVersionsByArea) {
    const TSymbolKind kind = TSymbolKind::RMQRVersion(v);
    EXPECT_GE(kind.Width() * kind.Height(), area) << RMQRName(v);
    area = kind.Width() * kind.Height();
    EXPECT_FALSE(seen[static_cast<std::size_t>(v)]);
    seen[static_cast<std::size_t>(v)] = true;
  }
}

// The block table agrees with the capacities, every block of a symbol has as
// many error-correction codewords, and both levels fill the same codewords.
TEST(RMQRTables, BlocksAddUpToTheCapacities) {
  for (std::int32_t v = 1; v <= kMaxRMQRVersion; ++v) {
    const TSymbolKind kind = TSymbolKind::RMQRVersion(v);
    std::int32_t total[2] = {0, 0};
    for (std::size_t l = 0; l < 2; ++l) {
      const TECBlockCell& cell = ECBlocks(kind, kRMQRLevels[l]);
      const TECBlockGroup& g1 = cell.Group1;
      const TECBlockGroup& g2 = cell.Group2;
      ASSERT_GT(g1.Blocks, 0) << RMQRName(v);
      EXPECT_EQ(g1.Blocks * g1.DataCodewords + g2.Blocks * g2.DataCodewords,
                DataCodewords(kind, kRMQRLevels[l]))
          << RMQRName(v);
      total[l] = g1.Blocks * g1.TotalCodewords + g2.Blocks * g2.TotalCodewords;
      EXPECT_EQ(g1.TotalECCodewords, total[l] - DataCodewords(kind, kRMQRLevels[l]));
      if (g2.Blocks > 0) {
        EXPECT_EQ(g2.TotalCodewords - g2.DataCodewords, g1.TotalCodewords - g1.DataCodewords);
        EXPECT_EQ(g2.DataCodewords, g1.DataCodewords + 1);
      }
    }
    EXPECT_EQ(total[0], total[1]) << RMQRName(v);
    for (TQrEccLevel missing : {QrEccLevelL, QrEccLevelQ}) {
      EXPECT_EQ(DataCodewords(kind, missing), 0);
      EXPECT_EQ(ECBlocks(kind, missing).Group1.Blocks, 0);
    }
  }
  EXPECT_EQ(DataCodewords(TSymbolKind::RMQRVersion(32), QrEccLevelM), 152);
  EXPECT_EQ(DataCodewords(TSymbolKind::RMQRVersion(1), QrEccLevelH), 3);
}

// Every block's error-correction count has its generator, 9 and 12 only
// with rMQR's.
TEST(RMQRTables, EveryBlockHasItsGenerator) {
  for (std::int32_t v = 1; v <= kMaxRMQRVersion; ++v)
    for (TQrEccLevel level : kRMQRLevels) {
      const TECBlockCell& cell = ECBlocks(TSymbolKind::RMQRVersion(v), level);
      const int n = cell.Group1.TotalCodewords - cell.Group1.DataCodewords;
      const TGeneratorPolynomial* g = FindGenerator(n, true);
      ASSERT_NE(g, nullptr) << RMQRName(v) << " n = " << n;
      const std::vector<std::uint8_t> poly = reference::Generator(n);
      for (int i = 0; i < n; ++i)
        EXPECT_EQ(GaloisExp(g->Exponents[static_cast<std::size_t>(i)]),
                  poly[static_cast<std::size_t>(i + 1)])
            << "n = " << n << ", coefficient " << i;
    }
  EXPECT_EQ(FindGenerator(9), nullptr);
  EXPECT_EQ(FindGenerator(12), nullptr);
  EXPECT_NE(FindGenerator(9, true), nullptr);
}

// The codewords and remainder bits fill every free module of the layout.
TEST(RMQRTables, CodewordsFillTheDataModules) {
  for (std::int32_t v = 1; v <= kMaxRMQRVersion; ++v) {
    for (TQrEccLevel level : kRMQRLevels) {
      const TQRCode code = RMQRCode(v, level);
      TMatrix matrix;
      testing_util::BuildReserved(code, matrix);
      EXPECT_EQ(DataCellOrder(code, matrix).size(), SymbolBitCount(code)) << RMQRName(v);
      EXPECT_LT(RemainderBitCount(code.Kind()), 8);
    }
  }
}

// Each count width is the narrowest whose counts reach the most characters of
// the mode that the version holds at level M with that width.
TEST(RMQRTables, CountWidthsAreTheNarrowestThatSuffice) {
  for (std::int32_t v = 1; v <= kMaxRMQRVersion; ++v) {
    const TSymbolKind kind = TSymbolKind::RMQRVersion(v);
    const std::int32_t capacity = 8 * DataCodewords(kind, QrEccLevelM);
    for (TQrMode mode : {QrNumeric, QrAlphanumeric, QrBytes, QrKanji}) {
      const auto most = [&](std::int32_t width) {
        std::int32_t n = 0;
        while (3 + width + ModeDataBits(mode, n + 1) <= capacity) ++n;
        return n;
      };
      std::int32_t narrowest = 1;
      while ((1 << narrowest) - 1 < most(narrowest)) ++narrowest;
      EXPECT_EQ(CountIndicatorBits(mode, kind), narrowest) << RMQRName(v) << " mode " << mode;
      EXPECT_EQ(ModeIndicator(mode, kind).size(), 3u);
      EXPECT_TRUE(VersionHasMode(mode, kind));
    }
  }
}

// The format information: the two masks over the BCH code, and where each
// side's bits lie.
TEST(RMQRFormat, BitsAndPlaces) {
  EXPECT_EQ(FormatBits(RMQRCode(1), true), "011111101010110010");
  EXPECT_EQ(FormatBits(RMQRCode(1), false), std::string(18, '0'));
  EXPECT_EQ(RMQRFormatCode(1, false, true), kRMQRSubFinderSideMask);
  // Version 32 at H: data bits 111111.
  EXPECT_EQ(RMQRFormatCode(32, true, false) ^ kRMQRFinderSideMask, BCH18(63));
  const TQRCode code = RMQRCode(20, QrEccLevelH);
  TMatrix matrix;
  matrix.SetSize(code.SymbolWidth, code.SymbolHeight);
  PlaceFormatAndVersion(code, matrix, true);
  const std::uint32_t left = RMQRFormatCode(20, true, false);
  const std::uint32_t right = RMQRFormatCode(20, true, true);
  const std::int32_t w = code.SymbolWidth;
  const std::int32_t h = code.SymbolHeight;
  for (std::int32_t k = 0; k < 18; ++k) {
    const std::int32_t lx = k < 15 ? 8 + k / 5 : 11;
    const std::int32_t ly = k < 15 ? 1 + k % 5 : k - 14;
    const std::int32_t rx = k < 15 ? w - 8 + k / 5 : w - 20 + k;
    const std::int32_t ry = k < 15 ? h - 6 + k % 5 : h - 6;
    EXPECT_EQ(matrix.IsDark(lx, ly), ((left >> k) & 1) == 1) << k;
    EXPECT_EQ(matrix.IsDark(rx, ry), ((right >> k) & 1) == 1) << k;
  }
}

// zint's table: a case's request, and its symbol as zint made it.
struct TZintCase {
  std::string Name;
  TQRInput Input;
  std::vector<std::string> Rows;
};

std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

std::vector<TZintCase> ZintEncodeTable() {
  std::ifstream file(LIVEQR_RMQR_ZINT_TABLE);
  std::vector<TZintCase> cases;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line.compare(0, 5, "case ") != 0) {
      if (!cases.empty()) cases.back().Rows.push_back(line);
      continue;
    }
    std::istringstream fields(line.substr(5));
    std::string index, level, version, hex;
    fields >> index >> level >> version >> hex;
    TZintCase c;
    c.Name = "case " + index + " (" + line.substr(line.find(hex) + hex.size() + 1) + ")";
    const std::string text = FromHex(hex);
    const bool automatic = version == "auto" || version[0] == 'h';
    c.Input = RMQRInput(text, automatic ? 0 : std::stoi(version),
                        level == "H" ? QrEccLevelH : QrEccLevelM);
    if (version[0] == 'h') c.Input.RMQRHeight = std::stoi(version.substr(1));
    // zint segments optimally; it reads its input as UTF-8 and writes Kanji
    // for the characters Shift JIS holds.
    c.Input.Segments = {TSegmentation::Optimal, TTextEncoding::Bytes, false};
    for (unsigned char ch : text)
      if (ch >= 0x80) c.Input.Segments.Encoding = TTextEncoding::Utf8;
    cases.push_back(std::move(c));
  }
  return cases;
}

TEST(RMQRZintTable, ModuleForModule) {
  const std::vector<TZintCase> cases = ZintEncodeTable();
  // Every case of test_rmqr_encode in zint 2.11.1.
  ASSERT_EQ(cases.size(), 28u);
  std::size_t matched = 0;
  for (const TZintCase& c : cases) {
    const std::string difference = testing_util::FirstRowDifference(RMQRRows(c.Input), c.Rows);
    if (difference.empty()) {
      ++matched;
    } else {
      ADD_FAILURE() << c.Name << ": " << difference;
    }
  }
  EXPECT_EQ(matched, cases.size());
}

// The rows of zint's other tables, from tests/qr/data/zint_rmqr_codewords.txt.
std::vector<std::vector<std::string>> ZintRowsOf(const std::string& kind) {
  std::ifstream file(LIVEQR_RMQR_ZINT_CODEWORDS);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(file, line);) {
    std::istringstream fields(line);
    std::vector<std::string> row;
    for (std::string field; fields >> field;) row.push_back(field);
    if (!row.empty() && row[0] == kind) rows.push_back(row);
  }
  return rows;
}

// The most characters of each mode at each version and level (zint's
// test_rmqr_large), and one more.
TEST(RMQRZintTable, Capacities) {
  const std::vector<std::vector<std::string>> rows = ZintRowsOf("capacity");
  ASSERT_EQ(rows.size(), 512u) << "32 versions, 2 levels, 4 modes, the most and one more";
  std::size_t matched = 0;
  for (const std::vector<std::string>& row : rows) {
    const char byte = static_cast<char>(std::stoi(row[3], nullptr, 16));
    const TQrMode mode = byte == '1'      ? QrNumeric
                         : byte == 'A'    ? QrAlphanumeric
                         : byte == '\x81' ? QrKanji
                                          : QrBytes;
    const TQRInput input =
        RMQRInput(std::string(static_cast<std::size_t>(std::stoi(row[4])), byte), std::stoi(row[2]),
                  row[1] == "H" ? QrEccLevelH : QrEccLevelM, mode);
    const TQRErrorCode error = RaisedError([&] { RMQRRows(input); }).Code;
    const bool fits = row[5] == "yes";
    if (error == (fits ? qeOK : qeOutOfMaxCapacity)) {
      ++matched;
    } else {
      ADD_FAILURE() << RMQRName(input.Version) << "-" << row[1] << " mode " << mode << ", "
                    << row[4] << " bytes: " << QRErrorCodeName(error);
    }
  }
  EXPECT_EQ(matched, rows.size());
}

std::string HexOfBits(const std::string& bits) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (std::size_t i = 0; i + 8 <= bits.size(); i += 8) {
    const int v = std::stoi(bits.substr(i, 8), nullptr, 2);
    hex += kDigits[v >> 4];
    hex += kDigits[v & 15];
  }
  return hex;
}

// The data codewords of a request, terminator and padding included, and the
// message's length before them.
std::string DataCodewordsOf(const TQRInput& input, TQRCode& code, std::size_t& messageBits) {
  code = StartQRCode(input);
  const std::string text = PrepareGS1Text(input);
  std::string bits;
  if (input.Segments.Segmentation == TSegmentation::Optimal && input.Mode == QrAutomatic) {
    bits = ChooseMixedMessage(code, text);
  } else {
    const TMessagePlan plan = PlanMessage(code, text);
    ChooseVersion(code, text, plan);
    AppendMessage(code, plan, text, bits);
  }
  messageBits = bits.size();
  CompleteDataBits(code, bits);
  return HexOfBits(bits);
}

// The data codewords of zint's test_rmqr_optimize, test_rmqr_gs1 and the rows
// of test_rmqr_input whose bytes go in as they are.
TEST(RMQRZintTable, DataCodewords) {
  const std::vector<std::vector<std::string>> rows = ZintRowsOf("codewords");
  ASSERT_EQ(rows.size(), 22u + 11u + 17u);
  // Where zint cuts the text otherwise, the length of its message in bits:
  // two ties (optimize 10, "ABCa": A3 B1 for its B4; optimize 15: B8 N5 B34
  // for its B47), and four GS1 strings where ours is shorter: a "%" before a
  // separator goes as two bytes, 23 bits, where zint writes "%%%" as
  // alphanumeric characters, 25 bits (gs1 5 and 7), and the longer runs of
  // "%" of gs1 11 and 12 likewise.
  const std::map<std::string, std::size_t> otherCuts = {{"optimize 10", 38}, {"optimize 15", 1216},
                                                        {"gs1 5", 78},       {"gs1 7", 85},
                                                        {"gs1 11", 140},     {"gs1 12", 262}};
  std::size_t matched = 0;
  std::size_t cutOtherwise = 0;
  for (const std::vector<std::string>& row : rows) {
    // codewords TABLE INDEX INPUT ECI LEVEL VERSION TEXT COUNT CODEWORDS
    const std::string& input = row[3];
    std::string text = FromHex(row[7]);
    TQRInput request = RMQRInput(text, row[6] == "-" ? 0 : std::stoi(row[6]),
                                 row[5] == "H" ? QrEccLevelH : QrEccLevelM);
    if (row[4] != "-") request.ECI = std::stoi(row[4]);
    if (input == "utf8") {
      // zint writes Shift JIS where that holds the text: one of the forms the
      // optimal road tries with automatic ECI.
      request.Segments = kOptimalUtf8;
    } else {
      request.Segments = {TSegmentation::Optimal, TTextEncoding::Bytes, false};
    }
    if (input == "gs1") {
      for (char& c : text) c = c == '[' ? '(' : c == ']' ? ')' : c;
      request.Text = text;
      request.FNC1Type = fnc1GS1;
      request.FNC1InputType = gs1Classic;
    }
    TQRCode code;
    std::size_t bits = 0;
    std::string ours = DataCodewordsOf(request, code, bits);
    if (row[5] == "-" &&
        bits < static_cast<std::size_t>(8 * DataCodewords(code.Kind(), QrEccLevelH))) {
      // zint's automatic level: H where the version chosen at M holds the
      // stream with room to spare.
      request.EccLevel = QrEccLevelH;
      request.Version = code.Version;
      ours = DataCodewordsOf(request, code, bits);
    }
    const std::size_t count = static_cast<std::size_t>(std::stoi(row[8]));
    const std::string& theirs = row[9];
    const std::string what = "test_rmqr_" + row[1] + " " + row[2] + " (" + RMQRName(code.Version) +
                             (code.EccLevel == QrEccLevelH ? "-H)" : "-M)");
    const auto other = otherCuts.find(row[1] + " " + row[2]);
    if (ours.size() == 2 * count && ours.compare(0, theirs.size(), theirs) == 0) {
      ++matched;
      EXPECT_EQ(other, otherCuts.end()) << what << " matches now";
    } else if (other != otherCuts.end() && ours.size() == 2 * count && bits <= other->second) {
      ++cutOtherwise;
    } else {
      ADD_FAILURE() << what << ": ours " << ours.size() / 2 << " codewords " << ours << ", zint's "
                    << count << " " << theirs;
    }
  }
  EXPECT_EQ(matched, rows.size() - otherCuts.size());
  EXPECT_EQ(cutOtherwise, otherCuts.size());
}

// The sizes of zint's test_rmqr_options: fixed versions, heights and the
// automatic version at each level, and zint's automatic level.
TEST(RMQRZintTable, Sizes) {
  const std::vector<std::vector<std::string>> rows = ZintRowsOf("size");
  ASSERT_EQ(rows.size(), 69u);
  std::size_t matched = 0;
  for (const std::vector<std::string>& row : rows) {
    // size INDEX LEVEL VERSION TEXT FITS ROWS WIDTH
    const std::string& version = row[3];
    static const std::map<std::string, TQrEccLevel> kLevels = {{"L", QrEccLevelL},
                                                               {"M", QrEccLevelM},
                                                               {"Q", QrEccLevelQ},
                                                               {"H", QrEccLevelH},
                                                               {"-", QrEccLevelM}};
    TQRInput request =
        RMQRInput(FromHex(row[4]), version == "-" || version[0] == 'h' ? 0 : std::stoi(version),
                  kLevels.at(row[2]));
    if (version[0] == 'h') request.RMQRHeight = std::stoi(version.substr(1));
    request.Segments = kOptimalUtf8;
    TQRCode code;
    std::size_t bits = 0;
    TQRErrorCode error = RaisedError([&] { DataCodewordsOf(request, code, bits); }).Code;
    if (error == qeOK && row[2] == "-" &&
        bits < static_cast<std::size_t>(8 * DataCodewords(code.Kind(), QrEccLevelH))) {
      // zint's automatic level, as in DataCodewords.
      request.EccLevel = QrEccLevelH;
      request.Version = code.Version;
    } else if (error == qeOK) {
      request.Version = code.Version;
    }
    std::vector<std::string> symbol;
    if (error == qeOK) error = RaisedError([&] { symbol = RMQRRows(request); }).Code;
    const bool fits = row[5] == "yes";
    const bool sameSize =
        !fits || (symbol.size() == static_cast<std::size_t>(std::stoi(row[6])) &&
                  symbol[0].size() == static_cast<std::size_t>(std::stoi(row[7])));
    if ((error == qeOK) == fits && sameSize) {
      ++matched;
    } else {
      ADD_FAILURE() << "test_rmqr_options " << row[1] << ": " << QRErrorCodeName(error) << ", "
                    << symbol.size() << " rows of " << (symbol.empty() ? 0 : symbol[0].size())
                    << ", zint " << row[5] << " " << row[6] << " x " << row[7];
    }
  }
  EXPECT_EQ(matched, rows.size());
}

// Whether a fixed version holds the request.
bool Holds(TQRInput input, std::int32_t version) {
  input.Version = version;
  input.RMQRHeight = input.RMQRWidth = 0;
  return RaisedError([&] { RMQRRows(input); }).Code == qeOK;
}

// The automatic choice takes the smallest area that holds the text, among the
// versions of the height or width asked for.
TEST(RMQRChoice, SmallestAreaOfTheAskedSize) {
  for (TQrEccLevel level : kRMQRLevels) {
    for (std::int32_t digits = 1; digits <= 361; digits += 9) {
      for (std::int32_t height : {0, 7, 11, 17}) {
        for (std::int32_t width : {0, 43, 139}) {
          TQRInput input = RMQRInput(std::string(static_cast<std::size_t>(digits), '7'), 0, level);
          input.RMQRHeight = height;
          input.RMQRWidth = width;
          std::int32_t best = 0;
          for (std::int32_t v = 1; v <= kMaxRMQRVersion; ++v) {
            const TSymbolKind kind = TSymbolKind::RMQRVersion(v);
            if ((height != 0 && kind.Height() != height) || (width != 0 && kind.Width() != width))
              continue;
            if (!Holds(input, v)) continue;
            const TSymbolKind chosen = TSymbolKind::RMQRVersion(best);
            if (best == 0 || kind.Width() * kind.Height() < chosen.Width() * chosen.Height())
              best = v;
          }
          TQRUsedSettings used;
          const TQRErrorRecord error = RaisedError([&] { RMQRRows(input, &used); });
          const std::string where = std::to_string(digits) + " digits, height " +
                                    std::to_string(height) + ", width " + std::to_string(width);
          if (best == 0) {
            EXPECT_EQ(error.Code, qeNoVersionFits) << where;
            continue;
          }
          ASSERT_EQ(error.Code, qeOK) << where;
          EXPECT_TRUE(used.RMQR);
          EXPECT_FALSE(used.MicroQR);
          EXPECT_EQ(used.Version, best) << where;
        }
      }
    }
  }
}

TEST(RMQRChoice, RefusalsAndTheFixedMask) {
  // Levels L and Q do not exist.
  for (TQrEccLevel level : {QrEccLevelL, QrEccLevelQ}) {
    EXPECT_EQ(RaisedError([&] { RMQRRows(RMQRInput("1", 0, level)); }).Code, qeNoVersionFits);
    const TQRErrorRecord fixed = RaisedError([&] { RMQRRows(RMQRInput("1", 5, level)); });
    EXPECT_EQ(fixed.Code, qeOutOfMaxCapacity);
    EXPECT_EQ(fixed.Idx, 0);
  }
  // A height no version has, and a text too long for the version.
  TQRInput input = RMQRInput("1", 0, QrEccLevelM);
  input.RMQRHeight = 8;
  EXPECT_EQ(RaisedError([&] { RMQRRows(input); }).Code, qeNoVersionFits);
  const TQRErrorRecord full =
      RaisedError([&] { RMQRRows(RMQRInput("1234567890123", 1, QrEccLevelM)); });
  EXPECT_EQ(full.Code, qeOutOfMaxCapacity);
  EXPECT_EQ(full.Idx, 6);
  // No structured append, neither a symbol of a sequence nor a split.
  input = RMQRInput("ABC", 0, QrEccLevelM);
  input.SegmentIndex = 1;
  input.SegmentCount = 2;
  const TQRErrorRecord append = RaisedError([&] { RMQRRows(input); });
  EXPECT_EQ(append.Code, qeNoStructuredAppend);
  EXPECT_EQ(append.Idx, 2);
  input = RMQRInput("ABC", 3, QrEccLevelM);
  EXPECT_EQ(RaisedError([&] { SplitTextForSymbols(input); }).Code, qeNoStructuredAppend);
  // Whatever mask is asked for, the one mask is used.
  const std::vector<std::string> rows = RMQRRows(RMQRInput("HELLO", 7, QrEccLevelH));
  for (std::int32_t mask : {-1, 0, 3, 4, 7}) {
    TQRInput masked = RMQRInput("HELLO", 7, QrEccLevelH);
    masked.Mask = mask;
    TQRUsedSettings used;
    EXPECT_EQ(RMQRRows(masked, &used), rows) << mask;
    EXPECT_EQ(used.Mask, 4);
  }
}

// rMQR's headers have 3-bit indicators: ECI 111, FNC1 101 and 110, and a
// 3-bit terminator.
TEST(RMQRMessage, HeadersAndTerminator) {
  struct Case {
    const char* text;
    TFNC1Type fnc1;
    std::int32_t eci;
    const char* bits;  // in R7x139, spaces between the parts
  };
  const Case cases[] = {
      {"a", fnc1None, 26, "111 00011010 011 000001 01100001"},
      {"01", fnc1GS1, -1, "101 001 0000010 0000001"},
      {"37A", fnc1SecondPosition, -1, "110 00100101 010 000001 001010"},
  };
  for (const Case& c : cases) {
    QRRequest request;
    request.input = RMQRInput(c.text, 5, QrEccLevelM);
    request.input.FNC1Type = c.fnc1;
    request.input.ECI = c.eci;
    TQRCode code = request.Code();
    std::string expected = c.bits;
    expected.erase(std::remove(expected.begin(), expected.end(), ' '), expected.end());
    EXPECT_EQ(BuildMessageBits(code, c.text), expected) << c.text;
  }
  QRRequest digits;
  TQRCode code;
  // R7x43-M holds 48 bits: 3 + 4 + 17 for five digits, then the terminator.
  digits.input = RMQRInput("12345", 1, QrEccLevelM);
  code = digits.Code();
  EXPECT_EQ(BuildDataBits(code, "12345").substr(24, 8), "00000000");
  EXPECT_EQ(BuildDataBits(code, "12345").substr(32), "1110110000010001");
}

}  // namespace
}  // namespace liveqr
