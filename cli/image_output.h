// Every output of an encoded symbol as bytes: the text types, the module-true
// pictures of the command's own painters, and pictures with captions, whose
// captions the plug-in's component paints.
#pragma once

#include <string>

#include "barcode/component.h"
#include "cli/options.h"

namespace liveqr {
namespace cli {

struct TRendered {
  std::string Bytes;
  std::string Warning;  // the readability warning, empty for a readable picture
};

// The options' output type of the symbol that component holds (encoded by
// EncodeSymbol). Raises TPictureError for a picture that cannot be made,
// TUsageError for a combination the type cannot carry.
TRendered RenderSymbol(const TOptions& options, TBarcodeComponent& component);

}  // namespace cli
}  // namespace liveqr
