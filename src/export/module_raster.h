// Raster files of a picture, each module exactly ModulePixels wide, with the
// picture's resolution stored where the format keeps it.
#pragma once

#include <string>

#include "export/module_picture.h"
#include "platform/base/write_file.h"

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

// An X PixMap as C source, as qrencode writes it: "F" a dark pixel, "B" a
// light one, the colours without alpha ("None" for a transparent one).
std::string EncodeXpmPicture(const TModulePicture& picture);

// The same two files piece by piece, made from the module grid one pixel
// row at a time: the picture's pixels are never all in memory.
void WriteBmpPicture(const TModulePicture& picture, const TByteSink& sink);
void WriteJpegPicture(const TModulePicture& picture, const TByteSink& sink);

}  // namespace liveqr
