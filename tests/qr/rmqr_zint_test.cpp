// rMQR module for module against zint, an independent encoder, run as its
// command: every version at both levels in every mode, with seeded random
// texts, then FNC1 and ECI headers and the automatic choice of the version.
// The texts keep to characters that make one segment the only shortest
// stream, so that zint's own segmentation writes the same bits as a fixed
// mode.
#include <gtest/gtest.h>

#include <iconv.h>

#include <fstream>
#include <random>
#include <sstream>

#include "peers.h"
#include "qr/capacity.h"
#include "qr/segment.h"
#include "qr_test_support.h"
#include "rmqr_test_support.h"
#include "support/command.h"
#include "support/temp_dir.h"

namespace liveqr {
namespace {

using testing_util::RMQRInput;
using testing_util::RMQRName;
using testing_util::RMQRRows;

// zint's symbol of the text: "--vers" 1 to 32, 0 for the smallest, 33 to 38
// for the smallest of height 7 to 17. Rows of "1" and "0" from its dump,
// which writes each row in hexadecimal digits, four modules a digit; no rows
// when zint refuses the text.
struct TZintRequest {
  std::int32_t Vers = 0;
  TQrEccLevel Level = QrEccLevelM;
  std::string Options;  // "--binary", "--gs1 ...", "--eci=N"
};

std::vector<std::string> ZintRows(const TZintRequest& request, const std::string& text) {
  const test::TCommandResult run =
      test::RunCommand(test::ShellQuoted(LIVEQR_ORACLE_ZINT) + " -b RMQR --dump" +
                       (request.Vers > 0 ? " --vers=" + std::to_string(request.Vers) : "") +
                       " --secure=" + std::to_string(request.Level + 1) + " " + request.Options +
                       " -i " + test::ShellQuoted(test::PeerInputFile(text)));
  if (run.Status != 0) return {};
  return test::ZintDumpRows(run.Out);
}

// The dump pads each row's last digit with light modules: the rows cut to the
// symbol's width.
std::vector<std::string> CutToWidth(std::vector<std::string> rows, std::int32_t width) {
  for (std::string& row : rows)
    if (row.size() > static_cast<std::size_t>(width)) row.resize(static_cast<std::size_t>(width));
  return rows;
}

// The width of the symbol with as many rows whose width the dump rounds up to
// its row length; the widths of one height differ by more than three.
std::int32_t DumpWidth(const std::vector<std::string>& rows) {
  if (rows.empty()) return 0;
  for (std::int32_t v = 1; v <= kMaxRMQRVersion; ++v) {
    const TRMQRSize& size = kRMQRSizes[static_cast<std::size_t>(v - 1)];
    if (size.Height == static_cast<std::int32_t>(rows.size()) &&
        (size.Width + 3) / 4 * 4 == static_cast<std::int32_t>(rows[0].size()))
      return size.Width;
  }
  return 0;
}

// Random texts of one mode. Alphanumeric texts never hold two digits in a
// row and byte texts no alphanumeric character, so no mix of modes is shorter;
// Kanji texts are first-level kanji, which every Shift JIS table maps alike.
const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

std::string RandomKanji(std::int32_t count, std::mt19937& rng) {
  std::string text;
  while (static_cast<std::int32_t>(text.size()) < 2 * count) {
    const std::uint32_t lead = 0x88 + rng() % 0x11;   // 0x88 to 0x98
    const std::uint32_t trail = 0x40 + rng() % 0xBD;  // 0x40 to 0xFC
    if (trail == 0x7F || (lead == 0x88 && trail < 0x9F) || (lead == 0x98 && trail > 0x72)) continue;
    text += static_cast<char>(lead);
    text += static_cast<char>(trail);
  }
  return text;
}

std::string RandomText(TQrMode mode, std::int32_t count, std::mt19937& rng) {
  if (mode == QrKanji) return RandomKanji(count, rng);
  std::string text;
  while (static_cast<std::int32_t>(text.size()) < count) {
    const std::uint32_t r = rng();
    char c;
    if (mode == QrNumeric) {
      c = static_cast<char>('0' + r % 10);
    } else if (mode == QrAlphanumeric) {
      const bool afterDigit = !text.empty() && text.back() >= '0' && text.back() <= '9';
      c = r % 45 < 10 && !afterDigit ? static_cast<char>('0' + r % 10) : kLetters[r % 35];
    } else {
      c = static_cast<char>(r % 256);
      if (ClassifyChar(static_cast<unsigned char>(c), false) != QrBytes) continue;
    }
    text += c;
  }
  return text;
}

// Shift JIS as UTF-8, which zint reads and turns back into Shift JIS.
std::string ShiftJisToUtf8(const std::string& sjis) {
  iconv_t cd = iconv_open("UTF-8", "SHIFT_JIS");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  std::string in = sjis, out(sjis.size() * 3, '\0');
  char* src = in.data();
  char* dst = out.data();
  std::size_t left = in.size(), room = out.size();
  const std::size_t done = iconv(cd, &src, &left, &dst, &room);
  iconv_close(cd);
  EXPECT_NE(done, static_cast<std::size_t>(-1)) << "not Shift JIS";
  out.resize(out.size() - room);
  return out;
}

// The most characters of the mode that the version holds at the level, after
// header bits of headers.
std::int32_t MostCharacters(std::int32_t version, TQrEccLevel level, TQrMode mode,
                            std::int32_t headers = 0) {
  const TSymbolKind kind = TSymbolKind::RMQRVersion(version);
  const std::int32_t width = CountIndicatorBits(mode, kind);
  const std::int32_t room = 8 * DataCodewords(kind, level) - headers - 3 - width;
  std::int32_t n = 0;
  while (ModeDataBits(mode, n + 1) <= room && n + 1 < (1 << width)) ++n;
  return n;
}

// The longest text a quarter of the time, else any length from 1.
std::int32_t RandomLength(std::int32_t most, std::mt19937& rng) {
  return rng() % 4 == 0 ? most
                        : 1 + static_cast<std::int32_t>(rng() % static_cast<std::uint32_t>(most));
}

const char* ModeName(TQrMode mode) {
  static const char* const kNames[] = {"auto", "numeric", "alphanumeric", "byte", "Kanji"};
  return kNames[mode];
}

// Ours against zint's; counts the cases and stops reporting after five
// failures.
struct TComparison {
  std::int32_t Cases = 0;
  std::int32_t Equal = 0;
  void Compare(const std::string& what, const TQRInput& ours, const TZintRequest& theirs,
               const std::string& zintText) {
    ++Cases;
    TQRUsedSettings used;
    std::vector<std::string> rows;
    try {
      rows = RMQRRows(ours, &used);
    } catch (const QRException& e) {
      if (Cases - Equal <= 5) ADD_FAILURE() << what << ": ours raised " << e.what();
      return;
    }
    const std::vector<std::string> zint = ZintRows(theirs, zintText);
    const std::string difference =
        zint.empty() ? "zint refused it"
                     : testing_util::FirstRowDifference(rows, CutToWidth(zint, DumpWidth(zint)));
    if (difference.empty()) {
      ++Equal;
      return;
    }
    if (Cases - Equal <= 5)
      ADD_FAILURE() << what << " (ours " << RMQRName(used.Version) << "): " << difference;
  }
};

#define LIVEQR_SKIP_WITHOUT_ZINT() \
  if (std::string(LIVEQR_ORACLE_ZINT).empty()) GTEST_SKIP() << "zint is not installed"

// 32 versions x 2 levels x 4 modes.
TEST(RMQRZint, EveryVersionLevelAndMode) {
  LIVEQR_SKIP_WITHOUT_ZINT();
  std::mt19937 rng(2394);
  TComparison comparison;
  for (std::int32_t version = 1; version <= kMaxRMQRVersion; ++version)
    for (TQrEccLevel level : {QrEccLevelM, QrEccLevelH})
      for (TQrMode mode : {QrNumeric, QrAlphanumeric, QrBytes, QrKanji}) {
        const std::string text =
            RandomText(mode, RandomLength(MostCharacters(version, level, mode), rng), rng);
        TZintRequest zint{version, level, mode == QrKanji ? "" : "--binary"};
        comparison.Compare(RMQRName(version) + (level == QrEccLevelH ? "-H " : "-M ") +
                               ModeName(mode) + " of " + std::to_string(text.size()) + " bytes",
                           RMQRInput(text, version, level, mode), zint,
                           mode == QrKanji ? ShiftJisToUtf8(text) : text);
      }
  RecordProperty("cases", comparison.Cases);
  EXPECT_EQ(comparison.Cases, 32 * 2 * 4);
  EXPECT_EQ(comparison.Equal, comparison.Cases);
}

// FNC1 in the first position (GS1 element strings of fixed-length numeric
// identifiers) and ECI headers, every version at both levels.
TEST(RMQRZint, GS1AndECIHeaders) {
  LIVEQR_SKIP_WITHOUT_ZINT();
  std::mt19937 rng(2395);
  TComparison comparison;
  static const char* const kIdentifiers[][2] = {
      {"01", "14"}, {"17", "6"}, {"11", "6"}, {"00", "18"}, {"15", "6"}};
  for (std::int32_t version = 1; version <= kMaxRMQRVersion; ++version)
    for (TQrEccLevel level : {QrEccLevelM, QrEccLevelH}) {
      // Digits only: FNC1 indicator, then one numeric segment.
      const std::int32_t room = MostCharacters(version, level, QrNumeric, 3);
      std::string pairs;
      std::int32_t digits = 0;
      for (int tries = 0; tries < 8; ++tries) {
        const auto& id = kIdentifiers[rng() % 5];
        const std::int32_t length = 2 + std::stoi(id[1]);
        if (digits + length > room) continue;
        pairs += std::string("(") + id[0] + ")" + RandomText(QrNumeric, length - 2, rng);
        digits += length;
      }
      if (!pairs.empty()) {
        TQRInput gs1 = RMQRInput(pairs, version, level);
        gs1.FNC1Type = fnc1GS1;
        gs1.FNC1InputType = gs1Classic;
        comparison.Compare(RMQRName(version) + " GS1 " + pairs, gs1,
                           {version, level, "--gs1 --gs1parens --gs1nocheck"}, pairs);
      }
      // Bytes after an ECI designator of each length.
      static const std::int32_t kECIs[] = {4, 26, 127, 128, 899, 16383, 16384, 999999};
      const std::int32_t eci = kECIs[rng() % 8];
      const std::int32_t eciBits = eci < 128 ? 11 : eci < 16384 ? 19 : 27;
      const std::int32_t most = MostCharacters(version, level, QrBytes, eciBits);
      if (most < 1) continue;
      const std::string text = RandomText(QrBytes, RandomLength(most, rng), rng);
      TQRInput withECI = RMQRInput(text, version, level, QrBytes);
      withECI.ECI = eci;
      comparison.Compare(RMQRName(version) + " ECI " + std::to_string(eci), withECI,
                         {version, level, "--binary --eci=" + std::to_string(eci)}, text);
    }
  RecordProperty("cases", comparison.Cases);
  EXPECT_GE(comparison.Cases, 120);
  EXPECT_EQ(comparison.Equal, comparison.Cases);
}

// The automatic choice, the smallest by area and the smallest of a height,
// as zint makes it.
TEST(RMQRZint, AutomaticChoice) {
  LIVEQR_SKIP_WITHOUT_ZINT();
  std::mt19937 rng(2396);
  TComparison comparison;
  for (std::int32_t i = 0; i < 96; ++i) {
    const TQrEccLevel level = i % 2 == 0 ? QrEccLevelM : QrEccLevelH;
    const TQrMode mode = static_cast<TQrMode>(QrNumeric + i % 3);
    const std::int32_t height = i % 4 == 0 ? 0 : kRMQRSizes[rng() % 32].Height;
    std::int32_t most = 0;
    for (std::int32_t v = 1; v <= kMaxRMQRVersion; ++v)
      if (height == 0 || kRMQRSizes[static_cast<std::size_t>(v - 1)].Height == height)
        most = std::max(most, MostCharacters(v, level, mode));
    const std::string text = RandomText(mode, RandomLength(most, rng), rng);
    TQRInput ours = RMQRInput(text, 0, level, mode);
    ours.RMQRHeight = height;
    comparison.Compare("automatic, height " + std::to_string(height) + ", " + ModeName(mode) +
                           " of " + std::to_string(text.size()),
                       ours, {height == 0 ? 0 : 33 + (height - 7) / 2, level, "--binary"}, text);
  }
  RecordProperty("cases", comparison.Cases);
  EXPECT_EQ(comparison.Equal, comparison.Cases);
}

}  // namespace
}  // namespace liveqr
