// EncodeData at level M for the longest texts of versions 1, 10 and 40 in
// each mode, so the version search runs all the way to that version.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "barcode/component.h"
#include "barcode/qr_driver.h"
#include "qr/capacity.h"
#include "qr/qr_code.h"
#include "qr/symbol.h"

namespace liveqr {
namespace {

std::string Text(TQrMode mode, std::size_t length) {
  static const char alphanumeric[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
  std::string text(length, ' ');
  for (std::size_t i = 0; i < length; ++i) {
    switch (mode) {
      case QrNumeric:
        text[i] = static_cast<char>('0' + i * 7 % 10);
        break;
      case QrAlphanumeric:
        text[i] = alphanumeric[i * 7 % 45];
        break;
      default:
        text[i] = static_cast<char>('a' + i * 7 % 26);
    }
  }
  return text;
}

void BM_EncodeData(benchmark::State& state, TQrMode mode, std::size_t length,
                   std::int32_t version) {
  const TQRInput input;
  const std::string text = Text(mode, length);
  for (auto _ : state) {
    TQRCode code;
    code.Input = &input;
    code.EccLevel = QrEccLevelM;
    EncodeData(code, text);
    if (code.Version != version) std::abort();
    benchmark::DoNotOptimize(code.BitString.data());
  }
}

// Capacities at level M: numeric, alphanumeric, byte.
BENCHMARK_CAPTURE(BM_EncodeData, v1_numeric, QrNumeric, 34, 1);
BENCHMARK_CAPTURE(BM_EncodeData, v1_alphanumeric, QrAlphanumeric, 20, 1);
BENCHMARK_CAPTURE(BM_EncodeData, v1_byte, QrBytes, 14, 1);
BENCHMARK_CAPTURE(BM_EncodeData, v10_numeric, QrNumeric, 513, 10);
BENCHMARK_CAPTURE(BM_EncodeData, v10_alphanumeric, QrAlphanumeric, 311, 10);
BENCHMARK_CAPTURE(BM_EncodeData, v10_byte, QrBytes, 213, 10);
BENCHMARK_CAPTURE(BM_EncodeData, v40_numeric, QrNumeric, 5596, 40);
BENCHMARK_CAPTURE(BM_EncodeData, v40_alphanumeric, QrAlphanumeric, 3391, 40);
BENCHMARK_CAPTURE(BM_EncodeData, v40_byte, QrBytes, 2331, 40);

// The whole road from text to finished matrix, for comparison with other
// encoders: version 40-M, 2331 bytes, mask 0 as the plug-in draws it.
void BM_EncodeQRCode(benchmark::State& state) {
  TBarcodeComponent component;
  component.SetBarcodeSymbology(bcQRCode);
  component.SetBarCode(Text(QrBytes, 2331));
  for (auto _ : state) {
    EncodeQRCode(component);
    benchmark::DoNotOptimize(component.GetMatrix().Cells.data());
  }
  if (component.GetParams().GetQRCode().GetUsedVersion() != 40) std::abort();
}
BENCHMARK(BM_EncodeQRCode);

}  // namespace
}  // namespace liveqr

BENCHMARK_MAIN();
