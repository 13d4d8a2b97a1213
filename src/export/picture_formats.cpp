/*
 * Turns a painting callback into a finished picture file, with the format table deciding how.
 * ExportPicture looks up the type's row, checks the size, then either paints a bitmap that the
 * row's writer saves or lets a recording writer run the painter and writes the bytes it returns.
 * The compile-time checks at the top hold the table to the rules that the lookups and this branch
 * rely on, so a row that breaks one stops the build.
 */
#include "export/picture_formats.h"

#include <algorithm>
#include <cctype>

#include "export/svg_canvas.h"
#include "platform/base/text_format.h"
#include "platform/base/write_file.h"
#include "platform/graphics/metafile/metafile.h"
#include "platform/graphics/metafile/metafile_canvas.h"
#include "platform/graphics/metafile/placeable_header.h"

namespace liveqr {

namespace {

// PictureFormat uses the type's value as an index without searching, so row i must hold the
// enumerator of value i: svg is 5 and has to be the sixth row.
constexpr bool InTypeOrder() {
  for (std::size_t i = 0; i < kPictureFormats.size(); ++i) {
    if (static_cast<std::size_t>(kPictureFormats[i].Type) != i) return false;
  }
  return true;
}
static_assert(InTypeOrder(), "PictureFormat indexes the table by type");

// Each place of the command's list and each library format is one row's.
constexpr bool PlacesOnce() {
  // Comparing addresses keeps a row from clashing with itself. A library format of -1 may repeat,
  // as it does for PNG32 and XPM.
  for (const TPictureFormat& a : kPictureFormats)
    for (const TPictureFormat& b : kPictureFormats)
      if (&a != &b && (a.CommandPlace == b.CommandPlace ||
                       (a.LibraryFormat >= 0 && a.LibraryFormat == b.LibraryFormat)))
        return false;
  return true;
}
static_assert(PlacesOnce(), "two rows share a place of the command or a library format");

// Each painted writer is the one of its kind.
constexpr bool WritersOfTheirKind() {
  for (const TPictureFormat& format : kPictureFormats) {
    const TPaintedWriter* writer = format.Writer;
    if (writer == nullptr) continue;
    const bool raster = writer->EncodeBitmap != nullptr && writer->SaveBitmap != nullptr;
    // Equal values in the first test mean the writer can both encode bitmaps and record, or can do
    // neither. ExportPicture calls the pointer that Kind selects without testing it for null.
    if (raster == (writer->Record != nullptr) || raster != (format.Kind == TPictureKind::Raster))
      return false;
  }
  return true;
}
static_assert(WritersOfTheirKind(), "a raster row encodes bitmaps, a vector row records");

std::vector<std::uint8_t> RecordMetafile(std::int32_t width, std::int32_t height, bool enhanced,
                                         const TPicturePainter& painter) {
  TMetafile metafile;
  metafile.SetEnhanced(enhanced);
  metafile.SetHeight(height);
  metafile.SetWidth(width);
  {
    TMetafileCanvas canvas(metafile);  // its end closes the recording
    painter(canvas, TRect{0, 0, width, height});
  }
  if (enhanced) return metafile.GetEnhancedBits();
  // A placeable Windows metafile: the header for the frame, then the bits.
  const TPlaceableHeader header = PlaceableHeader(metafile.GetMMWidth(), metafile.GetMMHeight());
  std::vector<std::uint8_t> file(header.begin(), header.end());
  const std::vector<std::uint8_t> bits = metafile.GetWindowsBits();
  file.insert(file.end(), bits.begin(), bits.end());
  return file;
}

}  // namespace

void SaveBitmapToPNG(const TBitmap& bitmap, const std::string& fileName) {
  WriteFileBytes(fileName, EncodePNG(bitmap));
}

std::vector<std::uint8_t> RecordSvg(std::int32_t width, std::int32_t height,
                                    const TPicturePainter& painter) {
  TSvgCanvas canvas(width, height);
  painter(canvas, TRect{0, 0, width, height});
  const std::string document = canvas.Document();
  return std::vector<std::uint8_t>(document.begin(), document.end());
}

std::vector<std::uint8_t> RecordEmf(std::int32_t width, std::int32_t height,
                                    const TPicturePainter& painter) {
  return RecordMetafile(width, height, true, painter);
}

std::vector<std::uint8_t> RecordWmf(std::int32_t width, std::int32_t height,
                                    const TPicturePainter& painter) {
  return RecordMetafile(width, height, false, painter);
}

const std::array<TPictureFormat, 10>& PictureFormats() {
  return kPictureFormats;
}

// Both limits are inclusive: 8000 x 8000 is exactly 64,000,000 pixels and passes, 8001 x 8000
// throws though each side is in range.
void CheckImageSize(std::int32_t width, std::int32_t height) {
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide ||
      std::int64_t{width} * height > kMaxImagePixels) {
    throw Exception(Format("Invalid image size %d x %d", {width, height}));
  }
}

void ExportPicture(TPictureType type, const std::string& fileName, std::int32_t width,
                   std::int32_t height, const TPicturePainter& painter) {
  const TPictureFormat& format = PictureFormat(type);
  if (format.Writer == nullptr)
    throw Exception(std::string("A painted picture cannot be written as ") + format.Name);
  CheckImageSize(width, height);
  const TPaintedWriter& writer = *format.Writer;
  if (format.Kind == TPictureKind::Vector) {
    // The recording is complete before WriteFileBytes is entered, so a painter that throws leaves
    // an existing file as it was.
    WriteFileBytes(fileName, writer.Record(width, height, painter));
    return;
  }
  TBitmap bitmap(width, height);
  // The inset shrinks only the painter's rectangle, not the bitmap: a 100 x 50 JPEG is painted
  // into 99 x 49, and a 1 x 1 JPEG gets a rectangle of no width or height.
  painter(bitmap.GetCanvas(), TRect{0, 0, width - writer.ExportInset, height - writer.ExportInset});
  writer.SaveBitmap(bitmap, fileName);
}

}  // namespace liveqr
