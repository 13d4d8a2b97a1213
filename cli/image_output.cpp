#include "cli/image_output.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <vector>

#include "barcode/component.h"
#include "platform/gdi/canvas.h"

namespace liveqr {
namespace cli {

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
    options.Width = options.Height = Number("--size", text);
  } else {
    options.Width = Number("--size", text.substr(0, x));
    options.Height = Number("--size", text.substr(x + 1));
  }
}

// ".bmp, .jpg, .jpeg, ... or .svg"
std::string KnownExtensions() {
  std::vector<std::string> extensions;
  for (const TPictureFormat& format : PictureFormats()) {
    for (const char* extension : format.Extensions) {
      if (extension != nullptr) extensions.push_back(std::string(".") + extension);
    }
  }
  std::string text;
  for (std::size_t i = 0; i < extensions.size(); ++i) {
    if (i > 0) text += i + 1 == extensions.size() ? " or " : ", ";
    text += extensions[i];
  }
  return text;
}

TImageType TypeOf(const TImageOptions& options) {
  if (options.Type) return *options.Type;
  if (const auto type = PictureTypeOfFile(options.FileName)) return *type;
  throw Exception("Cannot tell the image type of \"" + options.FileName + "\": name it " +
                  KnownExtensions() + ", or give -t");
}

void Configure(TBarcodeComponent& component, const TImageOptions& options) {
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
}

}  // namespace

std::optional<TImageType> ImageTypeFromName(const std::string& name) {
  return PictureTypeFromName(name);
}

namespace {

constexpr const char* kImageOptions[] = {"output",        "size",           "background",
                                         "foreground",    "angle",          "quiet-zone",
                                         "caption-upper", "caption-bottom", "margin"};

}  // namespace

bool IsImageOption(const std::string& name) {
  return std::find(std::begin(kImageOptions), std::end(kImageOptions), name) !=
         std::end(kImageOptions);
}

bool IsImageFlag(const std::string& name) {
  return name == "quiet-zone";
}

void ApplyImageOption(TImageOptions& options, const std::string& name, const std::string& value) {
  const std::string option = "--" + name;
  if (name == "output") {
    options.FileName = value;
  } else if (name == "size") {
    ParseSize(value, options);
  } else if (name == "background") {
    options.Background = ParseColour(option, value);
  } else if (name == "foreground") {
    options.Foreground = ParseColour(option, value);
  } else if (name == "angle") {
    options.Angle = Number(option, value);
    if (options.Angle % 90 != 0) throw Exception("--angle wants 0, 90, 180 or 270");
  } else if (name == "quiet-zone") {
    options.QuietZone = true;
  } else if (name == "caption-upper") {
    options.CaptionUpper = value;
  } else if (name == "caption-bottom") {
    options.CaptionBottom = value;
  } else if (name == "margin") {
    options.MarginModules = Number(option, value);
    if (options.MarginModules < 0) throw Exception("--margin wants 0 or more modules");
  }
}

std::string ImageOptionsUsage() {
  return "  -o, --output FILE            write an image file instead: .bmp, .jpg/.jpeg, .emf,\n"
         "                               .wmf, .png or .svg, or the type of -t\n"
         "  -t, --type bmp|jpeg|emf|wmf|png|svg\n"
         "                               with -o: the image type, whatever the file name\n"
         "  -s, --size N|WxH             image size in pixels (default 128 x 128)\n"
         "      --background COLOUR      RRRGGGBBB or #RRGGBB (default white)\n"
         "      --foreground COLOUR      colour of the dark modules (default black)\n"
         "      --angle 0|90|180|270     turn the symbol counter-clockwise\n"
         "      --margin N               light margin in modules (default 4, 0 for none)\n"
         "      --quiet-zone             a visible quiet zone: margins and corner marks\n"
         "      --caption-upper TEXT     a caption above the symbol\n"
         "      --caption-bottom TEXT    a caption below the symbol\n";
}

void WriteImage(TBarcodeComponent& component, const TImageOptions& options) {
  const TImageType type = TypeOf(options);
  Configure(component, options);
  // The plug-in hides encoding errors in the picture; a user is told.
  component.Encode(component.GetBarCode());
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
    // In 64 bits: a wide margin times a large side passes 32 bits.
    const auto margin =
        static_cast<std::int32_t>(std::int64_t{side} * options.MarginModules /
                                  (modules + 2 * std::int64_t{options.MarginModules}));
    DrawBarcode(canvas,
                TRect{picture.Left + margin, picture.Top + margin, picture.Right - margin,
                      picture.Bottom - margin},
                &component);
  };

  ExportPicture(type, options.FileName, options.Width, options.Height, painter);
}

}  // namespace cli
}  // namespace liveqr
