// The public Render of a symbol's SVG and PNG at versions 1, 10 and 40, the
// npm package's calls in C++: encode and draw, drawing alone, encoding alone
// and the module grid every picture is drawn from.
#include <benchmark/benchmark.h>
#include <liveqr/render.h>

#include <string>

#include "api/render_parts.h"

namespace {

// Byte-mode texts that fill each version at level M, as web/bench/bench.js
// gives them.
std::string Text(int version) {
  const std::string start = "https://www.liveqr.example/";
  if (version == 1) return "https://lqr.io";
  return start + std::string((version == 10 ? 213u : 2331u) - start.size(), 'x');
}

liveqr::Options OptionsOf(int version) {
  liveqr::Options options;
  options.Level = liveqr::Ecc::M;
  options.Version = version;
  return options;
}

void Draw(benchmark::State& state, liveqr::ImageFormat format, bool encode) {
  const int version = static_cast<int>(state.range(0));
  const std::string text = Text(version);
  const liveqr::Options options = OptionsOf(version);
  const liveqr::Symbol kept = liveqr::Encode(text, options);
  liveqr::RenderOptions look;
  look.Margin = 4;
  std::size_t size = 0;
  for (auto _ : state) {
    if (encode) {
      size = liveqr::Render(liveqr::Encode(text, options), format, look).size();
    } else {
      size = liveqr::Render(kept, format, look).size();
    }
    benchmark::DoNotOptimize(size);
  }
  state.SetLabel(std::to_string(size) + " bytes");
}

void BM_EncodeSvg(benchmark::State& state) {
  Draw(state, liveqr::ImageFormat::SVG, true);
}
void BM_Svg(benchmark::State& state) {
  Draw(state, liveqr::ImageFormat::SVG, false);
}
void BM_EncodePng(benchmark::State& state) {
  Draw(state, liveqr::ImageFormat::PNG, true);
}

void BM_Encode(benchmark::State& state) {
  const int version = static_cast<int>(state.range(0));
  const std::string text = Text(version);
  const liveqr::Options options = OptionsOf(version);
  for (auto _ : state) benchmark::DoNotOptimize(liveqr::Encode(text, options).Side());
}

void BM_Grid(benchmark::State& state) {
  const int version = static_cast<int>(state.range(0));
  const liveqr::Symbol symbol = liveqr::Encode(Text(version), OptionsOf(version));
  for (auto _ : state) benchmark::DoNotOptimize(liveqr::GridOf(symbol, 4).Dark.data());
}

BENCHMARK(BM_EncodeSvg)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Svg)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodePng)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Encode)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grid)->Arg(1)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
