#include "export/picture_formats.h"

#include <algorithm>
#include <cctype>

#include "export/module_raster.h"
#include "export/module_vector.h"
#include "export/svg_canvas.h"
#include "platform/base/text_format.h"
#include "platform/base/write_file.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/image/image_files.h"
#include "platform/graphics/image/png_file.h"
#include "platform/graphics/metafile/metafile.h"
#include "platform/graphics/metafile/metafile_canvas.h"

namespace liveqr {

namespace {

// A new white bitmap, painted into all of it but the last inset columns and
// rows.
TBitmap PaintBitmap(std::int32_t width, std::int32_t height, std::int32_t inset,
                    const TPicturePainter& painter) {
  TBitmap bitmap(width, height);
  painter(bitmap.GetCanvas(), TRect{0, 0, width - inset, height - inset});
  return bitmap;
}

void WriteBMP(const std::string& fileName, std::int32_t width, std::int32_t height,
              const TPicturePainter& painter) {
  SaveBitmapToBMP(PaintBitmap(width, height, 0, painter), fileName);
}

void WriteJPEG(const std::string& fileName, std::int32_t width, std::int32_t height,
               const TPicturePainter& painter) {
  SaveBitmapToJPEG(PaintBitmap(width, height, 1, painter), fileName);
}

void WritePNG(const std::string& fileName, std::int32_t width, std::int32_t height,
              const TPicturePainter& painter) {
  WriteFileBytes(fileName, EncodePNG(PaintBitmap(width, height, 0, painter)));
}

void WriteMetafile(const std::string& fileName, std::int32_t width, std::int32_t height,
                   bool enhanced, const TPicturePainter& painter) {
  TMetafile metafile;
  metafile.SetEnhanced(enhanced);
  metafile.SetHeight(height);
  metafile.SetWidth(width);
  {
    TMetafileCanvas canvas(metafile);  // its end closes the recording
    painter(canvas, TRect{0, 0, width, height});
  }
  metafile.SaveToFile(fileName);
}

void WriteEMF(const std::string& fileName, std::int32_t width, std::int32_t height,
              const TPicturePainter& painter) {
  WriteMetafile(fileName, width, height, true, painter);
}

void WriteWMF(const std::string& fileName, std::int32_t width, std::int32_t height,
              const TPicturePainter& painter) {
  WriteMetafile(fileName, width, height, false, painter);
}

void WriteSVG(const std::string& fileName, std::int32_t width, std::int32_t height,
              const TPicturePainter& painter) {
  TSvgCanvas canvas(width, height);
  painter(canvas, TRect{0, 0, width, height});
  const std::string document = canvas.Document();
  WriteFileBytes(fileName, std::vector<std::uint8_t>(document.begin(), document.end()));
}

std::string PngModules(const TModulePicture& picture) {
  return EncodePngPicture(picture, false);
}

std::string Png32Modules(const TModulePicture& picture) {
  return EncodePngPicture(picture, true);
}

constexpr std::array<TPictureFormat, 9> kFormats = {{
    {TPictureType::bmp, "bmp", {"bmp", nullptr}, TPictureKind::Raster, WriteBMP, EncodeBmpPicture},
    {TPictureType::jpeg,
     "jpeg",
     {"jpg", "jpeg"},
     TPictureKind::Raster,
     WriteJPEG,
     EncodeJpegPicture},
    {TPictureType::emf, "emf", {"emf", nullptr}, TPictureKind::Vector, WriteEMF, EncodeEmfPicture},
    {TPictureType::wmf, "wmf", {"wmf", nullptr}, TPictureKind::Vector, WriteWMF, EncodeWmfPicture},
    {TPictureType::png, "png", {"png", nullptr}, TPictureKind::Raster, WritePNG, PngModules},
    {TPictureType::svg, "svg", {"svg", nullptr}, TPictureKind::Vector, WriteSVG, EncodeSvgPicture},
    // An extension of its own would surprise: a PNG32 file is named .png.
    {TPictureType::png32, "png32", {nullptr, nullptr}, TPictureKind::Raster, nullptr, Png32Modules},
    {TPictureType::eps, "eps", {"eps", nullptr}, TPictureKind::Vector, nullptr, EncodeEpsPicture},
    {TPictureType::pdf, "pdf", {"pdf", nullptr}, TPictureKind::Vector, nullptr, EncodePdfPicture},
}};

constexpr bool InTypeOrder() {
  for (std::size_t i = 0; i < kFormats.size(); ++i) {
    if (static_cast<std::size_t>(kFormats[i].Type) != i) return false;
  }
  return true;
}
static_assert(InTypeOrder(), "PictureFormat indexes the table by type");

bool HasExtension(const TPictureFormat& format, const std::string& extension) {
  return std::any_of(format.Extensions.begin(), format.Extensions.end(),
                     [&](const char* known) { return known != nullptr && extension == known; });
}

}  // namespace

const std::array<TPictureFormat, 9>& PictureFormats() {
  return kFormats;
}

const TPictureFormat& PictureFormat(TPictureType type) {
  return kFormats[static_cast<std::size_t>(type)];
}

std::optional<TPictureType> PictureTypeFromName(const std::string& name) {
  for (const TPictureFormat& format : kFormats) {
    if (name == format.Name || HasExtension(format, name)) return format.Type;
  }
  return std::nullopt;
}

std::optional<TPictureType> PictureTypeOfFile(const std::string& fileName) {
  const std::size_t dot = fileName.find_last_of("./\\");
  if (dot == std::string::npos || fileName[dot] != '.') return std::nullopt;
  std::string extension = fileName.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const TPictureFormat& format : kFormats) {
    if (HasExtension(format, extension)) return format.Type;
  }
  return std::nullopt;
}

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
  format.Writer(fileName, width, height, painter);
}

std::string ModulePictureBytes(TPictureType type, const TModulePicture& picture) {
  return PictureFormat(type).ModuleWriter(picture);
}

}  // namespace liveqr
