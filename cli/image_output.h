// Image files of a symbol for liveqr -o: the plug-in's component with its
// design settings, written through the same picture writers as the plug-in's
// exporter (BMP, JPEG, EMF, WMF, PNG, SVG). Unlike the plug-in's saved files,
// the images carry a light margin around the symbol, 4 modules wide by
// default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "export/picture_formats.h"
#include "platform/colour.h"

namespace liveqr {

class TBarcodeComponent;

namespace cli {

using TImageType = TPictureType;

struct TImageOptions {
  std::string FileName;            // -o
  std::optional<TImageType> Type;  // -t; else by the file name's extension
  std::int32_t Width = 128;        // -s N or -s WxH
  std::int32_t Height = 128;
  TColor Background = clWhite;     // --background RRRGGGBBB or #RRGGBB
  TColor Foreground = clBlack;     // --foreground
  std::int32_t Angle = 0;          // --angle 0, 90, 180, 270 (or negative)
  bool QuietZone = false;          // --quiet-zone: margins and corner marks
  std::string CaptionUpper;        // --caption-upper TEXT
  std::string CaptionBottom;       // --caption-bottom TEXT
  std::int32_t MarginModules = 4;  // --margin N, 0 for none
};

// "bmp", "jpeg" (or "jpg"), "emf", "wmf", "png", "svg"; nothing for another name.
std::optional<TImageType> ImageTypeFromName(const std::string& name);

// The image options by their long names ("output" for -o, "size" for -s,
// "background", ...): whether a name is one, whether it is a flag without a
// value ("quiet-zone"), and taking its value. ApplyImageOption raises
// Exception with a message naming the option for a bad value; a flag's value
// is ignored.
bool IsImageOption(const std::string& name);
bool IsImageFlag(const std::string& name);
void ApplyImageOption(TImageOptions& options, const std::string& name, const std::string& value);

// The option lines of the command's usage text.
std::string ImageOptionsUsage();

// Writes the image file of component, which holds the text and the QR
// settings and has the QR control's design (ApplyQRControlDesign): gives it
// the image's colours, angle, quiet zone and captions and paints it. Raises
// Exception with a message for the user (BarcodeException for a text the
// symbol cannot hold); no file is created or replaced then, unless the write
// itself fails part way.
void WriteImage(TBarcodeComponent& component, const TImageOptions& options);

}  // namespace cli
}  // namespace liveqr
