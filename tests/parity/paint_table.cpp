// liveqr-paint-table DIR: exports a table of symbols as BMP, EMF and WMF
// files into DIR, the way the save actions do (sizes 21, 100, 101, 128 and
// 333 pixels, each at a quarter turn of 0, 90, 180 and 270 degrees, unflipped
// and flipped each way), so that the files of two builds can be compared byte
// for byte (the metafiles of both refer to the stand-in's fixed screen, not
// to the system's). The Windows build also paints every row with the system's own
// graphics interface (a canvas over a GDI device context, and one recording
// an enhanced metafile with the screen as reference device), lets the system
// play our metafiles and its own, and reports, row by row, where GDI's pixels differ
// from our bitmap (exit status 3, with GDI's pictures next to ours).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "barcode/component.h"
#include "barcode/qr_control_design.h"
#include "export/exporter.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/image/image_files.h"
#include "platform/graphics/screen.h"
#if defined(_WIN32)
#include "platform/graphics/win32/gdi_canvas.h"
#endif

namespace {

using namespace liveqr;

constexpr char kText[] = "LiveQR drawing parity 0123456789";

struct TRow {
  std::int32_t Size;
  std::int32_t Angle;
  bool FlipHorizontal;
  bool FlipVertical;

  std::string Label() const {
    const char* flip = FlipHorizontal && FlipVertical ? "hv"
                       : FlipHorizontal               ? "h"
                       : FlipVertical                 ? "v"
                                                      : "n";
    return "s" + std::to_string(Size) + "-a" + std::to_string(Angle) + "-" + flip;
  }
};

std::vector<TRow> Table() {
  std::vector<TRow> rows;
  for (std::int32_t size : {21, 100, 101, 128, 333})
    for (std::int32_t angle : {0, 90, 180, 270})
      for (int flip = 0; flip < 4; ++flip)
        rows.push_back(TRow{size, angle, (flip & 1) != 0, (flip & 2) != 0});
  return rows;
}

void Configure(TBarcodeComponent& component, const TRow& row) {
  ApplyQRControlDesign(component);
  component.SetBarCode(kText);
  component.SetAngle(row.Angle);
  TBarcodeOptions options = component.GetOptions();
  if (row.FlipHorizontal) options = options.With(boFlipHorizontal);
  if (row.FlipVertical) options = options.With(boFlipVertical);
  component.SetOptions(options);
}

#if defined(_WIN32)
struct TPaintJob {
  TBarcodeComponent* Component;
  TRect Rect;
};

void PaintJob(TCanvas& canvas, void* data) {
  auto* job = static_cast<TPaintJob*>(data);
  DrawBarcode(canvas, job->Rect, job->Component);
}

// Pixels that differ between our bitmap and GDI's; the first one in *first.
std::size_t Differences(const TBitmap& ours, const TBitmap& gdi, std::string* first) {
  std::size_t count = 0;
  for (std::int32_t y = 0; y < ours.GetHeight(); ++y) {
    for (std::int32_t x = 0; x < ours.GetWidth(); ++x) {
      if (ours.GetPixel(x, y) == gdi.GetPixel(x, y)) continue;
      if (count++ == 0) *first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  return count;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: liveqr-paint-table DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  // Both builds record their metafiles against the same screen, whatever
  // screen the system has.
  SetReferenceScreen(&ScreenDevice);
  std::size_t rows = 0;
  [[maybe_unused]] std::size_t differing = 0;
  [[maybe_unused]] std::size_t differingPlays = 0;
  try {
    for (const TRow& row : Table()) {
      TBarcodeComponent component;
      Configure(component, row);
      const std::string base = dir + "/" + row.Label();
      ExportBitmap(&component, base + ".bmp", row.Size, row.Size);
      ExportMetafile(&component, base + ".emf", row.Size, row.Size);
      ExportMetafile(&component, base + ".wmf", row.Size, row.Size);
      ++rows;
#if defined(_WIN32)
      TBitmap ours(row.Size, row.Size);
      const TRect rect{0, 0, row.Size, row.Size};
      DrawBarcode(ours.GetCanvas(), rect, &component);
      TPaintJob job{&component, rect};
      const TBitmap gdi = PaintWithGdi(row.Size, row.Size, &PaintJob, &job);
      std::string first;
      const std::size_t count = Differences(ours, gdi, &first);
      if (count != 0) {
        ++differing;
        std::printf("%s: %zu pixels differ from GDI's, the first at %s\n", row.Label().c_str(),
                    count, first.c_str());
        SaveBitmapToBMP(gdi, dir + "/gdi-" + row.Label() + ".bmp");
      }
      // GDI's own recording of the same painting, played back.
      const TBitmap recorded = RecordAndPlayWithGdi(row.Size, row.Size, &PaintJob, &job);
      if (const std::size_t off = Differences(ours, recorded, &first); off != 0) {
        ++differingPlays;
        std::printf("%s: %zu pixels differ in GDI's own metafile, the first at %s\n",
                    row.Label().c_str(), off, first.c_str());
        SaveBitmapToBMP(recorded, dir + "/recorded-" + row.Label() + ".bmp");
      }
      // Our metafiles as the system plays them, against our bitmap.
      for (const char* type : {".emf", ".wmf"}) {
        const TBitmap played = PlayMetafileWithGdi(base + type, row.Size, row.Size);
        const std::size_t off = Differences(ours, played, &first);
        if (off == 0) continue;
        ++differingPlays;
        std::printf("%s%s: %zu pixels differ when GDI plays it, the first at %s\n",
                    row.Label().c_str(), type, off, first.c_str());
        SaveBitmapToBMP(played, dir + "/played-" + row.Label() + (type + 1) + ".bmp");
      }
#endif
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "liveqr-paint-table: %s\n", e.what());
    return 1;
  }
  std::printf("%zu symbols written to %s", rows, dir.c_str());
#if defined(_WIN32)
  std::printf("; %zu of them painted differently by GDI, %zu metafiles played differently",
              differing, differingPlays);
#endif
  std::printf("\n");
  return differing == 0 && differingPlays == 0 ? 0 : 3;
}
