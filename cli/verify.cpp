/*
 * Checks a rendered picture by gathering its pixels and the facts of the encoding, then handing
 * both to VerifyReadBack, whose non-empty answer becomes a TDataError. CheckVerifyOptions belongs
 * before any rendering, as it refuses runs that cannot be verified; VerifyRendered then needs the
 * component still holding the symbol that was rendered. Where the pixels come from depends on the
 * picture's kind and on what the renderer kept.
 */
#include "cli/verify.h"

#include "export/read_back/symbol_reader.h"
#include "export/read_back/verify.h"
#include "qr/qr_input.h"
#include "qr/symbol.h"

namespace liveqr {
namespace cli {
namespace {

// The text after GS1 conversion, which the symbol holds; empty without FNC1
// or when it cannot be converted (the encoder would have refused it).
std::string ConvertedText(const TOptions& options, const std::string& text) {
  // Without FNC1 no conversion applies, and the empty result says so.
  if (options.FNC1 == fnc1None) return std::string();
  TQRSettings settings;
  settings.FNC1Type = options.FNC1;
  settings.FNC1InputType = options.GS1Input;
  try {
    return PrepareGS1Text(MakeQRInput(text, settings));
  } catch (const std::exception&) {
    return std::string();
  }
}

}  // namespace

bool CanVerify() {
  return HaveSymbolReader();
}

std::string ReaderName() {
  return SymbolReaderName();
}

void CheckVerifyOptions(const TOptions& options) {
  if (!options.Verify && options.Picture.Logo.empty()) return;
  // A logo asks for verification by itself, and --no-verify lifts only that: with --verify given
  // as well, the checks below still run.
  if (!options.Verify && options.NoVerify) return;
  if (!CanVerify())
    throw TUsageError(std::string(options.Verify ? "--verify" : "--logo") +
                      " is not available: this liveqr was built without zxing-cpp" +
                      (options.Verify ? "" : " (--no-verify writes logos unread)"));
  // A batch's lines name their own types, each refused on its line.
  if (options.BatchFile.empty() && IsTextType(options.OutputType()))
    throw TUsageError(std::string(options.Verify ? "--verify reads pictures back"
                                                 : "--logo is drawn in pictures") +
                      ": give -o FILE.png or another picture type");
}

void VerifyRendered(const TOptions& options, const TBarcodeComponent& component,
                    const TRendered& rendered, const std::string& bytes) {
  const TQRParams& qr = component.GetParams().GetQRCode();
  TEncodedSymbol encoded;
  encoded.Text = component.GetBarCode();
  encoded.ConvertedText = ConvertedText(options, encoded.Text);
  encoded.MicroQR = qr.GetUsedMicroQR();
  encoded.Version = qr.GetUsedVersion();
  // The used level indexes the letters, so 2 gives 'Q'; the mask keeps the index within the four.
  encoded.Level = "LMQH"[qr.GetUsedECCLevel() & 3];
  // An ECI the user gave is expected as given, 26 as 26. Without one, optimal segments may have
  // chosen their own, hence kEciOfMatrix; other segmentations expect none, -1.
  encoded.Eci = options.ECI >= 0                             ? options.ECI
                : options.Segments == TSegmentation::Optimal ? kEciOfMatrix
                                                             : -1;
  // The type must be a picture here: PictureFormatOf gives nullptr for a text type.
  // CheckVerifyOptions refuses those outside a batch with a file.
  const TPictureFormat& format = *PictureFormatOf(options.OutputType());
  TReadBack readBack;
  readBack.Expected = rendered.Symbol.get();
  readBack.Margin = rendered.SymbolMargin;
  TModulePicture plain;  // a picture with captions: the modules its overlay draws
  readBack.Hidden = rendered.Hidden.get();
  if (rendered.Painted != nullptr && format.Kind == TPictureKind::Vector) {
    // A vector file with a logo draws the painted picture.
    readBack.Picture = rendered.Picture.get();
    // These pixels are the painting the file was drawn from, so bytes is not decoded in this
    // branch.
    readBack.Pixels = *rendered.Painted;
  } else if (rendered.Picture != nullptr) {
    readBack.Picture = rendered.Picture.get();
    readBack.Pixels = ReadBackPixels(format.Type, bytes, *rendered.Picture);
  } else if (format.Kind == TPictureKind::Raster) {
    // With no module picture kept, a raster file is decoded from its bytes alone and
    // readBack.Picture stays unset.
    readBack.Pixels = PixelsOfRasterFile(format.Type, bytes);
  } else {
    TModulePictureRequest request;
    request.ModulePixels = options.Picture.ModulePixels;
    request.Dark = options.Picture.Foreground;
    request.Light = options.Picture.Background;
    // A vector file without a kept picture has its modules laid out again from the symbol, in the
    // same size and colours. The result lives outside the branches because readBack.Picture points
    // at it until VerifyReadBack returns.
    plain = MakeModulePicture(*rendered.Symbol, request);
    readBack.Picture = &plain;
    readBack.Pixels = PixelsOfModulePicture(plain);
  }
  const std::string differences = VerifyReadBack(readBack, encoded);
  if (!differences.empty())
    throw TDataError("the picture does not read back as encoded: " + differences);
}

}  // namespace cli
}  // namespace liveqr
