// Painting a symbol into a 1000 x 1000 picture and writing the file, for each
// type of the picture table: what a save action or liveqr -o costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "barcode/component.h"
#include "barcode/qr_control_design.h"
#include "export/picture_formats.h"

namespace liveqr {
namespace {

// The static is filled by the lambda on the first call, so the directory is made once per process
// and later calls return the same string. The process id in the name keeps runs at the same time
// apart.
const std::string& Folder() {
  static const std::string folder = [] {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("liveqr-export-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return folder;
}

void ExportSymbol(benchmark::State& state, TPictureType type) {
  TBarcodeComponent component;
  ApplyQRControlDesign(component);
  component.SetBarCode("https://liveqr.example/benchmark?size=1000x1000");
  const TPictureFormat& format = PictureFormat(type);
  const std::string path = Folder() + "/symbol." + format.Extensions[0];
  // Holds the component by reference, so it must not outlive this function's locals.
  const TPicturePainter painter = [&](TCanvas& canvas, const TRect& picture) {
    DrawBarcode(canvas, picture, &component);
  };
  // Nothing removes the file between rounds, so from the second round on the path is already
  // taken.
  for (auto _ : state) ExportPicture(type, path, 1000, 1000, painter);
  // Measures the last round's file, and must come before the remove because file_size throws when
  // the path is missing.
  state.SetLabel(std::to_string(std::filesystem::file_size(path)) + " bytes");
  std::filesystem::remove(path);
}

// The second argument names the case, ExportSymbol/bmp, and the third arrives as type.
BENCHMARK_CAPTURE(ExportSymbol, bmp, TPictureType::bmp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExportSymbol, jpeg, TPictureType::jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExportSymbol, png, TPictureType::png)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExportSymbol, emf, TPictureType::emf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExportSymbol, wmf, TPictureType::wmf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExportSymbol, svg, TPictureType::svg)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace liveqr

BENCHMARK_MAIN();
