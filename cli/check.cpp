/*
 * Measures a rendered symbol against what readers need and gives each figure a line with a
 * verdict. ReadabilityReport works out module size, print size, quiet zone and contrast in that
 * order, taking some values from the options and others from the symbol as encoded, and ReportText
 * turns the lines into text. Colours are flattened onto white, then linearised and weighted into a
 * luminance, so the contrast is that of opaque colours.
 */
#include "cli/check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace liveqr {
namespace cli {
namespace {

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Leaves alpha out, so the colour has to go through OnWhite first.
std::string Hex(const TRgba& c) {
  char text[8];
  std::snprintf(text, sizeof text, "%02x%02x%02x", c.R, c.G, c.B);
  return text;
}

double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// A colour with alpha as it shows on white paper.
TRgba OnWhite(const TRgba& c) {
  // Black at alpha 128 becomes (0 * 128 + 255 * 127) / 255 = 127, a mid grey.
  const auto mix = [&](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::lround((v * c.A + 255.0 * (255 - c.A)) / 255.0));
  };
  return TRgba{mix(c.R), mix(c.G), mix(c.B), 255};
}

}  // namespace

double RelativeLuminance(const TRgba& c) {
  return 0.2126 * Linear(c.R) + 0.7152 * Linear(c.G) + 0.0722 * Linear(c.B);
}

double ContrastRatio(const TRgba& a, const TRgba& b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The table is indexed by the level's value in the order L, M, Q, H, like the "LMQH" string in the
// report; the mask keeps the index inside it.
double SmallestPrintedModule(TQrEccLevel level) {
  static const double kMillimetres[] = {0.33, 0.33, 0.30, 0.25};
  return kMillimetres[level & 3];
}

std::vector<TCheckLine> ReadabilityReport(const TOptions& options,
                                          const TBarcodeComponent& component,
                                          const TRendered& rendered) {
  const TPictureOptions& p = options.Picture;
  const TQRParams& qr = component.GetParams().GetQRCode();
  std::vector<TCheckLine> lines;
  const std::int32_t pixels =
      rendered.Picture != nullptr ? rendered.Picture->ModulePixels : p.ModulePixels;
  const double millimetres = pixels * 25.4 / p.Dpi;
  TCheckLine size{"module size: " + std::to_string(pixels) + " px, " + Fixed(millimetres, 2) +
                      " mm at " + std::to_string(p.Dpi) + " dpi",
                  TVerdict::Ok, ""};
  if (pixels < 2) {
    size.Verdict = TVerdict::Warning;
    size.Why = "most readers need 2 px or more";
  }
  lines.push_back(size);
  // At the screen's 72 dpi a picture is shown, not printed.
  if (p.Dpi > 72) {
    const TQrEccLevel level = qr.GetUsedECCLevel();
    const double smallest = SmallestPrintedModule(level);
    TCheckLine print{"print: modules of " + Fixed(millimetres, 2) + " mm, level " +
                         std::string(1, "LMQH"[level & 3]) + " wants at least " +
                         Fixed(smallest, 2) + " mm",
                     TVerdict::Ok, ""};
    // The tolerance keeps a module of exactly the smallest size from failing through rounding.
    if (millimetres + 1e-9 < smallest) {
      print.Verdict = TVerdict::Warning;
      // Rounded up to whole pixels: level L at 300 dpi needs 0.33 * 300 / 25.4 = 3.9, so the
      // advice is -s 4.
      const std::int32_t need = static_cast<std::int32_t>(std::ceil(smallest * p.Dpi / 25.4));
      print.Why = "phones may not read it printed; give -s " + std::to_string(need) +
                  " or more at -d " + std::to_string(p.Dpi);
    }
    lines.push_back(print);
  }
  // With QuietZone on, the margin counts as no less than 4 modules, or 2 when Micro QR was asked
  // for; the limit below goes by the symbol that was really made.
  const std::int32_t quiet = p.QuietZone
                                 ? std::max(options.MarginModules(), options.MicroQR ? 2 : 4)
                                 : options.MarginModules();
  const std::int32_t wanted = qr.GetUsedMicroQR() ? 2 : 4;
  TCheckLine zone{"quiet zone: " + std::to_string(quiet) + " modules", TVerdict::Ok, ""};
  if (quiet < wanted) {
    zone.Verdict = TVerdict::Warning;
    zone.Why = "readers need " + std::to_string(wanted) +
               " light modules around the symbol "
               "unless what it is printed on is as light; give -m " +
               std::to_string(wanted);
  }
  lines.push_back(zone);
  const TRgba dark = OnWhite(p.Foreground), light = OnWhite(p.Background);
  const double ratio = ContrastRatio(dark, light);
  TCheckLine contrast{
      "contrast: " + Fixed(ratio, 2) + ":1, dark " + Hex(dark) + " on light " + Hex(light),
      TVerdict::Ok, ""};
  // Reversal is tested before the ratio, as light on dark can reach 21:1 and still be reversed.
  // Equal luminances are not reversed and reach the ratio test with 1:1.
  if (RelativeLuminance(dark) > RelativeLuminance(light) && options.Reversed) {
    contrast.Text += ", reversed as asked (--reversed)";
  } else if (RelativeLuminance(dark) > RelativeLuminance(light)) {
    contrast.Verdict = TVerdict::Warning;
    contrast.Refused = options.Check;
    contrast.Why =
        "reversed: the dark modules are lighter than the light ones, which many readers do not "
        "take; swap --foreground and --background, or give --reversed if they are meant";
  } else if (ratio < 4.5) {
    contrast.Verdict = TVerdict::Warning;
    contrast.Why =
        "too low: readers need dark modules clearly darker than the light ones, "
        "4.5:1 or more";
  }
  lines.push_back(contrast);
  return lines;
}

std::string ReportText(const std::vector<TCheckLine>& lines) {
  std::string text;
  for (const TCheckLine& line : lines)
    text += "check: " + line.Text +
            (line.Verdict == TVerdict::Ok ? ": ok" : ": WARNING, " + line.Why) + "\n";
  return text;
}

}  // namespace cli
}  // namespace liveqr
