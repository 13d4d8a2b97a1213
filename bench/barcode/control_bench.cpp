// The barcode control shown in a window: one repaint (encode and paint into
// the window's surface) and one change of text (two repaints, as the control
// does it), at the size of a small host rectangle and of a large one.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "barcode/barcode_control.h"
#include "barcode/qr_control_design.h"
#include "platform/os/test_hooks.h"
#include "platform/ui/forms.h"

namespace liveqr {
namespace {

struct ShownControl {
  explicit ShownControl(std::int32_t side) {
    page = CreateWindowStandIn(HWND_DESKTOP, "Page", Rect(0, 0, side, side), nullptr, nullptr);
    ShowWindow(page, SW_SHOW);
    form = std::make_unique<TForm>(nullptr);
    form->SetParentWindow(page);
    form->SetBounds(0, 0, side, side);
    form->Show();
    barcode = new TBarcode(form.get());
    barcode->SetParent(form.get());
    barcode->SetAlign(alClient);
    ApplyQRControlDesign(*barcode->GetBarcodeComponent());
    barcode->SetBarCode("https://liveqr.example/benchmark");
  }
  ~ShownControl() {
    form.reset();
    DestroyWindow(page);
  }
  HWND page = 0;
  std::unique_ptr<TForm> form;
  TBarcode* barcode = nullptr;
};

void Repaint(benchmark::State& state) {
  ShownControl shown(static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) shown.barcode->Repaint();
}

void ChangeText(benchmark::State& state) {
  ShownControl shown(static_cast<std::int32_t>(state.range(0)));
  const std::string texts[2] = {"https://liveqr.example/benchmark?a",
                                "https://liveqr.example/benchmark?b"};
  int i = 0;
  const std::size_t before = WindowPaintCount(shown.barcode->GetHandle());
  for (auto _ : state) shown.barcode->SetBarCode(texts[i ^= 1]);
  state.counters["paints"] =
      benchmark::Counter(static_cast<double>(WindowPaintCount(shown.barcode->GetHandle()) - before),
                         benchmark::Counter::kAvgIterations);
}

BENCHMARK(Repaint)->Arg(150)->Arg(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(ChangeText)->Arg(150)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace liveqr

BENCHMARK_MAIN();
