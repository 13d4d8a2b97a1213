// LiveQR: pictures of a symbol, module for module as the liveqr command
// writes them.
//
//   #include <liveqr/render.h>
//
//   liveqr::Symbol symbol = liveqr::Encode("https://example.com");
//   liveqr::RenderOptions look;
//   look.ModulePixels = 8;
//   liveqr::WritePicture(symbol, "qr.png", look);            // the type from the name
//   std::string svg = liveqr::Render(symbol, liveqr::ImageFormat::SVG, look);
//
// Raster files (PNG, BMP, JPEG) paint every module as a square of whole
// pixels; vector files (SVG, EPS, PDF, EMF, WMF) draw the merged outlines of
// the dark modules in module units, scaled to the same size. Link
// LiveQR::render (`pkg-config --libs liveqr`): libpng, libjpeg and zlib.
#pragma once

#include <cstdint>
#include <string>

#include <liveqr/qr.h>

namespace liveqr {

enum class ImageFormat : std::uint8_t { PNG, BMP, JPEG, SVG, EPS, PDF, EMF, WMF };

// Red, green, blue and alpha (255 opaque, 0 transparent), each 0 to 255.
struct Colour {
  std::uint8_t R = 0, G = 0, B = 0, A = 255;
};

struct RenderOptions {
  // Pixels of a module's side, 1 to 32767 (most readers need 2 or more).
  int ModulePixels = 4;
  // Light modules around the symbol, 0 to 1000; -1: the quiet zone the
  // symbol needs, 4 modules for QR Code and 2 for Micro QR and rMQR.
  int Margin = -1;
  // The colours of dark and light modules. A PNG with a colour that is not
  // opaque keeps its alpha (RGBA); BMP and JPEG ignore alpha; SVG, EPS and
  // PDF draw the light area only when it is opaque.
  Colour Dark{0, 0, 0, 255};
  Colour Light{255, 255, 255, 255};
  // Resolution written into the file, 1 to 65535 dots per inch: PNG, BMP and
  // JPEG record it, and the vector files take their physical size from it.
  int Dpi = 72;
};

// The picture's width and height in pixels: (Width() + 2 x margin) x
// ModulePixels and (Height() + 2 x margin) x ModulePixels. Each at most
// 32767, and the picture at most 64 million pixels; Render raises Error
// (InvalidOption) beyond. PictureSide is the width, the side of a square
// symbol's square picture.
LIVEQR_API int PictureWidth(const Symbol& symbol, const RenderOptions& options = {});
LIVEQR_API int PictureHeight(const Symbol& symbol, const RenderOptions& options = {});
LIVEQR_API int PictureSide(const Symbol& symbol, const RenderOptions& options = {});

// The bytes of the file of symbol in format. Raises Error: EmptySymbol for a
// symbol of side 0, InvalidOption for an option out of its range,
// OutOfMemory (naming the picture's size) when the system refuses its memory.
LIVEQR_API std::string Render(const Symbol& symbol, ImageFormat format,
                              const RenderOptions& options = {});

// The format a file name's extension stands for, compared without regard to
// letter case: .png .bmp .jpg .jpeg .svg .eps .pdf .emf .wmf. Raises Error
// (InvalidOption) for another name.
LIVEQR_API ImageFormat FormatOfFile(const std::string& fileName);

// Writes Render(symbol, FormatOfFile(fileName), options) to the file, replacing
// it only once every byte is written; raises Error (InvalidOption) for a bad
// option or name, std::runtime_error when the file cannot be written.
LIVEQR_API void WritePicture(const Symbol& symbol, const std::string& fileName,
                             const RenderOptions& options = {});

// A logo in the middle of the symbol, on a plate of the light colour with a
// margin of one module, over data modules only. Its size is the plate's
// share of the symbol's area; every error-correction block may lose to it at
// most three quarters of the errors it corrects, worked out for the symbol's
// version and level. (A struct of its own beside RenderOptions, whose layout
// programs built against earlier releases of the shared library rely on.)
struct Logo {
  std::string Png;   // the bytes of a PNG file, at most 8192 px a side
  int Percent = 15;  // 1 to 40
};

// Render and WritePicture with a logo: PNG, BMP, JPEG or SVG (which embeds
// the PNG) of a QR Code symbol. Raises Error (InvalidOption) for a logo that
// does not fit the symbol, with Index() the largest Percent that fits (0 for
// none: encode at a higher level or version), and for Micro QR, another format
// or a PNG that cannot be read. Where CanVerify(), the picture is read back
// before it is given (the modules under the plate left out) and raises
// Error (InvalidOption) when it does not read as the symbol.
LIVEQR_API std::string Render(const Symbol& symbol, ImageFormat format,
                              const RenderOptions& options, const Logo& logo);
LIVEQR_API void WritePicture(const Symbol& symbol, const std::string& fileName,
                             const RenderOptions& options, const Logo& logo);

// What reading a picture back found (Verify).
struct Reading {
  // The reader found the symbol with the text, version, level and ECI
  // encoded, and every module as the symbol has it.
  bool AsEncoded = false;
  // Otherwise what differs, e.g. "module (8, 2) is light in the picture, dark
  // in the symbol" or "zxing-cpp 1.4.0 finds no symbol (...)".
  std::string Difference;
};

// Whether this library reads pictures back: it was built with zxing-cpp.
LIVEQR_API bool CanVerify();

// Reads back bytes, the file Render(symbol, format, options) made of the
// symbol that Encode(text, ...) gave, with zxing-cpp: a PNG, BMP or JPEG from
// its own pixels, a vector file from its modules painted at its size. Raises
// Error (InvalidOption) for an option out of range, or when CanVerify() is
// false.
LIVEQR_API Reading Verify(const Symbol& symbol, const std::string& text, ImageFormat format,
                          const std::string& bytes, const RenderOptions& options = {});

// Text forms of a symbol, each line ended by "\n":
//   Rows           "1" a dark module, "0" a light one, without margin
//   Ascii          "##" a dark module, "  " a light one; AsciiInverted the other
//                  way round
//   Ansi           each module two blanks on a black or white background
//                  (ANSI escapes); Ansi256 from the 256-colour palette
//   Utf8           two module rows per line in block characters, the light
//                  modules drawn (for a dark terminal); Utf8Inverted draws the
//                  dark ones (for a light terminal)
enum class TextForm : std::uint8_t {
  Rows,
  Ascii,
  AsciiInverted,
  Ansi,
  Ansi256,
  Utf8,
  Utf8Inverted
};

// The text of symbol in form with margin light modules around it (-1: the
// quiet zone, 4 modules for QR Code and 2 for Micro QR and rMQR; 0 to 1000), as the
// liveqr command writes it with -t TXT, ASCII, ASCIIi, ANSI, ANSI256, UTF8 or
// UTF8i. Raises Error as Render does: EmptySymbol for a symbol of side 0,
// InvalidOption for a margin out of range or a form TextForm does not name.
LIVEQR_API std::string RenderText(const Symbol& symbol, TextForm form, int margin = -1);

}  // namespace liveqr
