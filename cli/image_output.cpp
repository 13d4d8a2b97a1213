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
#include "export/picture_formats.h"
#include "platform/graphics/bitmap.h"

namespace liveqr {
namespace cli {
namespace {

// A source of bytes already made.
TByteSource Made(std::string bytes) {
  return [bytes = std::move(bytes)](const TByteSink& sink) {
    sink(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  };
}

TByteSource Made(const std::vector<std::uint8_t>& bytes) {
  return Made(std::string(bytes.begin(), bytes.end()));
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

// The types that take captions, as the library lists its formats.
std::string CaptionTypes() {
  std::vector<std::string> names;
  for (std::int32_t format = 0; const TPictureFormat* row = PictureOfLibraryFormat(format);
       ++format)
    if (row->Writer != nullptr) names.push_back(OutputTypeName(OutputTypeOf(*row)));
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i)
    list += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return list;
}

// Where things go in a picture with captions.
struct TCaptionLayout {
  TModuleGrid Grid;  // the symbol alone, turned
  // Modules of the picture's smaller side around the symbol: the margin, and
  // outside it the band of the corner marks.
  std::int32_t Margin = 0;
  bool CornerMarks = false;
  // A quarter turn puts the captions at the symbol's sides: the picture's
  // height, not its width, is then across them.
  bool CaptionsBeside = false;
  std::int32_t Width = 0;  // the picture, in pixels
  std::int32_t Height = 0;
};

TCaptionLayout LayOut(const TOptions& options, const TMatrix& matrix) {
  const TPictureOptions& p = options.Picture;
  TCaptionLayout layout;
  layout.Grid = MakeModuleGrid(matrix, 0, p.Angle);
  // The corner marks of --quiet-zone take a band of one module outside a
  // margin readers accept, as in the pictures without captions.
  layout.CornerMarks = p.QuietZone;
  layout.CaptionsBeside = p.Angle % 180 != 0;
  layout.Margin = p.QuietZone ? 1 + std::max(options.MarginModules(), options.QuietZoneModules())
                              : options.MarginModules();
  const std::int32_t captions = !p.CaptionUpper.empty() + !p.CaptionBottom.empty();
  layout.Width = p.Width;
  layout.Height = p.Height;
  if (layout.Width == 0) {
    layout.Width = (layout.Grid.Width + 2 * layout.Margin) * p.ModulePixels;
    layout.Height = (layout.Grid.Height + 2 * layout.Margin) * p.ModulePixels;
    // Room for a line of the 13-pixel caption font each, and some air.
    // Captions turn with the symbol: a quarter turn puts them at its sides.
    (p.Angle % 180 != 0 ? layout.Width : layout.Height) += 24 * captions;
  }
  CheckPaintedSize(layout.Width, layout.Height);
  return layout;
}

// The component in the picture's colours and turn, with its captions.
void Dress(TBarcodeComponent& component, const TPictureOptions& p) {
  component.SetBackgroundColor(Colour(p.Background));
  component.SetLinesColor(Colour(p.Foreground));
  component.SetAngle(p.Angle);
  if (!p.CaptionUpper.empty()) component.GetCaptionUpper().SetText({p.CaptionUpper});
  if (!p.CaptionBottom.empty()) component.GetCaptionBottom().SetText({p.CaptionBottom});
}

// Paints the component's background, captions and symbol into the picture
// inside the margin; gives the rectangle it drew into.
TRect PaintComponent(TCanvas& canvas, const TRect& picture, TBarcodeComponent& component,
                     const TCaptionLayout& layout) {
  canvas.GetBrush().SetColor(component.GetBackgroundColor());
  canvas.GetBrush().SetStyle(bsSolid);
  canvas.FillRect(picture);
  // The margin is a share of the picture's side across the captions, in
  // modules of the symbol's side that way (for rMQR its width or height).
  const std::int32_t side =
      layout.CaptionsBeside ? picture.Bottom - picture.Top : picture.Right - picture.Left;
  const std::int32_t modules = layout.CaptionsBeside ? layout.Grid.Height : layout.Grid.Width;
  const auto inset = static_cast<std::int32_t>(std::int64_t{side} * layout.Margin /
                                               (modules + 2 * std::int64_t{layout.Margin}));
  const TRect drawn{picture.Left + inset, picture.Top + inset, picture.Right - inset,
                    picture.Bottom - inset};
  DrawBarcode(canvas, drawn, &component);
  return drawn;
}

// Where the component put the symbol, and the whole pixels a module gets
// there (0 when fewer than one).
struct TSymbolPlace {
  TRect Bounds;
  std::int32_t ModulePixels = 0;
};

// The matrix's bounds lie in the unturned frame, which the component turns
// about the drawing's centre.
TSymbolPlace PlaceOfSymbol(const TBarcodeComponent& component, const TRect& drawn,
                           const TModuleGrid& grid, std::int32_t angle) {
  TSymbolPlace place;
  place.Bounds = TurnedRect(component.GetMatrix().Bounds, RectCenter(drawn), angle);
  place.ModulePixels = std::min((place.Bounds.Right - place.Bounds.Left) / grid.Width,
                                (place.Bounds.Bottom - place.Bounds.Top) / grid.Height);
  return place;
}

// The symbol again, module-true, over the place, centred in it. A canvas that
// paints bands gets one per module row: a bitmap paints each row once and
// copies it, a metafile records the dark modules as outlines, seamless in
// players that smooth edges. Leaves the brush in the dark colour.
void OverlaySymbol(TCanvas& canvas, const TSymbolPlace& place, const TModuleGrid& grid,
                   const TBarcodeComponent& component, bool bands) {
  const TRect& bounds = place.Bounds;
  const std::int32_t m = place.ModulePixels;
  canvas.GetPen().SetStyle(psClear);
  canvas.GetBrush().SetColor(component.GetBackgroundColor());
  canvas.FillRect(bounds);
  const std::int32_t left = bounds.Left + (bounds.Right - bounds.Left - grid.Width * m) / 2;
  const std::int32_t top = bounds.Top + (bounds.Bottom - bounds.Top - grid.Height * m) / 2;
  if (!bands) canvas.GetBrush().SetColor(component.GetLinesColor());
  std::vector<TModuleRun> runs;
  std::vector<TColourRun> pixelRuns;
  for (std::int32_t y = 0; y < grid.Height; ++y) {
    DarkRuns(grid, y, runs);
    const std::int32_t rowTop = top + y * m;
    if (!bands) {
      for (const TModuleRun& run : runs)
        for (std::int32_t x = run.Left; x < run.Right; ++x)
          canvas.FillRect(TRect{left + x * m, rowTop, left + (x + 1) * m, rowTop + m});
      continue;
    }
    pixelRuns.clear();
    for (const TModuleRun& run : runs)
      pixelRuns.push_back(
          TColourRun{left + run.Left * m, left + run.Right * m, component.GetLinesColor()});
    canvas.FillBand(TRect{left, rowTop, left + grid.Width * m, rowTop + m},
                    component.GetBackgroundColor(), pixelRuns);
  }
  canvas.GetBrush().SetColor(component.GetLinesColor());
}

// Without --size the picture grows until the place the component gives the
// symbol under its captions holds whole modules of -s pixels (the
// thousandths of its layout can leave it short). Each trial paints, and so
// encodes, the symbol: the limiting side grows at once by what its symbol
// side lacks, which never passes the smallest size that fits, as the
// symbol gains at most a pixel for each pixel of picture. Gives the last
// trial, which a raster picture is.
template <typename Paint>
std::optional<TBitmap> GrowToWholeModules(TCaptionLayout& layout, std::int32_t modulePixels,
                                          const Paint& paint) {
  std::optional<TBitmap> painted;
  for (int round = 0; round < 64; ++round) {
    painted.emplace(layout.Width, layout.Height);
    const TSymbolPlace place =
        paint(painted->GetCanvas(), TRect{0, 0, layout.Width, layout.Height});
    if (place.ModulePixels >= modulePixels) break;
    const std::int32_t boxWidth = place.Bounds.Right - place.Bounds.Left;
    const std::int32_t boxHeight = place.Bounds.Bottom - place.Bounds.Top;
    if (boxWidth / layout.Grid.Width <= boxHeight / layout.Grid.Height)
      layout.Width += std::max(1, layout.Grid.Width * modulePixels - boxWidth);
    else
      layout.Height += std::max(1, layout.Grid.Height * modulePixels - boxHeight);
    CheckPaintedSize(layout.Width, layout.Height);
    painted.reset();
  }
  return painted;
}

TRendered RenderWithCaptions(const TOptions& options, TBarcodeComponent& component,
                             const TPictureFormat& format) {
  if (format.Writer == nullptr)
    throw TUsageError("captions are painted in " + CaptionTypes() + " pictures, not in " +
                      OutputTypeName(OutputTypeOf(format)));
  const TPaintedWriter& writer = *format.Writer;
  const TPictureOptions& p = options.Picture;
  TCaptionLayout layout = LayOut(options, component.GetMatrix());
  Dress(component, p);
  std::int32_t modulePixels = 0;  // of the last paint
  const auto paint = [&](TCanvas& canvas, const TRect& picture) {
    const TRect drawn = PaintComponent(canvas, picture, component, layout);
    const TSymbolPlace place = PlaceOfSymbol(component, drawn, layout.Grid, p.Angle);
    modulePixels = place.ModulePixels;
    if (place.ModulePixels < 1) return place;
    OverlaySymbol(canvas, place, layout.Grid, component, writer.Bands);
    if (layout.CornerMarks) {
      // A module thick and three long, in the picture's corners.
      for (const TRect& mark : CornerMarks(picture, place.ModulePixels, 3 * place.ModulePixels))
        canvas.FillRect(mark);
    }
    return place;
  };

  std::optional<TBitmap> painted;
  if (p.Width == 0) painted = GrowToWholeModules(layout, p.ModulePixels, paint);
  const TRect whole{0, 0, layout.Width, layout.Height};
  TRendered rendered;
  if (format.Kind == TPictureKind::Vector) {
    rendered.Bytes =
        Made(writer.Record(layout.Width, layout.Height,
                           [&](TCanvas& canvas, const TRect& picture) { paint(canvas, picture); }));
  } else {
    if (!painted) {
      painted.emplace(layout.Width, layout.Height);
      paint(painted->GetCanvas(), whole);
    }
    // A PNG takes the zlib level asked for, the other types their writer's.
    rendered.Bytes = Made(format.Type == TPictureType::png ? EncodePNG(*painted, p.PngLevel)
                                                           : writer.EncodeBitmap(*painted));
  }
  if (modulePixels < 1)
    throw TPictureError("a " + std::to_string(layout.Width) + " x " +
                        std::to_string(layout.Height) +
                        " picture with captions leaves no room for " +
                        std::to_string(layout.Grid.Width) + " modules; give a larger --size");
  if (modulePixels < 2 && format.Kind == TPictureKind::Raster)
    rendered.Warning =
        "modules are " + std::to_string(modulePixels) + " px wide; most readers need 2 or more";
  return rendered;
}

}  // namespace

TRendered RenderSymbol(const TOptions& options, TBarcodeComponent& component) {
  const TOutputType type = options.OutputType();
  const TMatrix& matrix = component.GetMatrix();
  const TPictureOptions& p = options.Picture;
  TRendered text;
  if (type == TOutputType::Txt) {
    text.Bytes = Made(TextRows(matrix));
    return text;
  }
  // The corner marks stand outside a light margin readers accept.
  const std::int32_t margin = p.QuietZone
                                  ? std::max(options.MarginModules(), options.QuietZoneModules())
                                  : options.MarginModules();
  if (IsTextType(type)) {
    // Two rows a line from the symbol's top row, as qrencode pairs them: an
    // odd margin (with the band of the corner marks) loses a row above.
    const std::int32_t symbolTop = margin + (p.QuietZone ? 1 : 0);
    text.Bytes = Made(
        TerminalText(MakeModuleGrid(matrix, margin, p.Angle, p.QuietZone), type, symbolTop % 2));
    return text;
  }
  const TPictureFormat& format = *PictureFormatOf(type);
  if (!p.CaptionUpper.empty() || !p.CaptionBottom.empty()) {
    TRendered rendered = RenderWithCaptions(options, component, format);
    rendered.Symbol = std::make_shared<const TModuleGrid>(MakeModuleGrid(matrix, margin, p.Angle));
    rendered.SymbolMargin = margin;
    return rendered;
  }

  TModulePictureRequest request;
  request.ModulePixels = p.ModulePixels;
  request.Width = p.Width;
  request.Height = p.Height;
  request.Dark = p.Foreground;
  request.Light = p.Background;
  request.Dpi = p.Dpi;
  request.InlineSvg = p.InlineSvg;
  request.PngLevel = p.PngLevel;
  TModuleGrid grid = MakeModuleGrid(matrix, margin, p.Angle, p.QuietZone);
  TRendered rendered;
  rendered.SymbolMargin = margin + (p.QuietZone ? 1 : 0);
  rendered.Symbol = std::make_shared<const TModuleGrid>(grid);
  for (const auto& [x, y] : p.FlippedModules) {
    const std::int32_t gx = x + rendered.SymbolMargin, gy = y + rendered.SymbolMargin;
    if (gx >= 0 && gy >= 0 && gx < grid.Width && gy < grid.Height)
      grid.Dark[static_cast<std::size_t>(gy) * grid.Width + gx] ^= 1;
  }
  auto picture =
      std::make_shared<const TModulePicture>(MakeModulePicture(std::move(grid), request));
  rendered.Picture = picture;
  if (format.Kind == TPictureKind::Raster) rendered.Warning = ReadabilityWarning(*picture);
  // A file whose making cannot fail (a BMP: raw pixels) is made as it is
  // written; every other file is compressed or drawn, and made now (JPEG
  // from pixel rows, too).
  if (const TModulePictureStreamer stream = format.ModuleStreamer) {
    rendered.Bytes = [picture, stream](const TByteSink& sink) { stream(*picture, sink); };
  } else {
    rendered.Bytes = Made(format.ModuleWriter(*picture));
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
