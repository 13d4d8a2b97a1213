// liveqr::Encode, the public entry, against EncodeSymbol, the encoder's own,
// given the request Encode makes of its default options (optimal segments,
// UTF-8 with automatic ECI, automatic version and mask): what the public
// entry adds around the encoder.
#include <benchmark/benchmark.h>
#include <liveqr/qr.h>

#include <string>

#include "qr/matrix.h"
#include "qr/symbol.h"

namespace {

const std::string& Text(int which) {
  static const std::string kTexts[] = {
      "0123456789012345678901234567890123",  // v1-M numeric, the longest
      "https://example.com/track?id=12345678901234567890",
      std::string(5596, '7'),  // v40-M numeric, the longest
      std::string(2331, 'x'),  // v40-M byte, the longest
  };
  return kTexts[which];
}

void BM_Encode(benchmark::State& state) {
  const std::string& text = Text(static_cast<int>(state.range(0)));
  int version = 0;
  for (auto _ : state) {
    const liveqr::Symbol symbol = liveqr::Encode(text);
    version = symbol.Used().Version;
    benchmark::DoNotOptimize(symbol.Side());
  }
  state.counters["version"] = version;
}

void BM_EncodeSymbol(benchmark::State& state) {
  liveqr::TQRInput input;
  input.Text = Text(static_cast<int>(state.range(0)));
  input.Mask = -1;
  input.Segments = liveqr::kOptimalUtf8;
  liveqr::TMatrix matrix;
  int version = 0;
  for (auto _ : state) {
    version = liveqr::EncodeSymbol(input, matrix).Version;
    benchmark::DoNotOptimize(matrix.Cells.data());
  }
  state.counters["version"] = version;
}

BENCHMARK(BM_Encode)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeSymbol)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
