#include "image_output.h"

#include <algorithm>
#include <cctype>

#include "barcode/component.h"
#include "barcode/qr_control_design.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/image_files.h"
#include "plugin/code_exports.h"
#include "png_file.h"
#include "svg_canvas.h"

namespace liveqr {

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool AllDigits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::int32_t Number(const std::string& option, const std::string& text) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string digits = negative ? text.substr(1) : text;
  if (!AllDigits(digits) || digits.size() > 9) {
    throw Exception(option + " wants a whole number, not \"" + text + "\"");
  }
  const std::int32_t value = std::stoi(digits);
  return negative ? -value : value;
}

// RRRGGGBBB, three decimal groups as the plug-in's colour action reads them,
// or #RRGGBB.
TColor ParseColour(const std::string& option, const std::string& text) {
  if (text.size() == 9 && AllDigits(text)) {
    const int red = std::stoi(text.substr(0, 3));
    const int green = std::stoi(text.substr(3, 3));
    const int blue = std::stoi(text.substr(6, 3));
    if (red <= 255 && green <= 255 && blue <= 255) {
      return RGB(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                 static_cast<std::uint8_t>(blue));
    }
  }
  if (text.size() == 7 && text[0] == '#' &&
      std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c); })) {
    const unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
    return RGB(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
               static_cast<std::uint8_t>(rgb));
  }
  throw Exception(option + " wants a colour as RRRGGGBBB (each 000 to 255) or #RRGGBB, not \"" +
                  text + "\"");
}

void ParseSize(const std::string& text, TImageOptions& options) {
  const std::size_t x = Lower(text).find('x');
  if (x == std::string::npos) {
    options.Width = options.Height = Number("-s", text);
  } else {
    options.Width = Number("-s", text.substr(0, x));
    options.Height = Number("-s", text.substr(x + 1));
  }
}

TImageType TypeOf(const TImageOptions& options) {
  if (options.Type) return *options.Type;
  const std::size_t dot = options.FileName.find_last_of("./\\");
  if (dot != std::string::npos && options.FileName[dot] == '.') {
    if (const auto type = ImageTypeFromName(Lower(options.FileName.substr(dot + 1)))) return *type;
  }
  throw Exception("Cannot tell the image type of \"" + options.FileName +
                  "\": name it .bmp, .jpg, .jpeg, .emf, .wmf, .png or .svg, or give -t");
}

void Configure(TBarcodeComponent& component, const std::string& text,
               const TImageOptions& options) {
  ApplyQRControlDesign(component);
  component.SetBackgroundColor(options.Background);
  component.SetLinesColor(options.Foreground);
  component.SetAngle(options.Angle);
  if (options.QuietZone) {
    TQuietZone& zone = component.GetQuietZone();
    zone.SetVisible(true);
    for (TQuietZoneSide side : {qzLeft, qzTop, qzRight, qzBottom}) zone.SetMargin(side, 5);
    zone.GetPen().SetColor(options.Foreground);
  }
  if (!options.CaptionUpper.empty()) component.GetCaptionUpper().SetText({options.CaptionUpper});
  if (!options.CaptionBottom.empty()) {
    component.GetCaptionBottom().SetText({options.CaptionBottom});
  }
  component.SetBarCode(text);
}

}  // namespace

std::optional<TImageType> ImageTypeFromName(const std::string& name) {
  if (name == "bmp") return TImageType::bmp;
  if (name == "jpeg" || name == "jpg") return TImageType::jpeg;
  if (name == "emf") return TImageType::emf;
  if (name == "wmf") return TImageType::wmf;
  if (name == "png") return TImageType::png;
  if (name == "svg") return TImageType::svg;
  return std::nullopt;
}

bool ParseImageOption(const std::vector<std::string>& args, std::size_t& i,
                      TImageOptions& options) {
  const std::string& option = args[i];
  auto value = [&]() -> const std::string& {
    if (i + 1 >= args.size()) throw Exception(option + " wants a value");
    return args[++i];
  };
  if (option == "-o") {
    options.FileName = value();
  } else if (option == "-s") {
    ParseSize(value(), options);
  } else if (option == "--background") {
    options.Background = ParseColour(option, value());
  } else if (option == "--foreground") {
    options.Foreground = ParseColour(option, value());
  } else if (option == "--angle") {
    options.Angle = Number(option, value());
    if (options.Angle % 90 != 0) throw Exception("--angle wants 0, 90, 180 or 270");
  } else if (option == "--quiet-zone") {
    options.QuietZone = true;
  } else if (option == "--caption-upper") {
    options.CaptionUpper = value();
  } else if (option == "--caption-bottom") {
    options.CaptionBottom = value();
  } else if (option == "--margin") {
    options.MarginModules = Number(option, value());
    if (options.MarginModules < 0) throw Exception("--margin wants 0 or more modules");
  } else {
    return false;
  }
  return true;
}

std::string ImageOptionsUsage() {
  return "  -o FILE                  write an image file: .bmp, .jpg/.jpeg, .emf, .wmf, .png, "
         ".svg\n"
         "  -t bmp|jpeg|emf|wmf|png|svg  the image type, whatever the file name\n"
         "  -s N | -s WxH            image size in pixels (default 128 x 128)\n"
         "  --background COLOUR      RRRGGGBBB or #RRGGBB (default white)\n"
         "  --foreground COLOUR      colour of the dark modules (default black)\n"
         "  --angle 0|90|180|270     turn the symbol counter-clockwise\n"
         "  --margin N               light margin in modules (default 4, 0 for none)\n"
         "  --quiet-zone             a visible quiet zone with margins and corner marks\n"
         "  --caption-upper TEXT     a caption above the symbol\n"
         "  --caption-bottom TEXT    a caption below the symbol\n";
}

void WriteImage(const std::string& text, const TImageOptions& options) {
  const TImageType type = TypeOf(options);
  TBarcodeComponent component;
  Configure(component, text, options);
  // The plug-in hides encoding errors in the picture; a user is told.
  component.Encode(text);
  const std::int32_t modules = component.GetMatrix().Width;

  const TPicturePainter painter = [&](TCanvas& canvas, const TRect& picture) {
    if (options.MarginModules == 0) {
      DrawBarcode(canvas, picture, &component);
      return;
    }
    canvas.GetBrush().SetColor(component.GetBackgroundColor());
    canvas.GetBrush().SetStyle(bsSolid);
    canvas.FillRect(picture);
    const std::int32_t side = std::min(picture.Right - picture.Left, picture.Bottom - picture.Top);
    const std::int32_t margin =
        side * options.MarginModules / (modules + 2 * options.MarginModules);
    DrawBarcode(canvas,
                TRect{picture.Left + margin, picture.Top + margin, picture.Right - margin,
                      picture.Bottom - margin},
                &component);
  };

  const std::int32_t width = options.Width;
  const std::int32_t height = options.Height;
  switch (type) {
    case TImageType::bmp:
    case TImageType::jpeg:
      WriteBitmapPicture(options.FileName, width, height, type == TImageType::jpeg, painter);
      break;
    case TImageType::emf:
    case TImageType::wmf:
      WriteMetafilePicture(options.FileName, width, height, type == TImageType::emf, painter);
      break;
    case TImageType::png: {
      CheckImageSize(width, height);
      TBitmap bitmap(width, height);
      painter(bitmap.GetCanvas(), TRect{0, 0, width, height});
      WriteFileBytes(options.FileName, EncodePNG(bitmap));
      break;
    }
    case TImageType::svg: {
      CheckImageSize(width, height);
      TSvgCanvas canvas(width, height);
      painter(canvas, TRect{0, 0, width, height});
      const std::string document = canvas.Document();
      WriteFileBytes(options.FileName, std::vector<std::uint8_t>(document.begin(), document.end()));
      break;
    }
  }
}

}  // namespace liveqr
