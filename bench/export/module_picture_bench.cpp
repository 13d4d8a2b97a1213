// A version 40 module picture at 3 pixels a module (555 x 555 with its
// margin) made into a file in memory, for each type of the picture table:
// what liveqr -o costs once the symbol is encoded.
#include <benchmark/benchmark.h>

#include <string>

#include "export/module_grid.h"
#include "export/module_picture.h"
#include "export/picture_formats.h"
#include "qr/matrix.h"

namespace liveqr {
namespace {

// A version 40 sized matrix with a fixed pseudo-random pattern: the writers
// see only dark and light modules.
TModulePicture Picture() {
  TMatrix matrix;
  matrix.SetSize(177, 177);
  std::uint32_t state = 40;
  for (std::int32_t y = 0; y < 177; ++y)
    for (std::int32_t x = 0; x < 177; ++x) {
      state = state * 1103515245u + 12345u;
      matrix.SetCell(x, y, (state >> 16) & 1 ? '1' : '0');
    }
  return MakeModulePicture(MakeModuleGrid(matrix, 4), TModulePictureRequest{});
}

void WriteModulePicture(benchmark::State& state, TPictureType type) {
  const TModulePicture picture = Picture();
  std::size_t size = 0;
  for (auto _ : state) size = ModulePictureBytes(type, picture).size();
  state.SetLabel(std::to_string(size) + " bytes");
}

BENCHMARK_CAPTURE(WriteModulePicture, png, TPictureType::png)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriteModulePicture, png32, TPictureType::png32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriteModulePicture, bmp, TPictureType::bmp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriteModulePicture, jpeg, TPictureType::jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriteModulePicture, svg, TPictureType::svg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriteModulePicture, eps, TPictureType::eps)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriteModulePicture, pdf, TPictureType::pdf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriteModulePicture, emf, TPictureType::emf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriteModulePicture, wmf, TPictureType::wmf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace liveqr

BENCHMARK_MAIN();
