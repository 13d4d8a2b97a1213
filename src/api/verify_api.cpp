// The public read-back: a picture's bytes through the reader of the output
// home, held against the symbol and its text.
#include <liveqr/render.h>

#include "api/render_parts.h"
#include "export/picture_formats.h"
#include "export/read_back/symbol_reader.h"
#include "export/read_back/verify.h"

namespace liveqr {

bool CanVerify() {
  return HaveSymbolReader();
}

Reading Verify(const Symbol& symbol, const std::string& text, ImageFormat format,
               const std::string& bytes, const RenderOptions& options) {
  if (!CanVerify())
    throw Error(ErrorCode::InvalidOption,
                "Verify is not available: this library was built without zxing-cpp");
  const TModuleFormat* row = ModuleFormatOfLibraryFormat(static_cast<std::int32_t>(format));
  if (row == nullptr) throw Error(ErrorCode::InvalidOption, "no such format");
  // The picture is rebuilt from the same symbol and options, so they must be the ones that bytes
  // was rendered with; options out of range raise here as they do in Render.
  const TModulePicture picture = PictureOf(symbol, options);
  const TModuleGrid expected = GridOf(symbol, options.Margin);
  TEncodedSymbol encoded;
  encoded.Text = text;
  encoded.MicroQR = symbol.Used().MicroQR;
  encoded.Version = symbol.Used().Version;
  // The level's number picks its letter, 0 for L up to 3 for H; the mask keeps the index inside
  // the four letters.
  encoded.Level = "LMQH"[static_cast<int>(symbol.Used().Level) & 3];
  encoded.Eci = kEciOfMatrix;
  TReadBack readBack;
  // This holds pointers to picture and expected, so both locals must outlive the reading below.
  readBack.Picture = &picture;
  readBack.Expected = &expected;
  readBack.Margin = MarginModules(symbol, options.Margin);
  Reading reading;
  try {
    readBack.Pixels = ReadBackPixels(row->Type, bytes, picture);
    reading.Difference = VerifyReadBack(readBack, encoded);
  } catch (const TPictureError& error) {
    // Bytes that cannot be read as a picture count as a failed reading with its reason, not as an
    // exception.
    reading.Difference = error.what();
  }
  reading.AsEncoded = reading.Difference.empty();
  return reading;
}

}  // namespace liveqr
