// Reading back a written picture: an independent reader (symbol_reader.h)
// finds the symbol in the file's own pixels and its text, version, level and
// ECI are held against what was encoded; then every module of the picture is
// held against the encoder's matrix, so that a module the writer got wrong
// is found even where error correction would hide it from the reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/module_grid.h"
#include "export/module_picture.h"
#include "export/picture_formats.h"
#include "export/read_back/picture_pixels.h"

namespace liveqr {

// What was encoded.
struct TEncodedSymbol {
  std::string Text;           // the text given to the encoder (upper case with --ignorecase)
  std::string ConvertedText;  // the same after GS1 conversion; empty when the same
  bool MicroQR = false;
  std::int32_t Version = 0;  // 1 to 40, 1 to 4 for Micro QR
  char Level = 'M';          // 'L', 'M', 'Q', 'H'
  // The ECI asked for, -1 none; kEciOfMatrix when the encoder chose it, so
  // that it is the ECI the encoder's own matrix reads as.
  std::int32_t Eci = -1;
  // The text unknown (a library picture): the text the encoder's own modules
  // read as, drawn plainly, is the text.
  bool TextOfModules = false;
};
constexpr std::int32_t kEciOfMatrix = -2;

// Where the modules are in the pixels: the picture's geometry (its grid,
// margin included, module size and offset), and the modules that should be
// there, the encoder's matrix in the same margin and turn.
struct TReadBack {
  TGreyPixels Pixels;                       // the file's pixels, or the vector picture's painted
  const TModulePicture* Picture = nullptr;  // nullptr: no module geometry (captions)
  const TModuleGrid* Expected = nullptr;    // the encoder's modules, as the grid lays them out
  // Modules of the grid that show something else on purpose (a logo's
  // plate), 1 in the grid's cells; nullptr for none.
  const std::vector<std::uint8_t>* Hidden = nullptr;
  // The grid's margin: where the symbol's own modules begin.
  std::int32_t Margin = 0;
  // What was read from the pixels, for the messages of -i.
  std::string Describe;
};

// The pixels a type's file is read back from: a raster file's decoded bytes;
// a vector file's module picture painted at its size in pixels, which is
// what the file draws (its outlines are the picture's dark modules, in the
// picture's colours and at its size).
TGreyPixels ReadBackPixels(TPictureType type, const std::string& fileBytes,
                           const TModulePicture& picture);

// Empty when the picture reads back as encoded; otherwise every difference,
// "; "-separated: "the reader found no symbol (...)", "the text reads ...",
// "version 3 reads as version 4", "module (12, 7) is light in the picture,
// dark in the symbol (and 3 more)".
std::string VerifyReadBack(const TReadBack& readBack, const TEncodedSymbol& encoded);

}  // namespace liveqr
