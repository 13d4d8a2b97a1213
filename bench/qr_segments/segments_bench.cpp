// Single mode against optimal segments: the data side (EncodeData) and the
// whole road to the matrix with automatic mask, on short and long mixed
// texts, with libqrencode's own segmentation of the same texts as a peer.
#include <benchmark/benchmark.h>
#include <qrencode.h>

#include <string>

#include "qr/qr_code.h"
#include "qr/symbol.h"

namespace liveqr {
namespace {

std::string Repeat(const std::string& unit, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += unit;
  return text;
}

// The texts, by name: a URL with a digit run, a vCard with accents, Japanese
// with digits, and long ones of each near version 40-M.
const std::string& Text(int which) {
  static const std::string kTexts[] = {
      "https://example.com/track?id=12345678901234567890",
      "BEGIN:VCARD\nVERSION:3.0\nN:Dupré;Élodie\nTEL:+33612345678\nEND:VCARD",
      "東京都千代田区丸の内1-9-1 電話03-1234-5678",
      Repeat("https://example.com/track?id=12345678901234567890&page=", 38),
      Repeat("BEGIN:VCARD\nN:Dupré;Élodie\nTEL:+33612345678\nEND:VCARD\n", 40),
      Repeat("東京都千代田区丸の内1-9-1 電話03-1234-5678 ", 38),
  };
  return kTexts[which];
}

TQRInput Input(int which, bool optimal) {
  TQRInput input;
  input.Text = Text(which);
  input.Mask = -1;
  if (optimal) input.Segments = kOptimalUtf8;
  return input;
}

void BM_EncodeData(benchmark::State& state, int which, bool optimal) {
  const TQRInput input = Input(which, optimal);
  std::int32_t version = 0;
  for (auto _ : state) {
    TQRCode code = StartQRCode(input);
    EncodeData(code, input.Text);
    version = code.Version;
    benchmark::DoNotOptimize(code.BitString.data());
  }
  state.counters["version"] = version;
}

void BM_EncodeSymbol(benchmark::State& state, int which, bool optimal) {
  const TQRInput input = Input(which, optimal);
  TMatrix matrix;
  std::int32_t version = 0;
  for (auto _ : state) {
    version = EncodeSymbol(input, matrix).Version;
    benchmark::DoNotOptimize(matrix.Cells.data());
  }
  state.counters["version"] = version;
}

void BM_Qrencode(benchmark::State& state, int which) {
  std::int32_t version = 0;
  for (auto _ : state) {
    QRcode* code = QRcode_encodeString(Text(which).c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    version = code->version;
    benchmark::DoNotOptimize(code->data);
    QRcode_free(code);
  }
  state.counters["version"] = version;
}

#define LIVEQR_SEGMENT_BENCHES(name, which)                        \
  BENCHMARK_CAPTURE(BM_EncodeData, name##_single, which, false);   \
  BENCHMARK_CAPTURE(BM_EncodeData, name##_optimal, which, true);   \
  BENCHMARK_CAPTURE(BM_EncodeSymbol, name##_single, which, false); \
  BENCHMARK_CAPTURE(BM_EncodeSymbol, name##_optimal, which, true); \
  BENCHMARK_CAPTURE(BM_Qrencode, name, which)

// Texts of one mode, the longest each symbol holds at level M: the optimal
// segmentation is the one segment single mode writes, found without the
// search.
struct TOneModeText {
  const char* Unit;
  std::size_t Length;
  bool MicroQR;
};
constexpr TOneModeText kOneModeTexts[] = {
    {"0123456789", 5596, false},                           // v40-M numeric
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:", 3391, false},  // v40-M alphanumeric, no digit
    {"0123456789", 8, true},                               // M2-M numeric
    {"0123456789", 18, false},                             // v1-M numeric
};

TQRInput OneModeInput(int which, bool optimal) {
  const TOneModeText& t = kOneModeTexts[which];
  TQRInput input;
  input.Text = Repeat(t.Unit, t.Length / std::string(t.Unit).size() + 1).substr(0, t.Length);
  input.MicroQR = t.MicroQR;
  input.Mask = -1;
  if (optimal) input.Segments = kOptimalUtf8;
  return input;
}

void BM_OneMode(benchmark::State& state, int which, bool optimal) {
  const TQRInput input = OneModeInput(which, optimal);
  TMatrix matrix;
  std::int32_t version = 0;
  for (auto _ : state) {
    version = EncodeSymbol(input, matrix).Version;
    benchmark::DoNotOptimize(matrix.Cells.data());
  }
  state.counters["version"] = version;
}

#define LIVEQR_ONE_MODE_BENCHES(name, which)                  \
  BENCHMARK_CAPTURE(BM_OneMode, name##_single, which, false); \
  BENCHMARK_CAPTURE(BM_OneMode, name##_optimal, which, true)

LIVEQR_ONE_MODE_BENCHES(v40_numeric, 0);
LIVEQR_ONE_MODE_BENCHES(v40_alphanumeric, 1);
LIVEQR_ONE_MODE_BENCHES(m2_numeric, 2);
LIVEQR_ONE_MODE_BENCHES(v1_numeric, 3);

LIVEQR_SEGMENT_BENCHES(url, 0);
LIVEQR_SEGMENT_BENCHES(vcard, 1);
LIVEQR_SEGMENT_BENCHES(japanese, 2);
LIVEQR_SEGMENT_BENCHES(long_url, 3);
LIVEQR_SEGMENT_BENCHES(long_vcard, 4);
LIVEQR_SEGMENT_BENCHES(long_japanese, 5);

}  // namespace
}  // namespace liveqr

BENCHMARK_MAIN();
