// The picture files the system writes, one row per file type: its name, the
// file-name extensions that stand for it, whether it holds pixels or drawing
// operations, its writers, and what the liveqr command and the public library
// offer of it. The plug-in's exporter, the command's -t list, help and
// pictures with captions, and the library's formats all read this table: a new
// type is one new row and its writer.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "export/module_picture.h"
#include "export/module_raster.h"
#include "export/module_vector.h"
#include "platform/base/geometry.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/image/image_files.h"
#include "platform/graphics/image/png_file.h"

namespace liveqr {

class TCanvas;

// In the order of the table. PNG32, EPS, PDF and XPM are written from modules only.
enum class TPictureType { bmp, jpeg, emf, wmf, png, svg, png32, eps, pdf, xpm };

// Raster pictures are painted into a bitmap and saved pixel by pixel; vector
// pictures record every drawing operation and scale without steps.
enum class TPictureKind { Raster, Vector };

// Paints picture, a rectangle of the canvas, and nothing outside it.
using TPicturePainter = std::function<void(TCanvas& canvas, const TRect& picture)>;

// How a picture painted through a canvas becomes a file of the type. A raster
// type paints a white bitmap and encodes it; a vector type records what is
// painted.
struct TPaintedWriter {
  // Raster: the file of a painted bitmap in memory, and the same written to a
  // file as it is encoded (a BMP from the bitmap's own rows, a JPEG as libjpeg
  // makes it).
  std::vector<std::uint8_t> (*EncodeBitmap)(const TBitmap& bitmap);
  void (*SaveBitmap)(const TBitmap& bitmap, const std::string& fileName);
  // Columns and rows at the right and the bottom that ExportPicture leaves
  // white: the plug-in's JPEG files keep their last ones.
  std::int32_t ExportInset;
  // Vector: the file of a width x height picture painted through painter.
  std::vector<std::uint8_t> (*Record)(std::int32_t width, std::int32_t height,
                                      const TPicturePainter& painter);
  // Whether the canvas paints a band of rows (FillBand) as a whole: a bitmap
  // copies its first row, a metafile records the runs as outlines. The SVG
  // canvas writes one element per rectangle, the light band included, so
  // modules are painted on it one by one.
  bool Bands;
};

// The file of a module picture, in memory.
using TModulePictureWriter = std::string (*)(const TModulePicture& picture);
// The same file given to a sink as it is made, for a type whose making cannot
// fail once the picture is there.
using TModulePictureStreamer = void (*)(const TModulePicture& picture, const TByteSink& sink);

struct TPictureFormat {
  TPictureType Type;
  const char* Name;  // "jpeg": how users name the type; the command's -t name in capitals
  // Lower case, without the dot, the usual one first; nullptr where there
  // are fewer.
  std::array<const char*, 2> Extensions;
  TPictureKind Kind;
  const TPaintedWriter* Writer;  // nullptr for the types written from modules only
  TModulePictureWriter ModuleWriter;
  TModulePictureStreamer ModuleStreamer;  // nullptr: made whole first
  // Where the command's -t lists the type among the pictures, from 0.
  std::int32_t CommandPlace;
  // The value of liveqr::ImageFormat (include/liveqr/render.h) the library
  // writes the type under; -1 for none of its own (PNG32 is the library's
  // PNG with a colour that is not opaque).
  std::int32_t LibraryFormat;
};

// The painted writers of the rows (picture_formats.cpp).
void SaveBitmapToPNG(const TBitmap& bitmap, const std::string& fileName);
std::vector<std::uint8_t> RecordSvg(std::int32_t width, std::int32_t height,
                                    const TPicturePainter& painter);
std::vector<std::uint8_t> RecordEmf(std::int32_t width, std::int32_t height,
                                    const TPicturePainter& painter);
std::vector<std::uint8_t> RecordWmf(std::int32_t width, std::int32_t height,
                                    const TPicturePainter& painter);
inline constexpr TPaintedWriter kBmpWriter{EncodeBMP, SaveBitmapToBMP, 0, nullptr, true};
inline constexpr TPaintedWriter kJpegWriter{EncodeJPEG, SaveBitmapToJPEG, 1, nullptr, true};
// A painted PNG at zlib's default level (the command's --png-level calls
// EncodePNG with its own).
inline std::vector<std::uint8_t> EncodeDefaultPNG(const TBitmap& bitmap) {
  return EncodePNG(bitmap);
}
inline constexpr TPaintedWriter kPngWriter{EncodeDefaultPNG, SaveBitmapToPNG, 0, nullptr, true};
inline constexpr TPaintedWriter kEmfWriter{nullptr, nullptr, 0, RecordEmf, true};
inline constexpr TPaintedWriter kWmfWriter{nullptr, nullptr, 0, RecordWmf, true};
inline constexpr TPaintedWriter kSvgWriter{nullptr, nullptr, 0, RecordSvg, false};

// The module writers PNG and PNG32 share.
std::string EncodePng8Picture(const TModulePicture& picture);
std::string EncodePng32Picture(const TModulePicture& picture);

// clang-format off
inline constexpr std::array<TPictureFormat, 10> kPictureFormats = {{
    // type               name     extensions         kind                  painted      modules            streamed         -t  library
    {TPictureType::bmp,   "bmp",   {"bmp", nullptr},  TPictureKind::Raster, &kBmpWriter,  EncodeBmpPicture,   WriteBmpPicture, 5,  1},
    {TPictureType::jpeg,  "jpeg",  {"jpg", "jpeg"},   TPictureKind::Raster, &kJpegWriter, EncodeJpegPicture,  nullptr,         6,  2},
    {TPictureType::emf,   "emf",   {"emf", nullptr},  TPictureKind::Vector, &kEmfWriter,  EncodeEmfPicture,   nullptr,         7,  6},
    {TPictureType::wmf,   "wmf",   {"wmf", nullptr},  TPictureKind::Vector, &kWmfWriter,  EncodeWmfPicture,   nullptr,         8,  7},
    {TPictureType::png,   "png",   {"png", nullptr},  TPictureKind::Raster, &kPngWriter,  EncodePng8Picture,  nullptr,         0,  0},
    {TPictureType::svg,   "svg",   {"svg", nullptr},  TPictureKind::Vector, &kSvgWriter,  EncodeSvgPicture,   nullptr,         2,  3},
    // An extension of its own would surprise: a PNG32 file is named .png.
    {TPictureType::png32, "png32", {nullptr, nullptr}, TPictureKind::Raster, nullptr,     EncodePng32Picture, nullptr,         1, -1},
    {TPictureType::eps,   "eps",   {"eps", nullptr},  TPictureKind::Vector, nullptr,      EncodeEpsPicture,   nullptr,         3,  4},
    {TPictureType::pdf,   "pdf",   {"pdf", nullptr},  TPictureKind::Vector, nullptr,      EncodePdfPicture,   nullptr,         4,  5},
    {TPictureType::xpm,   "xpm",   {"xpm", nullptr},  TPictureKind::Raster, nullptr,      EncodeXpmPicture,   nullptr,         9, -1},
}};
// clang-format on

constexpr const TPictureFormat& PictureFormat(TPictureType type) {
  return kPictureFormats[static_cast<std::size_t>(type)];
}

// The module side of each row, for code that writes pictures from modules
// only (the public library): the same rows without their painted writers, so
// that such a program links no canvas, metafile recorder or font.
struct TModuleFormat {
  TPictureType Type;
  const char* Name;
  std::array<const char*, 2> Extensions;
  TModulePictureWriter ModuleWriter;
  std::int32_t LibraryFormat;
};

constexpr std::array<TModuleFormat, kPictureFormats.size()> ModuleFormatsOf(
    const std::array<TPictureFormat, kPictureFormats.size()>& formats) {
  std::array<TModuleFormat, kPictureFormats.size()> rows{};
  for (std::size_t i = 0; i < formats.size(); ++i) {
    const TPictureFormat& f = formats[i];
    rows[i] = TModuleFormat{f.Type, f.Name, f.Extensions, f.ModuleWriter, f.LibraryFormat};
  }
  return rows;
}
inline constexpr std::array<TModuleFormat, kPictureFormats.size()> kModuleFormats =
    ModuleFormatsOf(kPictureFormats);

constexpr const TModuleFormat& ModuleFormat(TPictureType type) {
  return kModuleFormats[static_cast<std::size_t>(type)];
}
constexpr const TModuleFormat* ModuleFormatOfLibraryFormat(std::int32_t libraryFormat) {
  for (const TModuleFormat& format : kModuleFormats)
    if (libraryFormat >= 0 && format.LibraryFormat == libraryFormat) return &format;
  return nullptr;
}

// The row at a place of the command's -t list, and the row of a library
// format; nullptr for none.
constexpr const TPictureFormat* PictureAtCommandPlace(std::int32_t place) {
  for (const TPictureFormat& format : kPictureFormats)
    if (format.CommandPlace == place) return &format;
  return nullptr;
}
constexpr const TPictureFormat* PictureOfLibraryFormat(std::int32_t libraryFormat) {
  for (const TPictureFormat& format : kPictureFormats)
    if (libraryFormat >= 0 && format.LibraryFormat == libraryFormat) return &format;
  return nullptr;
}

// Every row, in the order of TPictureType.
const std::array<TPictureFormat, 10>& PictureFormats();

// The type a name or an extension stands for (these and ModulePictureBytes
// read the module side of the table: module_formats.cpp) ("jpeg", "jpg"), compared
// exactly; nothing for another name.
std::optional<TPictureType> PictureTypeFromName(const std::string& name);
// The type of the file name's extension, compared without regard to letter
// case ("a.JPG" is JPEG); nothing without a known extension.
std::optional<TPictureType> PictureTypeOfFile(const std::string& fileName);

// Largest picture painted whole in memory (ExportPicture, the command's
// pictures with captions): each side at most 32767 pixels (the limit of the
// Windows-metafile coordinates), at most 64 million pixels.
constexpr std::int32_t kMaxImageSide = 32767;
constexpr std::int64_t kMaxImagePixels = 64'000'000;

// Raises "Invalid image size W x H" unless 1 <= width, height <= 32767 and
// width * height <= 64 million.
void CheckImageSize(std::int32_t width, std::int32_t height);

// Checks the size, paints a new picture of width x height through painter
// and creates or replaces the file with it, of the given type whatever the
// file's name:
//  - BMP, PNG: a white bitmap, painted edge to edge;
//  - JPEG: a white bitmap, painted into all but its last column and row, which
//    stay white;
//  - EMF, WMF: an enhanced metafile recorded with the screen as reference
//    device (picture: the whole frame), saved as it is or as a placeable
//    Windows metafile;
//  - SVG: an SVG document in pixel units.
// No file is touched when the size, the paint or the encoding fails, or when
// the file cannot be written to the end (WriteFileBytes). A type written from
// modules only raises Exception.
void ExportPicture(TPictureType type, const std::string& fileName, std::int32_t width,
                   std::int32_t height, const TPicturePainter& painter);

// The file of a module picture in the type's format.
std::string ModulePictureBytes(TPictureType type, const TModulePicture& picture);

}  // namespace liveqr
