// Raster files of a picture, each module exactly ModulePixels wide, with the
// picture's resolution stored where the format keeps it.
#pragma once

#include <string>

#include "export/module_picture.h"

namespace liveqr {

// PNG with pHYs. Two colours become a 1-bit palette (with tRNS for colours
// that are not opaque), black on white 1-bit grey; alpha32 writes 8-bit RGBA
// instead (PNG32).
std::string EncodePngPicture(const TModulePicture& picture, bool alpha32);
// The platform's 24-bit BMP with the pixels per metre of the picture's
// dpi; alpha is dropped.
std::string EncodeBmpPicture(const TModulePicture& picture);
// The platform's baseline JFIF file, quality 100, with the dpi as its
// density; alpha is dropped.
std::string EncodeJpegPicture(const TModulePicture& picture);

}  // namespace liveqr
