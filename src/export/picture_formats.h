// The picture files the system writes, one row per file type: its name, the
// file-name extensions that stand for it, whether it holds pixels or drawing
// operations, and its two writers: of a painted picture (the plug-in's
// exporter and the liveqr command's pictures with captions write through
// ExportPicture) and of a module picture (the command's module-true
// pictures, ModulePictureBytes). A new type is one new row.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "export/module_picture.h"
#include "platform/base/geometry.h"

namespace liveqr {

class TCanvas;

// In the order of the table. PNG32, EPS and PDF are written from modules only.
enum class TPictureType { bmp, jpeg, emf, wmf, png, svg, png32, eps, pdf };

// Raster pictures are painted into a bitmap and saved pixel by pixel; vector
// pictures record every drawing operation and scale without steps.
enum class TPictureKind { Raster, Vector };

// Paints picture, a rectangle of the canvas, and nothing outside it.
using TPicturePainter = std::function<void(TCanvas& canvas, const TRect& picture)>;

// Writes a picture of width x height pixels, painted through painter, to the
// file. The size has been checked.
using TPictureWriter = void (*)(const std::string& fileName, std::int32_t width,
                                std::int32_t height, const TPicturePainter& painter);

// The file of a module picture, in memory.
using TModulePictureWriter = std::string (*)(const TModulePicture& picture);

struct TPictureFormat {
  TPictureType Type;
  const char* Name;  // "jpeg": how users name the type
  // Lower case, without the dot, the usual one first; nullptr where there
  // are fewer.
  std::array<const char*, 2> Extensions;
  TPictureKind Kind;
  TPictureWriter Writer;  // nullptr for the types written from modules only
  TModulePictureWriter ModuleWriter;
};

// Every row, in the order of TPictureType.
const std::array<TPictureFormat, 9>& PictureFormats();
const TPictureFormat& PictureFormat(TPictureType type);

// The type a name or an extension stands for ("jpeg", "jpg"), compared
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
