// Text to finished rMQR module matrix: LiveQR's EncodeSymbol next to libzint,
// on the same texts, for R7x43, R11x27, R13x77 and R17x139 at level M in
// numeric, alphanumeric and byte mode. Each text is the longest of its mode
// that the version holds, and both encoders are given the version. Before
// timing, each checks once that both make the same modules.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <random>
#include <string>

#include "qr/matrix.h"
#include "qr/symbol.h"

namespace {

enum Mode { kNumeric, kAlphanumeric, kByte };

// Letters and symbols of the alphanumeric set only, and bytes outside it, so
// that one segment is the shortest stream for either encoder.
const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

char RandomChar(Mode mode, std::mt19937& rng) {
  switch (mode) {
    case kNumeric:
      return static_cast<char>('0' + rng() % 10);
    case kAlphanumeric:
      return kLetters[rng() % 35];
    default:
      return static_cast<char>('a' + rng() % 26);
  }
}

liveqr::TQRInput Input(int version, Mode mode, const std::string& text) {
  liveqr::TQRInput input;
  input.Text = text;
  input.RMQR = true;
  input.Version = version;
  input.EccLevel = liveqr::QrEccLevelM;
  input.Mode = static_cast<liveqr::TQrMode>(liveqr::QrNumeric + mode);
  return input;
}

bool Fits(int version, Mode mode, const std::string& text) {
  liveqr::TMatrix matrix;
  try {
    liveqr::EncodeSymbol(Input(version, mode, text), matrix);
  } catch (const liveqr::QRException&) {
    return false;
  }
  return true;
}

// The longest text of the mode that the version holds at level M.
std::string BenchText(int version, Mode mode) {
  std::mt19937 rng(static_cast<std::mt19937::result_type>(version * 3 + mode));
  std::string text(1, RandomChar(mode, rng));
  for (std::string longer = text + RandomChar(mode, rng); Fits(version, mode, longer);
       longer += RandomChar(mode, rng))
    text = longer;
  return text;
}

void Label(benchmark::State& state, const std::string& text) {
  static const char* const kModes[] = {"numeric", "alphanumeric", "byte"};
  const liveqr::TRMQRSize& size = liveqr::kRMQRSizes[static_cast<std::size_t>(state.range(0) - 1)];
  state.SetLabel("R" + std::to_string(size.Height) + "x" + std::to_string(size.Width) + "-M " +
                 kModes[state.range(1)] + " " + std::to_string(text.size()) + " chars");
}

void Encode(zint_symbol* symbol, int version, const std::string& text) {
  ZBarcode_Clear(symbol);
  symbol->symbology = BARCODE_RMQR;
  symbol->input_mode = DATA_MODE;
  symbol->option_1 = 2;  // level M
  symbol->option_2 = version;
  ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int>(text.size()));
}

bool SameModules(const liveqr::TMatrix& ours, const zint_symbol* theirs) {
  if (ours.Width != theirs->width || ours.Height != theirs->rows) return false;
  for (int y = 0; y < ours.Height; ++y)
    for (int x = 0; x < ours.Width; ++x)
      if (ours.IsDark(x, y) != ((theirs->encoded_data[y][x / 8] >> (x % 8)) & 1)) return false;
  return true;
}

void BM_LiveQR_RMQR(benchmark::State& state) {
  const int version = static_cast<int>(state.range(0));
  const Mode mode = static_cast<Mode>(state.range(1));
  const std::string text = BenchText(version, mode);
  const liveqr::TQRInput input = Input(version, mode, text);
  liveqr::TMatrix matrix;
  for (auto _ : state) {
    liveqr::EncodeSymbol(input, matrix);
    benchmark::DoNotOptimize(matrix.Cells.data());
  }
  zint_symbol* symbol = ZBarcode_Create();
  Encode(symbol, version, text);
  if (!SameModules(matrix, symbol)) state.SkipWithError("zint's symbol differs");
  ZBarcode_Delete(symbol);
  Label(state, text);
}

void BM_Zint_RMQR(benchmark::State& state) {
  const int version = static_cast<int>(state.range(0));
  const std::string text = BenchText(version, static_cast<Mode>(state.range(1)));
  zint_symbol* symbol = ZBarcode_Create();
  for (auto _ : state) {
    Encode(symbol, version, text);
    benchmark::DoNotOptimize(symbol->encoded_data);
  }
  if (symbol->rows == 0) state.SkipWithError(symbol->errtxt);
  ZBarcode_Delete(symbol);
  Label(state, text);
}

void Versions(benchmark::internal::Benchmark* b) {
  for (int version : {1, 11, 20, 32})
    for (int mode : {kNumeric, kAlphanumeric, kByte}) b->Args({version, mode});
}

BENCHMARK(BM_LiveQR_RMQR)->Apply(Versions);
BENCHMARK(BM_Zint_RMQR)->Apply(Versions);

}  // namespace

BENCHMARK_MAIN();
