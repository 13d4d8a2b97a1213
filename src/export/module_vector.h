// Vector files of a picture: the light background as one rectangle (none
// when it is fully transparent) and the dark modules as one filled path of
// merged outlines, in module units scaled to the picture's pixels, sized in
// physical units from the picture's dpi.
#pragma once

#include <string>

#include "export/module_picture.h"

namespace liveqr {

// viewBox "0 0 N N" (the margin included), width and height in millimetres;
// with the picture larger than the grid the viewBox grows to centre it. No
// XML declaration with InlineSvg.
std::string EncodeSvgPicture(const TModulePicture& picture);
// Encapsulated PostScript, the bounding box in points.
std::string EncodeEpsPicture(const TModulePicture& picture);
// A one-page PDF, the page as large as the picture.
std::string EncodePdfPicture(const TModulePicture& picture);
// An enhanced metafile: the frame in 0.01 mm from the dpi, logical units the
// picture's pixels, one polygon set with the winding fill mode.
std::string EncodeEmfPicture(const TModulePicture& picture);
// A placeable Windows metafile: the picture's pixels as units, dpi units per
// inch, one polygon set.
std::string EncodeWmfPicture(const TModulePicture& picture);

}  // namespace liveqr
