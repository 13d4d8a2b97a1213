// The public renderer: a symbol as the command's module grid, drawn by the
// module-picture writers of the output home.
#include <liveqr/render.h>

#include <new>
#include <optional>
#include <vector>

#include "api/render_parts.h"
#include "export/module_grid.h"
#include "export/module_picture.h"
#include "export/picture_formats.h"
#include "export/text_forms.h"
#include "platform/base/write_file.h"
#include "qr/matrix.h"
#include "qr/request_errors.h"

namespace liveqr {

namespace {

// The library's formats are the picture table's rows of those numbers.
static_assert(PictureFormat(TPictureType::png).LibraryFormat == static_cast<int>(ImageFormat::PNG));
// Render and FormatOfFile cast between ImageFormat and the table's LibraryFormat, so a row that
// drifts from its public number must fail the build.
static_assert(PictureFormat(TPictureType::bmp).LibraryFormat == static_cast<int>(ImageFormat::BMP));
static_assert(PictureFormat(TPictureType::jpeg).LibraryFormat ==
              static_cast<int>(ImageFormat::JPEG));
static_assert(PictureFormat(TPictureType::svg).LibraryFormat == static_cast<int>(ImageFormat::SVG));
static_assert(PictureFormat(TPictureType::eps).LibraryFormat == static_cast<int>(ImageFormat::EPS));
static_assert(PictureFormat(TPictureType::pdf).LibraryFormat == static_cast<int>(ImageFormat::PDF));
static_assert(PictureFormat(TPictureType::emf).LibraryFormat == static_cast<int>(ImageFormat::EMF));
static_assert(PictureFormat(TPictureType::wmf).LibraryFormat == static_cast<int>(ImageFormat::WMF));

[[noreturn]] void RaiseOption(const std::string& what) {
  throw Error(ErrorCode::InvalidOption, what);
}

// A symbol of side 0, as Symbol() is, has nothing to draw.
void CheckSymbol(const Symbol& symbol) {
  if (symbol.Width() == 0)
    throw Error(ErrorCode::EmptySymbol,
                "the symbol is empty (side 0): draw a symbol that Encode made");
}

int MarginOf(const Symbol& symbol, int margin) {
  // This is the one place a margin is checked; the grid, the picture sizes and RenderText all come
  // through here.
  if (margin < -1 || margin > 1000) RaiseOption("Margin must be -1 (the quiet zone) or 0 to 1000");
  // A margin of -1 becomes 2 modules for Micro QR and rMQR and 4 for other symbols; 0 is a real
  // margin of none.
  return margin >= 0 ? margin : symbol.Used().MicroQR || symbol.Used().RMQR ? 2 : 4;
}

// The modules inside the margin, row by row, as MakeModuleGrid makes them
// of the command's matrix unturned.
TModuleGrid SymbolGrid(const Symbol& symbol, int margin) {
  const int outside = MarginOf(symbol, margin);
  TModuleGrid grid;
  // The margin lies on both sides: a 21 module symbol with margin 4 makes a grid 29 wide.
  grid.Width = symbol.Width() + 2 * outside;
  grid.Height = symbol.Height() + 2 * outside;
  // Filling with 0 makes the whole grid light, so the margin needs no drawing and the loop below
  // writes the symbol's own modules only.
  grid.Dark.assign(static_cast<std::size_t>(grid.Width) * static_cast<std::size_t>(grid.Height), 0);
  for (int y = 0; y < symbol.Height(); ++y) {
    // Points at the symbol's first module in this row, past the margin rows above and the margin
    // at the left. With margin 4 and width 29, row 0 starts at 4 * 29 + 4 = 120.
    std::uint8_t* row =
        grid.Dark.data() +
        static_cast<std::size_t>(y + outside) * static_cast<std::size_t>(grid.Width) +
        static_cast<std::size_t>(outside);
    for (int x = 0; x < symbol.Width(); ++x) row[x] = symbol.IsDark(x, y) ? 1 : 0;
  }
  return grid;
}

[[noreturn]] void RaiseOutOfMemory(std::int64_t width, std::int64_t height) {
  // The size counts 4 bytes a pixel and rounds up to whole megabytes: 1000 x 1000 pixels are
  // 4,000,000 bytes, which is reported as 4 MB.
  const TRequestError error = OutOfMemoryError(
      "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels (" +
      std::to_string((width * height * 4 + (1 << 20) - 1) >> 20) + " MB)");
  throw Error(ErrorCode::OutOfMemory, error.Message);
}

TRgba RgbaOf(const Colour& c) {
  return {c.R, c.G, c.B, c.A};
}

}  // namespace

TModuleGrid GridOf(const Symbol& symbol, int margin) {
  return SymbolGrid(symbol, margin);
}

int MarginModules(const Symbol& symbol, int margin) {
  return MarginOf(symbol, margin);
}

TModulePicture PictureOf(const Symbol& symbol, const RenderOptions& o) {
  // The empty symbol is refused first, since a margin alone would still give it a size and a blank
  // picture.
  CheckSymbol(symbol);
  if (o.ModulePixels < 1 || o.ModulePixels > kMaxImageSide)
    RaiseOption("ModulePixels must be 1 to 32767");
  if (o.Dpi < 1 || o.Dpi > 65535) RaiseOption("Dpi must be 1 to 65535");
  const std::int64_t width = PictureWidth(symbol, o), height = PictureHeight(symbol, o);
  // PictureLength has cut each side to at most one past the limit, so the product cannot overflow,
  // and the message shows 32768 for any longer side. The area has its own limit: 20000 x 20000
  // passes by side but is 400 million pixels.
  if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels)
    RaiseOption("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels is larger than 32767 a side or 64 million pixels");
  TModulePictureRequest request;
  request.ModulePixels = o.ModulePixels;
  request.Dark = RgbaOf(o.Dark);
  request.Light = RgbaOf(o.Light);
  request.Dpi = o.Dpi;
  try {
    return MakeModulePicture(SymbolGrid(symbol, o.Margin), request);
  } catch (const TPictureError& error) {
    // What the picture maker refuses is reported as an invalid option, so callers of the library
    // meet liveqr::Error and not the internal type.
    RaiseOption(error.what());
  } catch (const std::bad_alloc&) {
    RaiseOutOfMemory(width, height);
  }
}

namespace {

// modules plus the margin on both sides, in pixels; one past the largest
// side beyond it.
int PictureLength(const Symbol& symbol, int modules, const RenderOptions& options) {
  // The sum is widened to 64 bits before the multiplication, which could overflow an int for large
  // module sizes. 21 modules with margin 4 at 10 pixels give 29 * 10 = 290.
  const std::int64_t length =
      (std::int64_t{modules} + 2 * MarginOf(symbol, options.Margin)) * options.ModulePixels;
  // A cut length is still too large, so PictureOf refuses it, and it fits the int returned.
  return length > kMaxImageSide ? kMaxImageSide + 1 : static_cast<int>(length);
}

}  // namespace

int PictureWidth(const Symbol& symbol, const RenderOptions& options) {
  return PictureLength(symbol, symbol.Width(), options);
}

int PictureHeight(const Symbol& symbol, const RenderOptions& options) {
  return PictureLength(symbol, symbol.Height(), options);
}

int PictureSide(const Symbol& symbol, const RenderOptions& options) {
  // This is the width; for an rMQR symbol, which is not square, the height differs and has to be
  // asked for separately.
  return PictureWidth(symbol, options);
}

std::string Render(const Symbol& symbol, ImageFormat format, const RenderOptions& options) {
  // The options are checked before the format, so when both are wrong the caller hears about the
  // option.
  const TModulePicture picture = PictureOf(symbol, options);
  const TModuleFormat* row = ModuleFormatOfLibraryFormat(static_cast<std::int32_t>(format));
  if (row == nullptr) RaiseOption("no such format");
  // A PNG keeps the alpha of a colour that is not opaque: PNG32.
  if (row->Type == TPictureType::png && (options.Dark.A != 255 || options.Light.A != 255))
    row = &ModuleFormat(TPictureType::png32);
  try {
    return row->ModuleWriter(picture);
  } catch (const std::bad_alloc&) {
    RaiseOutOfMemory(PictureWidth(symbol, options), PictureHeight(symbol, options));
  }
}

ImageFormat FormatOfFile(const std::string& fileName) {
  const std::optional<TPictureType> type = PictureTypeOfFile(fileName);
  // A negative LibraryFormat marks a picture type that the table knows but the library does not
  // offer; its file names are refused like unknown ones.
  if (type && ModuleFormat(*type).LibraryFormat >= 0)
    return static_cast<ImageFormat>(ModuleFormat(*type).LibraryFormat);
  std::string names;
  // The list in the message is built from the table by counting up from 0 until no row answers, so
  // the format numbers must have no gaps or the later names would be left out.
  for (std::int32_t format = 0; const TModuleFormat* row = ModuleFormatOfLibraryFormat(format);
       ++format)
    names += std::string(names.empty() ? "" : ", ") + row->Extensions[0];
  RaiseOption("\"" + fileName + "\" names no picture type (" + names + ")");
}

void WritePicture(const Symbol& symbol, const std::string& fileName, const RenderOptions& options) {
  // File calls that take a C string would stop at the NUL and write to a shorter name than the one
  // given.
  if (fileName.find('\0') != std::string::npos) RaiseOption("a file name cannot hold a NUL byte");
  // The picture is finished in memory before the file is touched, so a bad option or an unknown
  // extension leaves an existing file as it was.
  const std::string bytes = Render(symbol, FormatOfFile(fileName), options);
  WriteFileBytes(fileName, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::string RenderText(const Symbol& symbol, TextForm form, int margin) {
  CheckSymbol(symbol);
  if (static_cast<int>(form) > static_cast<int>(TextForm::Utf8Inverted))
    RaiseOption("TextForm holds a value it does not name");
  // Called for its range check alone: the Rows form draws no margin, yet a margin out of range is
  // refused there too.
  MarginOf(symbol, margin);
  if (form == TextForm::Rows) {
    std::string text;
    for (const std::string& row : symbol.Rows()) text += row + "\n";
    return text;
  }
  // The symbol's top row at the top of a line of the UTF-8 forms, as the
  // command pairs the rows.
  const TModuleGrid grid = GridOf(symbol, margin);
  // Rows has no counterpart in TTextForm, so the other forms are numbered one lower there. The
  // last argument is the margin's parity: margin 4 gives 0, while margin 3 gives 1, as the
  // symbol's top row would otherwise fall on the second half of a text line.
  return GridText(grid, static_cast<TTextForm>(static_cast<int>(form) - 1),
                  (grid.Height - symbol.Height()) / 2 % 2);
}

}  // namespace liveqr
