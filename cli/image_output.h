// Image files of a symbol for liveqr -o: the plug-in's component with its
// design settings and the plug-in's exporter (BMP, JPEG, EMF, WMF), plus PNG
// and SVG for people outside the host. Unlike the plug-in's exports, the
// images carry a light margin around the symbol, 4 modules wide by default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/colour.h"

namespace liveqr {

enum class TImageType { bmp, jpeg, emf, wmf, png, svg };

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

// When args[i] is one of the image options above (-t excepted, whose names
// the command shares), takes it and its value, leaves i at the value and
// gives true. Raises Exception with a message naming the option for a
// missing or bad value.
bool ParseImageOption(const std::vector<std::string>& args, std::size_t& i, TImageOptions& options);

// The option lines of the command's usage text.
std::string ImageOptionsUsage();

// Encodes text and writes the image file. Raises Exception (BarcodeException
// for a text the symbol cannot hold) with a message for the user; no file is
// created or replaced then.
void WriteImage(const std::string& text, const TImageOptions& options);

}  // namespace liveqr
