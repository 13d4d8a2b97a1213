// Text to finished module matrix: LiveQR next to libqrencode and qrcodegen,
// on the same texts, for versions 1, 10, 25 and 40 at level M in numeric,
// alphanumeric and byte mode, with mask 0 and with automatic mask selection;
// and Micro QR M1 to M4 next to libqrencode in each mode the version has.
// Each text is the longest of its mode that the version holds, so the
// automatic version search ends on that version.
#include <benchmark/benchmark.h>
#include <qrencode.h>

#include <qrcodegen.hpp>
#include <random>
#include <string>
#include <vector>

#include "barcode/component.h"
#include "barcode/qr_params.h"
#include "qr/build_matrix.h"
#include "qr/capacity.h"
#include "qr/function_patterns.h"
#include "qr/matrix.h"
#include "qr/qr_code.h"
#include "qr/symbol.h"

// Exported by libqrencode but missing from its header: encodes with a fixed
// mask, or -1 for automatic selection.
extern "C" QRcode* QRcode_encodeMask(QRinput* input, int mask);
// Its Micro QR twin: mask is the 2-bit code of the format information.
extern "C" QRcode* QRcode_encodeMaskMQR(QRinput* input, int mask);

namespace {

enum Mode { kNumeric, kAlphanumeric, kByte };

const char* const kAlphanumericChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

std::string RandomText(Mode mode, std::size_t length, std::mt19937& rng) {
  std::string text(length, ' ');
  for (char& c : text) {
    switch (mode) {
      case kNumeric:
        c = static_cast<char>('0' + rng() % 10);
        break;
      case kAlphanumeric:
        c = kAlphanumericChars[rng() % 45];
        break;
      case kByte:
        c = static_cast<char>(rng() % 256);
        break;
    }
  }
  return text;
}

qrcodegen::QrSegment Segment(Mode mode, const std::string& text) {
  switch (mode) {
    case kNumeric:
      return qrcodegen::QrSegment::makeNumeric(text.c_str());
    case kAlphanumeric:
      return qrcodegen::QrSegment::makeAlphanumeric(text.c_str());
    default:
      return qrcodegen::QrSegment::makeBytes(std::vector<std::uint8_t>(text.begin(), text.end()));
  }
}

bool FitsVersion(Mode mode, const std::string& text, int version) {
  try {
    qrcodegen::QrCode::encodeSegments({Segment(mode, text)}, qrcodegen::QrCode::Ecc::MEDIUM, 1,
                                      version, 0, false);
    return true;
  } catch (const qrcodegen::data_too_long&) {
    return false;
  }
}

// The longest prefix of longest that fits says it holds.
template <typename Fits>
std::string LongestFitting(const std::string& longest, Fits&& fits) {
  std::size_t low = 1, high = longest.size();
  while (low < high) {
    const std::size_t mid = (low + high + 1) / 2;
    if (fits(longest.substr(0, mid)))
      low = mid;
    else
      high = mid - 1;
  }
  return longest.substr(0, low);
}

// The longest text of the mode that the version holds at level M.
const std::string& BenchText(int version, Mode mode) {
  static std::string texts[41][3];
  std::string& text = texts[version][mode];
  if (text.empty()) {
    std::mt19937 rng(static_cast<std::uint32_t>(version * 3 + mode));
    text = LongestFitting(RandomText(mode, 8000, rng), [&](const std::string& prefix) {
      return FitsVersion(mode, prefix, version);
    });
  }
  return text;
}

void SetLabel(benchmark::State& state) {
  static const char* const kModes[] = {"numeric", "alphanumeric", "byte"};
  const int version = static_cast<int>(state.range(0));
  state.SetLabel("v" + std::to_string(version) + "-M " + kModes[state.range(1)] + " " +
                 std::to_string(BenchText(version, static_cast<Mode>(state.range(1))).size()) +
                 " chars, mask " + (state.range(2) < 0 ? "auto" : "0"));
}

// Text to matrix as the plug-in encodes: the barcode component's Encode, with
// the automatic version and mode of the plug-in's settings.
void BM_LiveQR(benchmark::State& state) {
  const int version = static_cast<int>(state.range(0));
  const std::string& text = BenchText(version, static_cast<Mode>(state.range(1)));
  liveqr::TBarcodeComponent component;
  component.SetBarcodeSymbology(liveqr::bcQRCode);
  component.GetParams().GetQRCode().SetMask(static_cast<int>(state.range(2)));
  component.SetBarCode(text);
  for (auto _ : state) {
    component.Encode(text);
    benchmark::DoNotOptimize(component.GetMatrix().Cells.data());
  }
  if (component.GetParams().GetQRCode().GetUsedVersion() != version)
    state.SkipWithError("unexpected version");
  SetLabel(state);
}

// The encoder's own entry, without the component around it: the same texts
// and settings through EncodeSymbol.
void BM_LiveQR_EncodeSymbol(benchmark::State& state) {
  const int version = static_cast<int>(state.range(0));
  liveqr::TQRInput input;
  input.Text = BenchText(version, static_cast<Mode>(state.range(1)));
  input.Mask = static_cast<std::int32_t>(state.range(2));
  liveqr::TMatrix matrix;
  liveqr::TQRUsedSettings used;
  for (auto _ : state) {
    used = liveqr::EncodeSymbol(input, matrix);
    benchmark::DoNotOptimize(matrix.Cells.data());
  }
  if (used.Version != version) state.SkipWithError("unexpected version");
  SetLabel(state);
}

// The same with the data stream read back, as the library's Used() reports
// it: the data bits kept before interleaving, then their segments and ECI.
void BM_LiveQR_EncodeSymbol_Written(benchmark::State& state) {
  const int version = static_cast<int>(state.range(0));
  liveqr::TQRInput input;
  input.Text = BenchText(version, static_cast<Mode>(state.range(1)));
  input.Mask = static_cast<std::int32_t>(state.range(2));
  liveqr::TMatrix matrix;
  liveqr::TQRUsedSettings used;
  liveqr::TWrittenData written;
  for (auto _ : state) {
    used = liveqr::EncodeSymbol(input, matrix, &written);
    benchmark::DoNotOptimize(written.Segments.data());
  }
  if (used.Version != version) state.SkipWithError("unexpected version");
  SetLabel(state);
}

// The data side alone, for the same texts: version search, segment, padding,
// error correction and interleaving.
void BM_LiveQR_EncodeData(benchmark::State& state) {
  const std::string& text =
      BenchText(static_cast<int>(state.range(0)), static_cast<Mode>(state.range(1)));
  const liveqr::TQRInput input;
  for (auto _ : state) {
    liveqr::TQRCode code;
    code.Input = &input;
    liveqr::EncodeData(code, text);
    benchmark::DoNotOptimize(code.BitString.data());
  }
  SetLabel(state);
}

// The symbol side alone: BuildMatrix from a bit string of the version's length.
void BM_LiveQR_BuildMatrix(benchmark::State& state) {
  liveqr::TQRCode code;
  code.Version = static_cast<int>(state.range(0));
  code.EccLevel = liveqr::QrEccLevelM;
  const std::int32_t size = liveqr::SymbolSize(code);
  std::mt19937 rng(1);
  code.BitString.resize(static_cast<std::size_t>(size) * size);
  for (char& c : code.BitString) c = static_cast<char>('0' + (rng() & 1));
  liveqr::TMatrix matrix;
  for (auto _ : state) {
    code.Mask = static_cast<int>(state.range(2));
    liveqr::BuildMatrix(code, matrix);
    benchmark::DoNotOptimize(matrix.Cells.data());
  }
  state.SetLabel("v" + std::to_string(code.Version) +
                 (state.range(2) < 0 ? " mask auto" : " mask 0"));
}

void BM_Libqrencode(benchmark::State& state) {
  const Mode mode = static_cast<Mode>(state.range(1));
  const std::string& text = BenchText(static_cast<int>(state.range(0)), mode);
  static const QRencodeMode kModes[] = {QR_MODE_NUM, QR_MODE_AN, QR_MODE_8};
  for (auto _ : state) {
    QRinput* input = QRinput_new2(0, QR_ECLEVEL_M);
    QRinput_append(input, kModes[mode], static_cast<int>(text.size()),
                   reinterpret_cast<const unsigned char*>(text.data()));
    QRcode* symbol = QRcode_encodeMask(input, static_cast<int>(state.range(2)));
    if (symbol == nullptr || symbol->version != state.range(0))
      state.SkipWithError("libqrencode failed");
    benchmark::DoNotOptimize(symbol);
    QRcode_free(symbol);
    QRinput_free(input);
  }
  SetLabel(state);
}

void BM_Qrcodegen(benchmark::State& state) {
  const Mode mode = static_cast<Mode>(state.range(1));
  const std::string& text = BenchText(static_cast<int>(state.range(0)), mode);
  for (auto _ : state) {
    const qrcodegen::QrCode symbol =
        qrcodegen::QrCode::encodeSegments({Segment(mode, text)}, qrcodegen::QrCode::Ecc::MEDIUM, 1,
                                          40, static_cast<int>(state.range(2)), false);
    benchmark::DoNotOptimize(symbol.getSize());
  }
  SetLabel(state);
}

// Micro QR: M1 at level L (its only one), M2 to M4 at level M, in each mode
// the version has (M1 numeric only, M2 no byte mode).
liveqr::TQrEccLevel MicroLevel(int version) {
  return version == 1 ? liveqr::QrEccLevelL : liveqr::QrEccLevelM;
}

bool MicroHasMode(int version, Mode mode) {
  return version >= 3 || (version == 2 && mode != kByte) || mode == kNumeric;
}

QRinput* MicroInput(int version, Mode mode, const std::string& text) {
  static const QRencodeMode kModes[] = {QR_MODE_NUM, QR_MODE_AN, QR_MODE_8};
  QRinput* input = QRinput_newMQR(version, version == 1 ? QR_ECLEVEL_L : QR_ECLEVEL_M);
  if (input != nullptr &&
      QRinput_append(input, kModes[mode], static_cast<int>(text.size()),
                     reinterpret_cast<const unsigned char*>(text.data())) != 0) {
    QRinput_free(input);
    return nullptr;
  }
  return input;
}

bool FitsMicroVersion(Mode mode, const std::string& text, int version) {
  QRinput* input = MicroInput(version, mode, text);
  if (input == nullptr) return false;
  QRcode* symbol = QRcode_encodeMaskMQR(input, 0);
  const bool fits = symbol != nullptr;
  QRcode_free(symbol);
  QRinput_free(input);
  return fits;
}

// The longest text of the mode that the Micro QR version holds, as
// libqrencode counts it.
const std::string& MicroBenchText(int version, Mode mode) {
  static std::string texts[5][3];
  std::string& text = texts[version][mode];
  if (text.empty()) {
    std::mt19937 rng(static_cast<std::uint32_t>(100 + version * 3 + mode));
    text = LongestFitting(RandomText(mode, 64, rng), [&](const std::string& prefix) {
      return FitsMicroVersion(mode, prefix, version);
    });
  }
  return text;
}

// A fixed mask is Micro QR's first one: mask 1 to us, mask code 0 to
// libqrencode.
void SetMicroLabel(benchmark::State& state) {
  static const char* const kModes[] = {"numeric", "alphanumeric", "byte"};
  const int version = static_cast<int>(state.range(0));
  state.SetLabel("M" + std::to_string(version) + (version == 1 ? "-L " : "-M ") +
                 kModes[state.range(1)] + " " +
                 std::to_string(MicroBenchText(version, static_cast<Mode>(state.range(1))).size()) +
                 " chars, mask " + (state.range(2) < 0 ? "auto" : "1"));
}

// As BM_LiveQR: the component with the automatic version of Micro QR.
void BM_LiveQR_Micro(benchmark::State& state) {
  const int version = static_cast<int>(state.range(0));
  const std::string& text = MicroBenchText(version, static_cast<Mode>(state.range(1)));
  liveqr::TBarcodeComponent component;
  component.SetBarcodeSymbology(liveqr::bcQRCode);
  liveqr::TQRParams& qr = component.GetParams().GetQRCode();
  qr.SetMicroQR(true);
  qr.SetEccLevel(MicroLevel(version));
  qr.SetMask(state.range(2) < 0 ? -1 : 1);
  component.SetBarCode(text);
  for (auto _ : state) {
    component.Encode(text);
    benchmark::DoNotOptimize(component.GetMatrix().Cells.data());
  }
  if (qr.GetUsedVersion() != version || !qr.GetUsedMicroQR())
    state.SkipWithError("unexpected version");
  SetMicroLabel(state);
}

// As BM_LiveQR_EncodeSymbol, for Micro QR.
void BM_LiveQR_EncodeSymbol_Micro(benchmark::State& state) {
  const int version = static_cast<int>(state.range(0));
  liveqr::TQRInput input;
  input.Text = MicroBenchText(version, static_cast<Mode>(state.range(1)));
  input.MicroQR = true;
  input.EccLevel = MicroLevel(version);
  input.Mask = state.range(2) < 0 ? -1 : 1;
  liveqr::TMatrix matrix;
  liveqr::TQRUsedSettings used;
  for (auto _ : state) {
    used = liveqr::EncodeSymbol(input, matrix);
    benchmark::DoNotOptimize(matrix.Cells.data());
  }
  if (used.Version != version || !used.MicroQR) state.SkipWithError("unexpected version");
  SetMicroLabel(state);
}

// The peer at the fixed version: it has no automatic version for an input
// of segments.
void BM_Libqrencode_Micro(benchmark::State& state) {
  const int version = static_cast<int>(state.range(0));
  const Mode mode = static_cast<Mode>(state.range(1));
  const std::string& text = MicroBenchText(version, mode);
  for (auto _ : state) {
    QRinput* input = MicroInput(version, mode, text);
    QRcode* symbol = QRcode_encodeMaskMQR(input, state.range(2) < 0 ? -1 : 0);
    if (symbol == nullptr || symbol->width != 2 * version + 9)
      state.SkipWithError("libqrencode failed");
    benchmark::DoNotOptimize(symbol);
    QRcode_free(symbol);
    QRinput_free(input);
  }
  SetMicroLabel(state);
}

void MicroCases(benchmark::internal::Benchmark* b) {
  for (int mask : {0, -1})
    for (int version = 1; version <= 4; ++version)
      for (int mode : {kNumeric, kAlphanumeric, kByte})
        if (MicroHasMode(version, static_cast<Mode>(mode))) b->Args({version, mode, mask});
  b->Unit(benchmark::kMicrosecond);
}

void TextCases(benchmark::internal::Benchmark* b) {
  for (int mask : {0, -1})
    for (int version : {1, 10, 25, 40})
      for (int mode : {kNumeric, kAlphanumeric, kByte}) b->Args({version, mode, mask});
  b->Unit(benchmark::kMicrosecond);
}

void DataCases(benchmark::internal::Benchmark* b) {
  for (int version : {1, 10, 25, 40})
    for (int mode : {kNumeric, kAlphanumeric, kByte}) b->Args({version, mode, 0});
  b->Unit(benchmark::kMicrosecond);
}

void SymbolCases(benchmark::internal::Benchmark* b) {
  for (int mask : {0, -1})
    for (int version : {1, 10, 25, 40}) b->Args({version, 0, mask});
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_LiveQR)->Apply(TextCases);
BENCHMARK(BM_LiveQR_EncodeSymbol)->Apply(TextCases);
BENCHMARK(BM_LiveQR_EncodeSymbol_Written)->Apply(TextCases);
BENCHMARK(BM_LiveQR_EncodeData)->Apply(DataCases);
BENCHMARK(BM_LiveQR_BuildMatrix)->Apply(SymbolCases);
BENCHMARK(BM_Libqrencode)->Apply(TextCases);
BENCHMARK(BM_Qrcodegen)->Apply(TextCases);
BENCHMARK(BM_LiveQR_Micro)->Apply(MicroCases);
BENCHMARK(BM_LiveQR_EncodeSymbol_Micro)->Apply(MicroCases);
BENCHMARK(BM_Libqrencode_Micro)->Apply(MicroCases);

}  // namespace

BENCHMARK_MAIN();
