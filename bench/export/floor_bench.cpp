// A version 40 symbol in a 1000 x 1000 picture, each step against its floor
// in the same binary: painting it (ours through the component, a rectangle
// per dark module, row runs written straight into the pixels), making a PNG
// of the pixels (ours, one libpng call on the same 24-bit pixels), its
// enhanced and Windows metafiles (ours through the component, one rectangle
// record per dark module) and its BMP and JPEG files (ours through the
// picture table, the painting and the bare write or compression).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <jpeglib.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "barcode/component.h"
#include "barcode/matrix_paint.h"
#include "barcode/qr_control_design.h"
#include "export/picture_formats.h"
#include "platform/base/muldiv.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/image/png_file.h"
#include "platform/graphics/metafile/emf_writer.h"
#include "platform/graphics/metafile/metafile.h"
#include "platform/graphics/metafile/metafile_canvas.h"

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

// The encoding every paint of the symbol begins with (mask chosen among
// eight), to tell it from the drawing in the figures above and below.
void EncodeOnly(benchmark::State& state) {
  TBarcodeComponent& symbol = Symbol();
  const std::string text = symbol.GetBarCode();
  for (auto _ : state) symbol.Encode(text);
}

// The painting alone, the symbol encoded once: the white page and the
// matrix painter, as a repaint of an unchanged symbol does.
void PaintModules(benchmark::State& state) {
  TBitmap bitmap(kSide, kSide);
  Painted();
  TCanvas& canvas = bitmap.GetCanvas();
  const TRect page{0, 0, kSide, kSide};
  for (auto _ : state) {
    canvas.GetBrush().SetColor(clWhite);
    canvas.FillRect(page);
    PaintMatrix(Symbol().GetMatrix(), canvas, page, TPoint{kSide / 2, kSide / 2}, Symbol());
    benchmark::DoNotOptimize(bitmap.GetPixels().Bytes.data());
  }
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

void Metafile(benchmark::State& state, bool enhanced) {
  std::size_t size = 0, records = 0;
  for (auto _ : state) {
    TMetafile metafile;
    metafile.SetWidth(kSide);
    metafile.SetHeight(kSide);
    {
      TMetafileCanvas canvas(metafile);
      DrawBarcode(canvas, TRect{0, 0, kSide, kSide}, &Symbol());
    }
    size = enhanced ? metafile.GetEnhancedBits().size() : metafile.GetWindowsBits().size();
    const std::vector<std::uint8_t>& emf = metafile.GetEnhancedBits();
    records = emf[52] | emf[53] << 8 | emf[54] << 16;
  }
  state.SetLabel(std::to_string(size) + " bytes, " + std::to_string(records) + " EMF records");
}

void MetafileEmf(benchmark::State& state) {
  Metafile(state, true);
}
void MetafileWmf(benchmark::State& state) {
  Metafile(state, false);
}

// A white background and one rectangle record per dark module, in one brush.
void MetafileFloor(benchmark::State& state) {
  TFloorPage page;
  std::size_t size = 0;
  for (auto _ : state) {
    TEmfWriter writer(ScreenDevice, TRect{0, 0, 26458, 26458});
    writer.SelectObject(ENHMETA_STOCK_OBJECT | NULL_PEN);
    writer.Rectangle(TRect{0, 0, kSide + 1, kSide + 1});
    writer.SelectObject(ENHMETA_STOCK_OBJECT | BLACK_BRUSH);
    for (std::int32_t y = 0; y < page.M.Height; ++y)
      for (std::int32_t x = 0; x < page.M.Width; ++x)
        if (page.M.IsDark(x, y))
          writer.Rectangle(TRect{page.Xs[x], page.Ys[y], page.Xs[x + 1] + 1, page.Ys[y + 1] + 1});
    size = writer.Close().size();
  }
  state.SetLabel(std::to_string(size) + " bytes");
}

// A file name that does not exist yet for each round, as a first save has.
class TNewFile {
 public:
  explicit TNewFile(const char* extension)
      : FPath((std::filesystem::temp_directory_path() /
               ("liveqr-floor-bench-" + std::to_string(::getpid()) + "." + extension))
                  .string()) {}
  ~TNewFile() { std::remove(FPath.c_str()); }
  const std::string& Fresh(benchmark::State& state) {
    state.PauseTiming();
    std::remove(FPath.c_str());
    state.ResumeTiming();
    return FPath;
  }
  std::size_t Size() const { return std::filesystem::file_size(FPath); }

 private:
  std::string FPath;
};

void WriteAll(const std::string& path, const std::uint8_t* bytes, std::size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::write(fd, bytes, size) != static_cast<ssize_t>(size)) std::abort();
  ::close(fd);
}

void ExportFile(benchmark::State& state, TPictureType type) {
  TNewFile file(PictureFormat(type).Extensions[0]);
  const TPicturePainter painter = [](TCanvas& canvas, const TRect& picture) {
    DrawBarcode(canvas, picture, &Symbol());
  };
  for (auto _ : state) ExportPicture(type, file.Fresh(state), kSide, kSide, painter);
  state.SetLabel(std::to_string(file.Size()) + " bytes");
}

void ExportBmp(benchmark::State& state) {
  ExportFile(state, TPictureType::bmp);
}
void ExportJpeg(benchmark::State& state) {
  ExportFile(state, TPictureType::jpeg);
}

// The painting and one write of the pixels (3000-byte rows need no padding).
void BmpFloor(benchmark::State& state) {
  TNewFile file("bmp");
  for (auto _ : state) {
    TBitmap bitmap(kSide, kSide);
    DrawBarcode(bitmap.GetCanvas(), TRect{0, 0, kSide, kSide}, &Symbol());
    const std::vector<std::uint8_t>& bytes = bitmap.GetPixels().Bytes;
    WriteAll(file.Fresh(state), bytes.data(), bytes.size());
  }
}

// The painting, libjpeg at quality 100 fed the rows, one write.
void JpegFloor(benchmark::State& state) {
  TNewFile file("jpg");
  std::vector<std::uint8_t> row(std::size_t{kSide} * 3);
  for (auto _ : state) {
    TBitmap bitmap(kSide, kSide);
    DrawBarcode(bitmap.GetCanvas(), TRect{0, 0, kSide - 1, kSide - 1}, &Symbol());
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = info.image_height = kSide;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
      const std::uint8_t* bgr =
          bitmap.GetPixels().Row(static_cast<std::int32_t>(info.next_scanline));
      for (std::int32_t x = 0; x < kSide; ++x) {
        row[3 * x] = bgr[3 * x + 2];
        row[3 * x + 1] = bgr[3 * x + 1];
        row[3 * x + 2] = bgr[3 * x];
      }
      JSAMPROW rows = row.data();
      jpeg_write_scanlines(&info, &rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    WriteAll(file.Fresh(state), out, size);
    std::free(out);
  }
}

BENCHMARK(PaintSymbol)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintModules)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintRectanglesFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintRowRunsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(EncodePng)->Unit(benchmark::kMillisecond);
BENCHMARK(LibpngOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(MetafileEmf)->Unit(benchmark::kMillisecond);
BENCHMARK(MetafileWmf)->Unit(benchmark::kMillisecond);
BENCHMARK(MetafileFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportBmp)->Unit(benchmark::kMillisecond);
BENCHMARK(BmpFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(JpegFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace liveqr

BENCHMARK_MAIN();
