// A version 40 module picture at 3 pixels a module (555 x 555 with its
// margin) made into a file in memory, for each type of the picture table:
// what liveqr -o costs once the symbol is encoded.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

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

void PngAppend(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

// The floor of the PNG row: a plain libpng writer with the same settings
// (1-bit grey, no filter, libpng's zlib level, the same pHYs) given every
// pixel row packed already, so that only libpng and zlib are timed. Its file
// is the picture table's, byte for byte.
void PngFloor(benchmark::State& state) {
  const TModulePicture picture = Picture();
  const std::size_t stride = (static_cast<std::size_t>(picture.Width) + 7) / 8;
  std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(picture.Height));
  for (std::int32_t y = 0; y < picture.Height; ++y)
    for (std::int32_t x = 0; x < picture.Width; ++x)
      if (!picture.IsDarkPixel(x, y))
        pixels[y * stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  const auto ppm = static_cast<png_uint_32>(std::lround(picture.Dpi / 0.0254));
  std::string out;
  for (auto _ : state) {
    out.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) std::abort();
    png_set_write_fn(png, &out, PngAppend, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width),
                 static_cast<png_uint_32>(picture.Height), 1, PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, ppm, ppm, PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (std::int32_t y = 0; y < picture.Height; ++y) png_write_row(png, &pixels[y * stride]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
  }
  if (out != ModulePictureBytes(TPictureType::png, picture)) state.SkipWithError("not our file");
  state.SetLabel(std::to_string(out.size()) + " bytes");
}
BENCHMARK(PngFloor)->Unit(benchmark::kMillisecond);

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
