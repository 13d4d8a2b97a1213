#include "cli/image_output.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "barcode/paint_helpers.h"
#include "barcode/qr_control_design.h"
#include "cli/output.h"
#include "export/module_grid.h"
#include "export/module_picture.h"
#include "export/module_raster.h"
#include "export/picture_formats.h"
#include "export/svg_canvas.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/image/image_files.h"
#include "platform/graphics/image/png_file.h"
#include "platform/graphics/metafile/metafile.h"
#include "platform/graphics/metafile/metafile_canvas.h"
#include "platform/graphics/metafile/placeable_header.h"

namespace liveqr {
namespace cli {
namespace {

bool IsRaster(TOutputType type) {
  return type == TOutputType::Png || type == TOutputType::Png32 || type == TOutputType::Bmp ||
         type == TOutputType::Jpeg;
}

// A source of bytes already made.
TByteSource Made(std::string bytes) {
  return [bytes = std::move(bytes)](const TByteSink& sink) {
    sink(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  };
}

// rect turned angle degrees about centre, as the component turns what it
// paints.
TRect TurnedRect(const TRect& rect, const TPoint& centre, std::int32_t angle) {
  const TPoint a = RotatePoint(TPoint{rect.Left, rect.Top}, centre, angle);
  const TPoint b = RotatePoint(TPoint{rect.Right, rect.Bottom}, centre, angle);
  return TRect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

TColor Colour(const TRgba& c) {
  return RGB(c.R, c.G, c.B);
}

std::string Text(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The file a placeable Windows metafile makes of metafile.
std::vector<std::uint8_t> PlaceableWindowsMetafile(const TMetafile& metafile) {
  const TPlaceableHeader header = PlaceableHeader(metafile.GetMMWidth(), metafile.GetMMHeight());
  std::vector<std::uint8_t> file(header.begin(), header.end());
  const std::vector<std::uint8_t> bits = metafile.GetWindowsBits();
  file.insert(file.end(), bits.begin(), bits.end());
  return file;
}

// A picture with captions is painted whole in memory, three bytes a pixel,
// and keeps the painted pictures' limits.
void CheckPaintedSize(std::int32_t width, std::int32_t height) {
  if (width <= kMaxImageSide && height <= kMaxImageSide &&
      std::int64_t{width} * height <= kMaxImagePixels)
    return;
  throw TPictureError("a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                      " px with captions is painted whole in memory, 3 bytes a pixel: it may "
                      "have at most 32767 px a side and 64 million pixels (192 MB); give a "
                      "smaller -s or --size");
}

// Pictures with captions: the component lays out and paints the captions and
// the symbol as the plug-in does; the symbol is then painted again over the
// place the component gave it, in whole pixels per module, centred there.
TRendered RenderWithCaptions(const TOptions& options, TBarcodeComponent& component,
                             TOutputType type) {
  const TPictureOptions& p = options.Picture;
  if (type == TOutputType::Eps || type == TOutputType::Pdf || type == TOutputType::Png32)
    throw TUsageError(std::string("captions are painted in PNG, BMP, JPEG, SVG, EMF and WMF "
                                  "pictures, not in ") +
                      OutputTypeName(type));
  const TMatrix& matrix = component.GetMatrix();
  // The corner marks of --quiet-zone take a band of one module outside a
  // margin readers accept, as in the pictures without captions.
  const std::int32_t band = p.QuietZone ? 1 : 0;
  const std::int32_t margin =
      band + (p.QuietZone ? std::max(options.MarginModules(), options.MicroQR ? 2 : 4)
                          : options.MarginModules());
  const TModuleGrid grid = MakeModuleGrid(matrix, 0, p.Angle);
  const std::int32_t captions = !p.CaptionUpper.empty() + !p.CaptionBottom.empty();
  std::int32_t width = p.Width, height = p.Height;
  // Captions turn with the symbol: a quarter turn puts them at its sides.
  const bool quarterTurn = p.Angle % 180 != 0;
  if (width == 0) {
    width = height = (grid.Width + 2 * margin) * p.ModulePixels;
    // Room for a line of the 13-pixel caption font each, and some air.
    (quarterTurn ? width : height) += 24 * captions;
  }
  CheckPaintedSize(width, height);

  component.SetBackgroundColor(Colour(p.Background));
  component.SetLinesColor(Colour(p.Foreground));
  component.SetAngle(p.Angle);
  if (!p.CaptionUpper.empty()) component.GetCaptionUpper().SetText({p.CaptionUpper});
  if (!p.CaptionBottom.empty()) component.GetCaptionBottom().SetText({p.CaptionBottom});

  std::int32_t modulePixels = 0;
  TRect bounds;  // where the component drew the symbol in the picture
  const auto paint = [&](TCanvas& canvas, const TRect& picture) {
    canvas.GetBrush().SetColor(component.GetBackgroundColor());
    canvas.GetBrush().SetStyle(bsSolid);
    canvas.FillRect(picture);
    const std::int32_t side = std::min(picture.Right - picture.Left, picture.Bottom - picture.Top);
    const auto inset = static_cast<std::int32_t>(std::int64_t{side} * margin /
                                                 (grid.Width + 2 * std::int64_t{margin}));
    const TRect drawn{picture.Left + inset, picture.Top + inset, picture.Right - inset,
                      picture.Bottom - inset};
    DrawBarcode(canvas, drawn, &component);
    // The symbol again, module-true, over where it was drawn: the matrix's
    // bounds lie in the unturned frame, which the component turns about the
    // drawing's centre.
    bounds = TurnedRect(component.GetMatrix().Bounds, RectCenter(drawn), p.Angle);
    const std::int32_t boxWidth = bounds.Right - bounds.Left;
    const std::int32_t boxHeight = bounds.Bottom - bounds.Top;
    modulePixels = std::min(boxWidth / grid.Width, boxHeight / grid.Height);
    if (modulePixels < 1) return;
    canvas.GetPen().SetStyle(psClear);
    canvas.GetBrush().SetColor(component.GetBackgroundColor());
    canvas.FillRect(bounds);
    const std::int32_t left = bounds.Left + (boxWidth - grid.Width * modulePixels) / 2;
    const std::int32_t top = bounds.Top + (boxHeight - grid.Height * modulePixels) / 2;
    if (type == TOutputType::Svg) {
      // The SVG canvas joins each row's dark modules into runs itself.
      canvas.GetBrush().SetColor(component.GetLinesColor());
      for (std::int32_t y = 0; y < grid.Height; ++y)
        for (std::int32_t x = 0; x < grid.Width; ++x)
          if (grid.IsDark(x, y))
            canvas.FillRect(TRect{left + x * modulePixels, top + y * modulePixels,
                                  left + (x + 1) * modulePixels, top + (y + 1) * modulePixels});
    } else {
      // A band per module row: a bitmap paints each row once and copies it,
      // a metafile records the dark modules as outlines, seamless in players
      // that smooth edges.
      std::vector<TColourRun> runs;
      for (std::int32_t y = 0; y < grid.Height; ++y) {
        runs.clear();
        for (std::int32_t x = 0; x < grid.Width;) {
          if (!grid.IsDark(x, y)) {
            ++x;
            continue;
          }
          std::int32_t end = x + 1;
          while (grid.IsDark(end, y)) ++end;
          runs.push_back(TColourRun{left + x * modulePixels, left + end * modulePixels,
                                    component.GetLinesColor()});
          x = end;
        }
        canvas.FillBand(TRect{left, top + y * modulePixels, left + grid.Width * modulePixels,
                              top + (y + 1) * modulePixels},
                        component.GetBackgroundColor(), runs);
      }
      canvas.GetBrush().SetColor(component.GetLinesColor());
    }
    if (band == 0) return;
    // L-shaped marks in the picture's corners, a module thick and three long.
    const std::int32_t t = modulePixels, arm = 3 * modulePixels;
    const TRect& r = picture;
    for (const TRect& mark : {TRect{r.Left, r.Top, r.Left + arm, r.Top + t},
                              TRect{r.Left, r.Top, r.Left + t, r.Top + arm},
                              TRect{r.Right - arm, r.Top, r.Right, r.Top + t},
                              TRect{r.Right - t, r.Top, r.Right, r.Top + arm},
                              TRect{r.Left, r.Bottom - t, r.Left + arm, r.Bottom},
                              TRect{r.Left, r.Bottom - arm, r.Left + t, r.Bottom},
                              TRect{r.Right - arm, r.Bottom - t, r.Right, r.Bottom},
                              TRect{r.Right - t, r.Bottom - arm, r.Right, r.Bottom}})
      canvas.FillRect(mark);
  };

  // Without --size the picture grows until the place the component gives the
  // symbol under its captions holds whole modules of -s pixels (the
  // thousandths of its layout can leave it short). Each trial paints, and so
  // encodes, the symbol: the limiting side grows at once by what its symbol
  // side lacks, which never passes the smallest size that fits, as the
  // symbol gains at most a pixel for each pixel of picture. A raster picture
  // is the last trial itself.
  std::optional<TBitmap> painted;
  if (p.Width == 0) {
    for (int round = 0; round < 64; ++round) {
      painted.emplace(width, height);
      paint(painted->GetCanvas(), TRect{0, 0, width, height});
      if (modulePixels >= p.ModulePixels) break;
      const std::int32_t boxWidth = bounds.Right - bounds.Left;
      const std::int32_t boxHeight = bounds.Bottom - bounds.Top;
      if (boxWidth / grid.Width <= boxHeight / grid.Height)
        width += std::max(1, grid.Width * p.ModulePixels - boxWidth);
      else
        height += std::max(1, grid.Height * p.ModulePixels - boxHeight);
      CheckPaintedSize(width, height);
      painted.reset();
    }
  }

  TRendered rendered;
  switch (type) {
    case TOutputType::Svg: {
      TSvgCanvas canvas(width, height);
      paint(canvas, TRect{0, 0, width, height});
      rendered.Bytes = Made(canvas.Document());
      break;
    }
    case TOutputType::Emf:
    case TOutputType::Wmf: {
      TMetafile metafile;
      metafile.SetHeight(height);
      metafile.SetWidth(width);
      {
        TMetafileCanvas canvas(metafile);  // its end closes the recording
        paint(canvas, TRect{0, 0, width, height});
      }
      rendered.Bytes = Made(type == TOutputType::Emf ? Text(metafile.GetEnhancedBits())
                                                     : Text(PlaceableWindowsMetafile(metafile)));
      break;
    }
    default: {
      if (!painted) {
        painted.emplace(width, height);
        paint(painted->GetCanvas(), TRect{0, 0, width, height});
      }
      const TBitmap& bitmap = *painted;
      rendered.Bytes = Made(Text(type == TOutputType::Png   ? EncodePNG(bitmap, p.PngLevel)
                                 : type == TOutputType::Bmp ? EncodeBMP(bitmap)
                                                            : EncodeJPEG(bitmap)));
      break;
    }
  }
  if (modulePixels < 1)
    throw TPictureError("a " + std::to_string(width) + " x " + std::to_string(height) +
                        " picture with captions leaves no room for " + std::to_string(grid.Width) +
                        " modules; give a larger --size");
  if (modulePixels < 2 && IsRaster(type))
    rendered.Warning =
        "modules are " + std::to_string(modulePixels) + " px wide; most readers need 2 or more";
  return rendered;
}

}  // namespace

TRendered RenderSymbol(const TOptions& options, TBarcodeComponent& component) {
  const TOutputType type = options.OutputType();
  const TMatrix& matrix = component.GetMatrix();
  const TPictureOptions& p = options.Picture;
  if (type == TOutputType::Txt) return {Made(TextRows(matrix)), std::string()};
  // The corner marks stand outside a light margin readers accept.
  const std::int32_t margin = p.QuietZone
                                  ? std::max(options.MarginModules(), options.MicroQR ? 2 : 4)
                                  : options.MarginModules();
  if (IsTextType(type))
    return {Made(TerminalText(MakeModuleGrid(matrix, margin, p.Angle, p.QuietZone), type)),
            std::string()};
  if (!p.CaptionUpper.empty() || !p.CaptionBottom.empty())
    return RenderWithCaptions(options, component, type);

  TModulePictureRequest request;
  request.ModulePixels = p.ModulePixels;
  request.Width = p.Width;
  request.Height = p.Height;
  request.Dark = p.Foreground;
  request.Light = p.Background;
  request.Dpi = p.Dpi;
  request.InlineSvg = p.InlineSvg;
  request.PngLevel = p.PngLevel;
  auto picture = std::make_shared<const TModulePicture>(
      MakeModulePicture(MakeModuleGrid(matrix, margin, p.Angle, p.QuietZone), request));
  TRendered rendered;
  if (IsRaster(type)) rendered.Warning = ReadabilityWarning(*picture);
  // A BMP is its raw pixels, made as they are written; every other file is
  // compressed or drawn, and made now (JPEG from pixel rows, too).
  if (type == TOutputType::Bmp) {
    rendered.Bytes = [picture](const TByteSink& sink) { WriteBmpPicture(*picture, sink); };
  } else {
    rendered.Bytes = Made(ModulePictureBytes(*PictureTypeOf(type), *picture));
  }
  return rendered;
}

std::string TRendered::AllBytes() const {
  std::string all;
  Bytes([&](const std::uint8_t* data, std::size_t size) {
    all.append(reinterpret_cast<const char*>(data), size);
  });
  return all;
}

}  // namespace cli
}  // namespace liveqr
