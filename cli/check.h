// The readability report (--check, and with -i): the figures that decide
// whether a phone reads a picture, each a line with a verdict.
#pragma once

#include <string>
#include <vector>

#include "barcode/component.h"
#include "cli/image_output.h"
#include "cli/options.h"

namespace liveqr {
namespace cli {

enum class TVerdict { Ok, Warning };

struct TCheckLine {
  std::string Text;  // "module size: 9 px, 0.76 mm at 300 dpi"
  TVerdict Verdict = TVerdict::Ok;
  std::string Why;       // with a warning: what is likely to fail
  bool Refused = false;  // reversed colours under --check without --reversed
};

// The lines for the picture RenderSymbol made of the symbol component holds:
//   module size   pixels, millimetres at -d; a warning below 2 px
//   print         at more than 72 dpi: the smallest module the level allows
//                 printed (0.33 mm at L and M, 0.30 at Q, 0.25 at H)
//   quiet zone    modules of light margin; a warning below 4 (2 Micro QR)
//   contrast      the luminance ratio of the two colours; a warning below
//                 4.5:1, and for light modules darker than dark ones
//                 (refused under --check unless --reversed says they are
//                 meant; then the line says so and is no warning)
std::vector<TCheckLine> ReadabilityReport(const TOptions& options,
                                          const TBarcodeComponent& component,
                                          const TRendered& rendered);

// The relative luminance of a colour (sRGB, 0 black to 1 white), and the
// ratio of two, the lighter over the darker, each plus 0.05: 21 for black on
// white, 1 for one colour.
double RelativeLuminance(const TRgba& colour);
double ContrastRatio(const TRgba& a, const TRgba& b);

// The smallest printed module the level allows, in millimetres.
double SmallestPrintedModule(TQrEccLevel level);

// The report as lines "check: <text>: ok" or "check: <text>: WARNING, <why>".
std::string ReportText(const std::vector<TCheckLine>& lines);

}  // namespace cli
}  // namespace liveqr
