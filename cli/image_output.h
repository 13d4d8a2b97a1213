// Every output of an encoded symbol as bytes: the text types, the module-true
// pictures of the command's own painters, and pictures with captions, whose
// captions the plug-in's component paints.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "barcode/component.h"
#include "cli/options.h"
#include "export/read_back/picture_pixels.h"
#include "platform/base/write_file.h"

namespace liveqr {
namespace cli {

struct TRendered {
  // Gives the output's bytes to a sink when they are written. A module-true
  // BMP is made then, a pixel row at a time, so that the largest pictures
  // never stand in memory whole; nothing that can refuse a picture is left
  // for that moment.
  TByteSource Bytes;
  std::string Warning;  // the readability warning, empty for a readable picture
  // What --verify reads back against: the module picture the file was made
  // of (nullptr for text types and pictures with captions), and the
  // encoder's modules laid out as its grid, margin and turn included.
  std::shared_ptr<const TModulePicture> Picture;
  std::shared_ptr<const TModuleGrid> Symbol;
  std::int32_t SymbolMargin = 0;  // the grid's modules outside the symbol on each side
  // With a logo (cli/logo.h): the grid's modules under its plate, which show
  // the plate instead, and the picture's pixels as painted, which a vector
  // file draws.
  std::shared_ptr<const std::vector<std::uint8_t>> Hidden;
  std::shared_ptr<const TGreyPixels> Painted;

  // Every byte of the output at once.
  std::string AllBytes() const;
};

// The options' output type of the symbol that component holds (encoded by
// EncodeWithOptions). Raises TPictureError for a picture that cannot be made,
// TUsageError for a combination the type cannot carry.
TRendered RenderSymbol(const TOptions& options, TBarcodeComponent& component);

}  // namespace cli
}  // namespace liveqr
