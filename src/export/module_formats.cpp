// The table's module side: the names and extensions of the types and the
// files of module pictures. Nothing here reaches a painted writer, so the
// public library takes this file without the canvases and their fonts.
#include <algorithm>
#include <cctype>

#include "export/picture_formats.h"

namespace liveqr {

namespace {

bool HasExtension(const TModuleFormat& format, const std::string& extension) {
  return std::any_of(format.Extensions.begin(), format.Extensions.end(),
                     [&](const char* known) { return known != nullptr && extension == known; });
}

}  // namespace

std::string EncodePng8Picture(const TModulePicture& picture) {
  return EncodePngPicture(picture, false);
}

std::string EncodePng32Picture(const TModulePicture& picture) {
  return EncodePngPicture(picture, true);
}

std::optional<TPictureType> PictureTypeFromName(const std::string& name) {
  for (const TModuleFormat& format : kModuleFormats) {
    if (name == format.Name || HasExtension(format, name)) return format.Type;
  }
  return std::nullopt;
}

std::optional<TPictureType> PictureTypeOfFile(const std::string& fileName) {
  const std::size_t dot = fileName.find_last_of("./\\");
  if (dot == std::string::npos || fileName[dot] != '.') return std::nullopt;
  std::string extension = fileName.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const TModuleFormat& format : kModuleFormats) {
    if (HasExtension(format, extension)) return format.Type;
  }
  return std::nullopt;
}

std::string ModulePictureBytes(TPictureType type, const TModulePicture& picture) {
  return ModuleFormat(type).ModuleWriter(picture);
}

}  // namespace liveqr
