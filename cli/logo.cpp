/*
 * Puts a logo into a symbol in three steps that share one component and one plan. The logo file is
 * decoded first; then the text is encoded at rising levels until the damage done by the logo's
 * plate is within what error correction allows; last, the rendered output is replaced by the
 * painted picture. The component left by PlanLogo is the one to render, and DrawLogo needs that
 * rendering and the same plan, because the plate's size is counted in that symbol's modules.
 * Requests that make no sense raise TUsageError, and data that does not fit raises TDataError.
 */
#include "cli/logo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/symbol.h"
#include "export/read_back/picture_pixels.h"
#include "qr/logo_budget.h"

namespace liveqr {
namespace cli {
namespace {

// Indexed by the level's value, so the letters must stay in the order of TQrEccLevel.
const char kLevels[] = "LMQH";

}  // namespace

TLogoImage ReadLogo(const std::string& fileName) {
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr)
    throw TDataError("cannot read the logo '" + fileName + "': " + std::strerror(errno));
  std::string bytes;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    bytes.append(buffer, n);
    // Ends the reading of a file without an end. The test follows the append, so at most one
    // buffer more than 64 MiB is held.
    if (bytes.size() > (64u << 20)) break;
  }
  std::fclose(file);
  try {
    // The decoder knows nothing of the file, so its message gets the file's name here. Other
    // exceptions pass through unchanged.
    return DecodeLogo(bytes);
  } catch (const TPictureError& error) {
    throw TDataError("'" + fileName + "': " + error.what());
  }
}

TLogoPlan PlanLogo(const TOptions& options, const std::string& text, const TLogoImage& logo,
                   TBarcodeComponent& component) {
  if (options.MicroQR) throw TUsageError("--logo goes with QR Code: Micro QR has no room for one");
  TOptions o = options;
  const TQrEccLevel asked = options.Level;
  const std::int32_t percent = options.Picture.LogoPercent;
  std::int32_t version = 0, width = 0, height = 0;
  std::int32_t top = asked;  // the highest level tried that holds the text
  TLogoCoverage coverage;
  // With -l M this tries M, Q and H in turn. At the asked level a TDataError goes to the caller,
  // since a text that does not fit there is an error with or without a logo.
  for (std::int32_t level = asked; level <= QrEccLevelH; ++level) {
    o.Level = static_cast<TQrEccLevel>(level);
    if (level == asked) {
      EncodeWithOptions(o, text, component);
    } else {
      // A higher level may not hold the text: the last one that did decides.
      TBarcodeComponent raised;
      // The trial runs on a component of its own, so a text too long for this level leaves the
      // last good symbol in component. The break leaves o.Level one above top, which the test
      // after the loop looks for.
      try {
        EncodeWithOptions(o, text, raised);
      } catch (const TDataError&) {
        break;
      }
      EncodeWithOptions(o, text, component);
    }
    top = level;
    version = component.GetParams().GetQRCode().GetUsedVersion();
    const std::int32_t side = component.GetMatrix().Width;
    PlatePlace(side, percent, logo, width, height);
    // Kept outside the loop, as the error message at the end quotes the last coverage worked out.
    coverage = CoverageOfPlate(version, o.Level, width, height);
    if (!coverage.Fits()) continue;
    TLogoPlan plan;
    plan.PlateWidth = width;
    plan.PlateHeight = height;
    plan.Side = side;
    plan.Function = coverage.Function;
    plan.Note = "logo: a plate of " + std::to_string(width) + " x " + std::to_string(height) +
                " modules (" + std::to_string(percent) + " % of the symbol) hides at most " +
                std::to_string(coverage.WorstDamaged()) + " codewords of a block, " +
                std::to_string(coverage.WorstAllowed()) + " allowed";
    if (level != asked)
      plan.Note += std::string("; level raised from ") + kLevels[asked] + " to " + kLevels[level] +
                   " for the logo";
    return plan;
  }
  // The largest logo that fits the symbol at the highest level that holds
  // the text.
  if (top != o.Level) {
    // The search below measures plates at o.Level, so it has to go back to the level that holds
    // the text, and the symbol and coverage with it.
    o.Level = static_cast<TQrEccLevel>(top);
    EncodeWithOptions(o, text, component);
    version = component.GetParams().GetQRCode().GetUsedVersion();
    PlatePlace(component.GetMatrix().Width, percent, logo, width, height);
    coverage = CoverageOfPlate(version, o.Level, width, height);
  }
  // Counts down from one below the refused size, so the first hit is the largest: a refused 15
  // starts at 14. Reaching 0 means no size fits, and the message then asks for a larger version.
  std::int32_t fits = percent - 1;
  const std::int32_t side = component.GetMatrix().Width;
  for (; fits > 0; --fits) {
    std::int32_t w = 0, h = 0;
    PlatePlace(side, fits, logo, w, h);
    if (CoverageOfPlate(version, o.Level, w, h).Fits()) break;
  }
  std::string why = coverage.CoveredFinderTimingInfo > 0
                        ? "it would cover finder, timing or format modules"
                        : "its plate of " + std::to_string(width) + " x " + std::to_string(height) +
                              " modules hides " + std::to_string(coverage.WorstDamaged()) +
                              " codewords of a block that may lose " +
                              std::to_string(coverage.WorstAllowed());
  throw TDataError("a logo of " + std::to_string(percent) + " % does not fit version " +
                   std::to_string(version) + " at level " + kLevels[top] +
                   (top < QrEccLevelH ? " (the text does not fit a higher one)" : "") + ": " + why +
                   (fits > 0 ? "; at most " + std::to_string(fits) + " % fits: give --logo-size " +
                                   std::to_string(fits)
                             : "; no logo fits it: give a larger -v"));
}

void DrawLogo(const TOptions& options, const TLogoPlan& plan, const TLogoImage& logo,
              TRendered& rendered) {
  // Has to come before the format is looked up: a text type has none, and the pointer is
  // dereferenced at once.
  if (IsTextType(options.OutputType()))
    throw TUsageError("--logo is drawn in pictures: give -o FILE.png or another picture type");
  const TPictureFormat& format = *PictureFormatOf(options.OutputType());
  if (rendered.Picture == nullptr) throw TUsageError("--logo and captions do not go together");
  const TModulePicture& picture = *rendered.Picture;
  if (format.Type != TPictureType::png && format.Type != TPictureType::png32 &&
      format.Type != TPictureType::bmp && format.Type != TPictureType::jpeg &&
      format.Type != TPictureType::svg)
    throw TUsageError("--logo is drawn in PNG, BMP, JPEG and SVG pictures, not in " +
                      OutputTypeName(options.OutputType()));
  const TLogoPicture painted = PaintLogo(picture, options.Picture.Angle, plan, logo);
  // The closure shares ownership of the bytes, so they outlive this function and can be written
  // out more than once.
  auto bytes = std::make_shared<const std::string>(
      LogoFile(picture, format.Type, options.Picture.Angle, plan, logo, painted));
  rendered.Bytes = [bytes](const TByteSink& sink) {
    sink(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
  };
  rendered.Hidden = std::make_shared<const std::vector<std::uint8_t>>(painted.Hidden);
  auto grey = std::make_shared<TGreyPixels>();
  grey->Width = picture.Width;
  grey->Height = picture.Height;
  grey->Pixels.resize(static_cast<std::size_t>(picture.Width) * picture.Height);
  // The painted pixels lie as blue, green, red, three bytes each: pixel 2 takes its red from byte
  // 8, green from 7 and blue from 6.
  for (std::size_t i = 0; i < grey->Pixels.size(); ++i)
    grey->Pixels[i] =
        GreyOf(TRgba{painted.Bgr[3 * i + 2], painted.Bgr[3 * i + 1], painted.Bgr[3 * i], 255});
  rendered.Painted = std::move(grey);
}

}  // namespace cli
}  // namespace liveqr
