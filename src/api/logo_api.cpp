// The public logo pictures: the plate placed within the symbol's budget,
// painted by the output home, read back where the library has a reader.
#include <liveqr/render.h>

#include "api/render_parts.h"
#include "export/logo/logo_picture.h"
#include "export/picture_formats.h"
#include "export/read_back/picture_pixels.h"
#include "export/read_back/symbol_reader.h"
#include "export/read_back/verify.h"
#include "platform/base/write_file.h"
#include "qr/logo_budget.h"

namespace liveqr {

namespace {

// Throws on every call, which callers rely on: PlateOf ends with it instead of a return, and
// Render uses its format row after it without another test. The index becomes Error::Index().
[[noreturn]] void Refuse(const std::string& what, int index = 0) {
  throw Error(ErrorCode::InvalidOption, what, index);
}

// The plate of the logo on the symbol, or the refusal with the largest
// share that fits.
TLogoPlate PlateOf(const Symbol& symbol, const TLogoImage& image, int percent) {
  const Settings& used = symbol.Used();
  // The mask keeps the level within 0 to 3, so that it can also index "LMQH" in the message below.
  const auto level = static_cast<TQrEccLevel>(static_cast<int>(used.Level) & 3);
  TLogoPlate plate;
  plate.Side = symbol.Side();
  PlatePlace(plate.Side, percent, image, plate.PlateWidth, plate.PlateHeight);
  const TLogoCoverage coverage =
      CoverageOfPlate(used.Version, level, plate.PlateWidth, plate.PlateHeight);
  if (coverage.Fits()) {
    plate.Function = coverage.Function;
    return plate;
  }
  // Tries shares downwards in steps of one, so the first that fits is the largest. If 20 was asked
  // and 19 and 18 fail too, it stops at 17 and the error carries 17. When nothing fits, or 1 was
  // asked, it ends at 0.
  int fits = percent - 1;
  for (; fits > 0; --fits) {
    std::int32_t w = 0, h = 0;
    PlatePlace(plate.Side, fits, image, w, h);
    if (CoverageOfPlate(used.Version, level, w, h).Fits()) break;
  }
  Refuse("a logo of " + std::to_string(percent) + " % does not fit version " +
             std::to_string(used.Version) + " at level " + "LMQH"[level] +
             (fits > 0 ? ": at most " + std::to_string(fits) + " % fits"
                       : ": no logo fits; encode at a higher level or version"),
         fits);
}

}  // namespace

std::string Render(const Symbol& symbol, ImageFormat format, const RenderOptions& options,
                   const Logo& logo) {
  // The cheap checks on percent, kind and format come before the PNG is decoded.
  if (logo.Percent < 1 || logo.Percent > 40) Refuse("Logo.Percent must be 1 to 40");
  if (symbol.Used().MicroQR) Refuse("a logo goes with QR Code: Micro QR has no room for one");
  const TModuleFormat* row = ModuleFormatOfLibraryFormat(static_cast<std::int32_t>(format));
  if (row == nullptr) Refuse("no such format");
  TLogoImage image;
  try {
    // A TPictureError from the decoder is turned into InvalidOption with its message kept, as is
    // one from painting below.
    image = DecodeLogo(logo.Png);
  } catch (const TPictureError& error) {
    Refuse(error.what());
  }
  const TLogoPlate plate = PlateOf(symbol, image, logo.Percent);
  const TModulePicture picture = PictureOf(symbol, options);
  std::string bytes;
  TLogoPicture painted;
  try {
    // The painted result is kept beside the file's bytes because the read-back needs its hidden
    // modules and, for a vector format, its pixels.
    painted = PaintLogo(picture, 0, plate, image);
    bytes = LogoFile(picture, row->Type, 0, plate, image, painted);
  } catch (const TPictureError& error) {
    Refuse(error.what());
  }
  if (!HaveSymbolReader()) return bytes;
  // Read back as the command reads its logo pictures.
  const TModuleGrid expected = GridOf(symbol, options.Margin);
  // Render gets the symbol but not the text it was made from, so the expected text and ECI are
  // taken from the modules themselves.
  TEncodedSymbol encoded;
  encoded.TextOfModules = true;
  encoded.MicroQR = false;
  encoded.Version = symbol.Used().Version;
  encoded.Level = "LMQH"[static_cast<int>(symbol.Used().Level) & 3];
  encoded.Eci = kEciOfMatrix;
  TReadBack readBack;
  // These are pointers to locals, which must stay alive until VerifyReadBack returns.
  readBack.Picture = &picture;
  readBack.Expected = &expected;
  readBack.Hidden = &painted.Hidden;
  readBack.Margin = MarginModules(symbol, options.Margin);
  // A raster file is decoded again from its finished bytes; for SVG the painted pixels are checked
  // instead.
  if (HoldsPixels(row->Type)) {
    readBack.Pixels = PixelsOfRasterFile(row->Type, bytes);
  } else {
    readBack.Pixels.Width = picture.Width;
    readBack.Pixels.Height = picture.Height;
    readBack.Pixels.Pixels.resize(static_cast<std::size_t>(picture.Width) * picture.Height);
    // Bgr holds three bytes a pixel, blue first: pixel 2 has its red at 8, green at 7 and blue at
    // 6.
    for (std::size_t i = 0; i < readBack.Pixels.Pixels.size(); ++i)
      readBack.Pixels.Pixels[i] =
          GreyOf(TRgba{painted.Bgr[3 * i + 2], painted.Bgr[3 * i + 1], painted.Bgr[3 * i], 255});
  }
  // An empty string means that nothing differs.
  const std::string difference = VerifyReadBack(readBack, encoded);
  if (!difference.empty())
    Refuse("the logo picture does not read back as the symbol: " + difference);
  return bytes;
}

void WritePicture(const Symbol& symbol, const std::string& fileName, const RenderOptions& options,
                  const Logo& logo) {
  // System calls end a path at a NUL, while the format is found from the whole string; the two
  // could disagree about the name.
  if (fileName.find('\0') != std::string::npos) Refuse("a file name cannot hold a NUL byte");
  // The picture is complete and checked before the file is touched, so a refusal leaves an
  // existing file as it was.
  const std::string bytes = Render(symbol, FormatOfFile(fileName), options, logo);
  WriteFileBytes(fileName, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace liveqr
