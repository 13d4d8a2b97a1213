// Module-for-module comparison with two independent encoders: qrcodegen for
// QR Code, segno for Micro QR and for Kanji mode.
#include <gtest/gtest.h>

#include <qrcodegen.hpp>
#include <sstream>

#include "oracle_cases.h"
#include "support/command.h"
#include "support/files.h"
#include "support/oracles.h"
#include "support/temp_dir.h"

namespace liveqr {
namespace {

using testing_util::Describe;
using testing_util::EncodeCase;
using testing_util::FillText;
using testing_util::SymbolCase;

// Builds the segments by hand from the case's mode, so that qrcodegen does not choose a mode of
// its own. The default branch writes the text as bytes, so a Kanji case must not come here;
// CompareWithQrcodegen passes the other three modes only.
qrcodegen::QrCode ReferenceSymbol(const SymbolCase& c) {
  using qrcodegen::QrSegment;
  std::vector<QrSegment> segments;
  // The ECI designator has to come before the segment it applies to.
  if (c.eci >= 0) segments.push_back(QrSegment::makeEci(c.eci));
  switch (c.mode) {
    case QrNumeric:
      segments.push_back(QrSegment::makeNumeric(c.text.c_str()));
      break;
    case QrAlphanumeric:
      segments.push_back(QrSegment::makeAlphanumeric(c.text.c_str()));
      break;
    default:
      segments.push_back(
          QrSegment::makeBytes(std::vector<std::uint8_t>(c.text.begin(), c.text.end())));
  }
  // Indexed by the numeric value of TQrEccLevel, so the order must stay L, M, Q, H, as in
  // LevelName.
  static const qrcodegen::QrCode::Ecc kLevels[] = {
      qrcodegen::QrCode::Ecc::LOW, qrcodegen::QrCode::Ecc::MEDIUM, qrcodegen::QrCode::Ecc::QUARTILE,
      qrcodegen::QrCode::Ecc::HIGH};
  // Version 0 opens the range 1 to 40 and the smallest that fits is taken; a named version is both
  // ends of the range. The final false turns off the raising of the level when there is room to
  // spare, which would give another symbol than the one asked for.
  return qrcodegen::QrCode::encodeSegments(segments, kLevels[c.level],
                                           c.version == 0 ? 1 : c.version,
                                           c.version == 0 ? 40 : c.version, c.mask, false);
}

// "" when equal, else where and how they differ first.
template <typename IsDark>
std::string FirstDifference(const TMatrix& ours, std::int32_t size, IsDark theirs) {
  // Checked first, so that the loops below never ask either symbol for a module outside it.
  if (ours.Width != size || ours.Height != size)
    return "size " + std::to_string(ours.Width) + " against " + std::to_string(size);
  for (std::int32_t y = 0; y < size; ++y)
    for (std::int32_t x = 0; x < size; ++x)
      if (ours.IsDark(x, y) != theirs(x, y))
        return "first differing module (" + std::to_string(x) + ", " + std::to_string(y) +
               "): ours " + (ours.IsDark(x, y) ? "dark" : "light");
  return "";
}

// Every version, every fixed mask and every mode at one level; half the
// requests name the version, half let both encoders find the smallest that
// holds the text. A quarter of the byte texts carry an ECI designator.
void CompareWithQrcodegen(TQrEccLevel level, std::uint32_t seed) {
  // The fixed seed makes each run draw the same cases. All choices share this one generator, so
  // adding, removing or reordering a draw changes every case after it.
  std::mt19937 rng(seed);
  std::int32_t failures = 0;
  std::int32_t cases = 0;
  for (std::int32_t version = 1; version <= 40; ++version)
    for (std::int32_t mask = 0; mask < 8; ++mask)
      for (TQrMode mode : {QrNumeric, QrAlphanumeric, QrBytes}) {
        SymbolCase c;
        c.version = version;
        c.level = level;
        c.mask = mask;
        c.mode = mode;
        // The draw happens for byte mode only, since && stops at the first false operand.
        if (mode == QrBytes && rng() % 4 == 0) {
          // The values sit on both sides of the designator's length steps: up to 127 it takes 12
          // bits with its mode indicator, from 128 to 16383 it takes 20, and from 16384 on 28.
          static const std::int32_t kECIs[] = {0, 26, 127, 128, 899, 16383, 16384, 999999};
          c.eci = kECIs[rng() % 8];
        }
        // The text is sized for the real version, so this must come before the version is set to
        // 0. A text shorter than the longest may then end up in a smaller symbol than the loop's
        // version, in both encoders alike.
        FillText(c, rng);
        if (rng() % 2 == 0) c.version = 0;
        const qrcodegen::QrCode reference = ReferenceSymbol(c);
        TBarcodeComponent component;
        EncodeCase(c, component);
        ++cases;
        const std::string difference = FirstDifference(
            component.GetMatrix(), reference.getSize(),
            [&](std::int32_t x, std::int32_t y) { return reference.getModule(x, y); });
        const std::int32_t used = component.GetParams().GetQRCode().GetUsedVersion();
        if (difference.empty() && used == reference.getVersion()) continue;
        ADD_FAILURE() << Describe(c) << ": " << (difference.empty() ? "" : difference + "; ")
                      << "version " << used << " against " << reference.getVersion();
        // Five failures end the run, and with it the check of the case count below, which would
        // fail only because of the early return.
        if (++failures == 5) return;
      }
  // 960 cases, which shows that no combination was passed over.
  EXPECT_EQ(cases, 40 * 8 * 3);
}

TEST(Qrcodegen, LevelLModuleForModule) {
  CompareWithQrcodegen(QrEccLevelL, 101);
}
TEST(Qrcodegen, LevelMModuleForModule) {
  CompareWithQrcodegen(QrEccLevelM, 202);
}
TEST(Qrcodegen, LevelQModuleForModule) {
  CompareWithQrcodegen(QrEccLevelQ, 303);
}
TEST(Qrcodegen, LevelHModuleForModule) {
  CompareWithQrcodegen(QrEccLevelH, 404);
}

// Runs segno once over all cases: one request per line in, one symbol per
// line out (see segno_symbols.py).
std::vector<std::string> SegnoSymbols(const std::vector<SymbolCase>& cases) {
  // One file per test: ctest runs the segno tests side by side.
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The test info is null outside a running test, so this function can be called only from within
  // one.
  const std::string input = test::ProgramTempDir().File(std::string("segno_") + info->name());
  std::ostringstream requests;
  for (const SymbolCase& c : cases) {
    // Micro QR has four masks, which segno numbers 0 to 3 and the requests here name by their QR
    // Code numbers 1, 4, 6 and 7; mask 6 is sent as 2. The other entries are -1, so such a mask
    // would quietly ask for automatic selection. A negative mask is passed on before the table is
    // indexed.
    static const std::int32_t kSegnoMicroMask[8] = {-1, 0, -1, -1, 1, -1, 2, 3};
    requests << (c.micro ? "M" : "") << c.version << ' ' << testing_util::LevelName(c.level) << ' '
             << (c.mask < 0 || !c.micro ? c.mask : kSegnoMicroMask[c.mask]) << ' '
             << (c.mode == QrBytes ? "byte" : testing_util::ModeName(c.mode)) << ' '
             << testing_util::Hex(c.text) << '\n';
  }
  test::WriteFileText(input, requests.str());
  const test::TCommandResult run =
      test::RunCommand(test::ShellQuoted(test::OracleProgram(test::TOracle::Segno)) + " " +
                       test::ShellQuoted(LIVEQR_SEGNO_SCRIPT) + " <" + test::ShellQuoted(input));
  // Does not stop the function: the lines read so far are still returned, and the caller's check
  // of their number ends the test.
  EXPECT_EQ(run.Status, 0) << run.Err;
  std::vector<std::string> lines;
  std::istringstream out(run.Out);
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  return lines;
}

// Our symbol and mask for each case against segno's.
void CompareWithSegno(const std::vector<SymbolCase>& cases) {
  const std::vector<std::string> symbols = SegnoSymbols(cases);
  // Answers are matched to cases by position alone, so a missing line would shift all later ones.
  // The assertion leaves this function before symbols is indexed.
  ASSERT_EQ(symbols.size(), cases.size()) << "segno did not answer every case";

  std::int32_t failures = 0;
  for (std::size_t i = 0; i < cases.size() && failures < 5; ++i) {
    const SymbolCase& c = cases[i];
    const std::string& answer = symbols[i];
    TBarcodeComponent component;
    EncodeCase(c, component);
    if (answer.compare(0, 6, "error ") == 0) {
      ADD_FAILURE() << Describe(c) << ": segno says " << answer;
      ++failures;
      continue;
    }
    // An answer is the mask, a space, then the rows separated by "/". The number of rows serves as
    // the side of the symbol.
    std::vector<std::string> rows;
    std::istringstream rowText(answer.substr(answer.find(' ') + 1));
    for (std::string row; std::getline(rowText, row, '/');) rows.push_back(row);
    // The way back from segno's Micro QR numbers, the inverse of kSegnoMicroMask: an answer of 2
    // is our mask 6.
    static const std::int32_t kOurMicroMask[4] = {1, 4, 6, 7};
    const std::int32_t answerMask = std::stoi(answer.substr(0, answer.find(' ')));
    const std::int32_t segnoMask = c.micro ? kOurMicroMask[answerMask & 3] : answerMask;
    const std::string difference =
        FirstDifference(component.GetMatrix(), static_cast<std::int32_t>(rows.size()),
                        [&](std::int32_t x, std::int32_t y) { return rows[y][x] == '1'; });
    // With automatic selection this compares the choice itself, and a failure message then names
    // both masks.
    const std::int32_t used = component.GetParams().GetQRCode().GetUsedMask();
    if (difference.empty() && used == segnoMask) continue;
    ADD_FAILURE() << Describe(c) << ": " << (difference.empty() ? "" : difference + "; ") << "mask "
                  << used << " against segno's " << segnoMask;
    ++failures;
  }
}

// M1 to M4 at each level they have, each Micro QR mask and automatic
// selection, each mode the version has.
TEST(Segno, MicroQRModuleForModule) {
  LIVEQR_SKIP_WITHOUT(test::TOracle::Segno);
  struct Kind {
    std::int32_t version;
    std::vector<TQrEccLevel> levels;
    std::vector<TQrMode> modes;
  };
  // Only pairs that exist may stand here: HeaderBits has a count length of 0 for a mode the
  // version lacks, so MaxCharacters would still give a length for it. The table has 25 pairs of
  // level and mode, which with 5 masks and 12 texts make 1500 cases.
  const std::vector<Kind> kinds = {
      {1, {QrEccLevelL}, {QrNumeric}},
      {2, {QrEccLevelL, QrEccLevelM}, {QrNumeric, QrAlphanumeric}},
      {3, {QrEccLevelL, QrEccLevelM}, {QrNumeric, QrAlphanumeric, QrBytes, QrKanji}},
      {4, {QrEccLevelL, QrEccLevelM, QrEccLevelQ}, {QrNumeric, QrAlphanumeric, QrBytes, QrKanji}},
  };
  std::mt19937 rng(505);
  std::vector<SymbolCase> cases;
  for (const Kind& kind : kinds)
    for (TQrEccLevel level : kind.levels)
      for (std::int32_t mask : {1, 4, 6, 7, -1})
        for (TQrMode mode : kind.modes)
          for (std::int32_t text = 0; text < 12; ++text) {
            SymbolCase c;
            c.micro = true;
            c.version = kind.version;
            c.level = level;
            c.mask = mask;
            c.mode = mode;
            // Comes after the other settings, because the length of the text depends on version,
            // level and mode.
            FillText(c, rng);
            cases.push_back(c);
          }
  CompareWithSegno(cases);
}

// QR Code in Kanji mode, which qrcodegen does not write: every version at
// every level with a fixed mask, a quarter of the requests naming no version.
TEST(Segno, KanjiModuleForModule) {
  LIVEQR_SKIP_WITHOUT(test::TOracle::Segno);
  std::mt19937 rng(606);
  std::vector<SymbolCase> cases;
  for (std::int32_t version = 1; version <= 40; ++version)
    for (TQrEccLevel level : {QrEccLevelL, QrEccLevelM, QrEccLevelQ, QrEccLevelH}) {
      SymbolCase c;
      c.version = version;
      c.level = level;
      // Drawn from 0 to 7, so automatic selection does not occur among these 160 cases.
      c.mask = static_cast<std::int32_t>(rng() % 8);
      c.mode = QrKanji;
      FillText(c, rng);
      // Only after FillText, which needs a real version to work out how much the symbol holds.
      if (rng() % 4 == 0) c.version = 0;
      cases.push_back(c);
    }
  CompareWithSegno(cases);
}

}  // namespace
}  // namespace liveqr
