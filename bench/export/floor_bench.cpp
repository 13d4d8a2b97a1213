// A version 40 symbol in a 1000 x 1000 bitmap, each step against its floor in
// the same binary: painting it (ours through the component, a rectangle per
// dark module, row runs written straight into the pixels) and making a PNG
// of the pixels (ours, one libpng call on the same 24-bit pixels).
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "barcode/component.h"
#include "barcode/qr_control_design.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/png_file.h"
#include "platform/muldiv.h"

namespace liveqr {
namespace {

constexpr std::int32_t kSide = 1000;

// A component showing a version 40 symbol (2300 bytes at level M).
TBarcodeComponent& Symbol() {
  static TBarcodeComponent component;
  static const bool ready = [] {
    ApplyQRControlDesign(component);
    std::string text;
    for (int i = 0; text.size() < 2300; ++i) text += "liveqr " + std::to_string(i) + " ";
    component.SetBarCode(text.substr(0, 2300));
    return true;
  }();
  (void)ready;
  return component;
}

// The symbol painted once, and where its modules went.
const TBitmap& Painted() {
  static const TBitmap bitmap = [] {
    TBitmap b(kSide, kSide);
    DrawBarcode(b.GetCanvas(), TRect{0, 0, kSide, kSide}, &Symbol());
    return b;
  }();
  return bitmap;
}

void PaintSymbol(benchmark::State& state) {
  TBitmap bitmap(kSide, kSide);
  for (auto _ : state) {
    DrawBarcode(bitmap.GetCanvas(), TRect{0, 0, kSide, kSide}, &Symbol());
    benchmark::DoNotOptimize(bitmap.GetPixels().Bytes.data());
  }
  state.SetLabel(std::to_string(Symbol().GetMatrix().Width) + " modules a side");
}

// The symbol's modules, the pixel edges the painter gave them, and a white
// page to paint them on by hand.
struct TFloorPage {
  const TMatrix& M = Symbol().GetMatrix();
  std::vector<std::int32_t> Xs, Ys;
  TPixelBuffer Pixels;

  TFloorPage() {
    Painted();
    for (std::int32_t i = 0; i <= M.Width; ++i)
      Xs.push_back(M.Bounds.Left + MulDiv(i, M.ModuleNum, M.ModuleDen));
    for (std::int32_t i = 0; i <= M.Height; ++i)
      Ys.push_back(M.Bounds.Top + MulDiv(i, M.ModuleNum, M.ModuleDen));
    Pixels.Width = Pixels.Height = kSide;
    Pixels.Bytes.assign(std::size_t{kSide} * kSide * 3, 255);
  }
  void Clear() { std::memset(Pixels.Bytes.data(), 255, Pixels.Bytes.size()); }
};

// A rectangle per dark module on a white page, three bytes at a time.
void PaintRectanglesFloor(benchmark::State& state) {
  TFloorPage page;
  for (auto _ : state) {
    page.Clear();
    for (std::int32_t y = 0; y < page.M.Height; ++y)
      for (std::int32_t x = 0; x < page.M.Width; ++x) {
        if (!page.M.IsDark(x, y)) continue;
        for (std::int32_t py = page.Ys[y]; py < page.Ys[y + 1]; ++py) {
          std::uint8_t* p = page.Pixels.Row(py) + page.Xs[x] * 3;
          for (std::int32_t px = page.Xs[x]; px < page.Xs[x + 1]; ++px, p += 3)
            p[0] = p[1] = p[2] = 0;
        }
      }
    benchmark::DoNotOptimize(page.Pixels.Bytes.data());
  }
}

// Each module row's runs of dark modules as one store each, the row's other
// pixel rows copies of its first.
void PaintRowRunsFloor(benchmark::State& state) {
  TFloorPage page;
  for (auto _ : state) {
    page.Clear();
    for (std::int32_t y = 0; y < page.M.Height; ++y) {
      std::uint8_t* first = page.Pixels.Row(page.Ys[y]);
      for (std::int32_t x = 0; x < page.M.Width;) {
        std::int32_t end = x;
        while (end < page.M.Width && page.M.IsDark(end, y)) ++end;
        if (end > x)
          std::memset(first + page.Xs[x] * 3, 0,
                      static_cast<std::size_t>(page.Xs[end] - page.Xs[x]) * 3);
        x = end + 1;
      }
      for (std::int32_t py = page.Ys[y] + 1; py < page.Ys[y + 1]; ++py)
        std::memcpy(page.Pixels.Row(py), first, std::size_t{kSide} * 3);
    }
    benchmark::DoNotOptimize(page.Pixels.Bytes.data());
  }
}

void EncodePng(benchmark::State& state) {
  const TBitmap& bitmap = Painted();
  std::size_t size = 0;
  for (auto _ : state) size = EncodePNG(bitmap).size();
  state.SetLabel(std::to_string(size) + " bytes");
}

// One png_image_write_to_memory call into a buffer large enough.
void LibpngOnce(benchmark::State& state) {
  const TPixelBuffer& pixels = Painted().GetPixels();
  std::vector<std::uint8_t> buffer(pixels.Bytes.size() + 65536);
  png_alloc_size_t size = 0;
  for (auto _ : state) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = kSide;
    image.format = PNG_FORMAT_BGR;
    size = buffer.size();
    if (!png_image_write_to_memory(&image, buffer.data(), &size, 0, pixels.Bytes.data(), kSide * 3,
                                   nullptr))
      state.SkipWithError(image.message);
  }
  state.SetLabel(std::to_string(size) + " bytes");
}

BENCHMARK(PaintSymbol)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintRectanglesFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintRowRunsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodePng)->Unit(benchmark::kMillisecond);
BENCHMARK(LibpngOnce)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace liveqr

BENCHMARK_MAIN();
