// --verify: every picture read back by an independent reader before it is
// written, and held against what was encoded (export/read_back/verify.h).
#pragma once

#include <string>

#include "barcode/component.h"
#include "cli/image_output.h"
#include "cli/options.h"

namespace liveqr {
namespace cli {

// Whether this build reads pictures back, and the reader's name.
bool CanVerify();
std::string ReaderName();

// Raises TUsageError when the options ask for --verify and it cannot be
// done: a build without a reader, or an output that is no picture.
void CheckVerifyOptions(const TOptions& options);

// Reads back bytes, the file RenderSymbol made of the symbol that component
// holds (encoded by EncodeWithOptions), and compares. Raises TDataError:
// "the picture does not read back as encoded: <differences>".
void VerifyRendered(const TOptions& options, const TBarcodeComponent& component,
                    const TRendered& rendered, const std::string& bytes);

}  // namespace cli
}  // namespace liveqr
