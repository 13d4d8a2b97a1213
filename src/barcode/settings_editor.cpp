/*
 * Shows a barcode's settings as a list of named text rows and writes edited texts back. One table,
 * Properties, pairs each name with a function that reads the value as text and one that parses a
 * text and stores it; Rows, SetValue and the form's height all work from it. The editor holds its
 * own component copied from the source, so edits stay there until EditBarcodeSettings assigns the
 * copy back after confirmation. That function also watches for the component being destroyed while
 * the form is open.
 */
#include "barcode/settings_editor.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "platform/base/exceptions.h"
#include "platform/base/integer_text.h"
#include "platform/base/same_text.h"

namespace liveqr {
namespace {

// A text the row does not take; what() says which texts it takes.
class ERowText : public Exception {
 public:
  using Exception::Exception;
};

// An enumeration's words in ordinal order and the prefix a user may leave out.
struct TWords {
  // A word's position is its value in the enumeration, so the order must match; False and True sit
  // at 0 and 1.
  std::vector<const char*> names;
  const char* prefix;
};

const TWords kEccLevels{{"QrEccLevelL", "QrEccLevelM", "QrEccLevelQ", "QrEccLevelH"}, "QrEccLevel"};
const TWords kModes{{"QrAutomatic", "QrNumeric", "QrAlphanumeric", "QrBytes", "QrKanji"}, "Qr"};
const TWords kErrorModes{
    {"emStandardRaise", "emDrawErrorString", "emPaintRedCross", "emPaintRedBrush", "emSilent",
     "emExtendedRaise", "emHideIfEmpty", "emHideOnError"},
    "em"};
const TWords kBooleans{{"False", "True"}, ""};

std::string Accepted(const TWords& words) {
  std::string list;
  for (const char* name : words.names) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

// Returns the position of the word that matches, with or without its prefix: "H" equals
// "QrEccLevelH" after its first 10 characters and gives 3. When nothing matches, the ERowText
// lists the accepted words.
int ParseWord(const TWords& words, const std::string& text) {
  const std::size_t skip = std::string(words.prefix).size();
  for (std::size_t i = 0; i < words.names.size(); ++i) {
    const std::string name = words.names[i];
    if (SameText(text, name) || (skip > 0 && SameText(text, name.substr(skip)))) {
      return static_cast<int>(i);
    }
  }
  throw ERowText("takes " + Accepted(words));
}

std::int32_t ParseInteger(const std::string& text) {
  std::int32_t value = 0;
  if (!TryStrToInt(text, value)) throw ERowText("takes integer text");
  return value;
}

struct TNamedColour {
  const char* name;
  TColor colour;
};
constexpr TNamedColour kColours[] = {
    {"clBlack", clBlack}, {"clWhite", clWhite}, {"clRed", clRed}, {"clNone", clNone}};

// Gives a name from the table when one has this value, otherwise $ and eight hex digits: red 0,
// green 0, blue 255 is $00FF0000. That text takes 9 characters and a terminator, which fit the
// 16-byte buffer.
std::string ColourText(TColor colour) {
  for (const TNamedColour& named : kColours) {
    if (named.colour == colour) return named.name;
  }
  char text[16];
  std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(colour));
  return text;
}

TColor ParseColour(const std::string& text) {
  for (const TNamedColour& named : kColours) {
    if (SameText(text, named.name)) return named.colour;
  }
  std::int32_t value = 0;
  if (!TryStrToInt(text, value)) {
    throw ERowText("takes clBlack, clWhite, clRed, clNone or integer text ($00BBGGRR)");
  }
  return static_cast<TColor>(value);
}

// The separator is two characters, a backslash and the letter n, not a line break, so a caption of
// several lines stays on one row; Lines cuts at the same pair.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\\n" : "") + lines[i];
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  // An empty text means no lines at all; without this test the loop would give one empty line.
  if (text.empty()) return lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t cut = text.find("\\n", start);
    lines.push_back(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
    if (cut == std::string::npos) break;
    // Skips both characters of the separator. After a final separator start equals the text's
    // length, and the next pass adds an empty last line.
    start = cut + 2;
  }
  return lines;
}

// One row: how it reads its value and how it writes a text.
struct TProperty {
  const char* name;
  std::function<std::string(TBarcodeComponent&)> get;
  std::function<void(TBarcodeComponent&, const std::string&)> set;
};

// Turns an enumerated setting into a text row: get and set deal in positions, the row in words.
// The number from get indexes the list unchecked, so the list needs a name for each value the
// setting can hold. The list is captured by reference and must outlive the row.
TProperty WordProperty(const char* name, const TWords& words,
                       std::function<int(TBarcodeComponent&)> get,
                       std::function<void(TBarcodeComponent&, int)> set) {
  return {name, [&words, get](TBarcodeComponent& c) { return std::string(words.names[get(c)]); },
          [&words, set](TBarcodeComponent& c, const std::string& text) {
            set(c, ParseWord(words, text));
          }};
}

TProperty IntegerProperty(const char* name, std::function<std::int32_t(TBarcodeComponent&)> get,
                          std::function<void(TBarcodeComponent&, std::int32_t)> set) {
  return {name, [get](TBarcodeComponent& c) { return std::to_string(get(c)); },
          [set](TBarcodeComponent& c, const std::string& text) { set(c, ParseInteger(text)); }};
}

TProperty ColourProperty(const char* name, TColor (TBarcodeComponent::*get)() const,
                         void (TBarcodeComponent::*set)(TColor)) {
  return {name, [get](TBarcodeComponent& c) { return ColourText((c.*get)()); },
          [set](TBarcodeComponent& c, const std::string& text) { (c.*set)(ParseColour(text)); }};
}

TProperty CaptionProperty(const char* name, TBarcodeCaption& (TBarcodeComponent::*caption)()) {
  return {name, [caption](TBarcodeComponent& c) { return Joined((c.*caption)().GetText()); },
          [caption](TBarcodeComponent& c, const std::string& text) {
            (c.*caption)().SetText(Lines(text));
          }};
}

// SetMargin ignores values outside 0 to 100, so 150 raises no error and the row goes on showing
// the old margin.
TProperty MarginProperty(const char* name, TQuietZoneSide side) {
  return IntegerProperty(
      name, [side](TBarcodeComponent& c) { return c.GetQuietZone().GetMargin(side); },
      [side](TBarcodeComponent& c, std::int32_t v) { c.GetQuietZone().SetMargin(side, v); });
}

// Built once on first use and kept from then on. The order here is the order of the rows on the
// form, and an added entry also makes the form taller through ListHeight.
const std::vector<TProperty>& Properties() {
  static const std::vector<TProperty> properties = {
      {"BarCode", [](TBarcodeComponent& c) { return c.GetBarCode(); },
       [](TBarcodeComponent& c, const std::string& text) { c.SetBarCode(text); }},
      WordProperty(
          "Params.QRCode.EccLevel", kEccLevels,
          [](TBarcodeComponent& c) {
            return static_cast<int>(c.GetParams().GetQRCode().GetEccLevel());
          },
          [](TBarcodeComponent& c, int v) {
            c.GetParams().GetQRCode().SetEccLevel(static_cast<TQrEccLevel>(v));
          }),
      IntegerProperty(
          "Params.QRCode.Version",
          [](TBarcodeComponent& c) { return c.GetParams().GetQRCode().GetVersion(); },
          [](TBarcodeComponent& c, std::int32_t v) { c.GetParams().GetQRCode().SetVersion(v); }),
      IntegerProperty(
          "Params.QRCode.Mask",
          [](TBarcodeComponent& c) { return c.GetParams().GetQRCode().GetMask(); },
          [](TBarcodeComponent& c, std::int32_t v) { c.GetParams().GetQRCode().SetMask(v); }),
      WordProperty(
          "Params.QRCode.MicroQR", kBooleans,
          [](TBarcodeComponent& c) { return c.GetParams().GetQRCode().GetMicroQR() ? 1 : 0; },
          [](TBarcodeComponent& c, int v) { c.GetParams().GetQRCode().SetMicroQR(v == 1); }),
      WordProperty(
          "Params.QRCode.Mode", kModes,
          [](TBarcodeComponent& c) {
            return static_cast<int>(c.GetParams().GetQRCode().GetMode());
          },
          [](TBarcodeComponent& c, int v) {
            c.GetParams().GetQRCode().SetMode(static_cast<TQrMode>(v));
          }),
      ColourProperty("BackgroundColor", &TBarcodeComponent::GetBackgroundColor,
                     &TBarcodeComponent::SetBackgroundColor),
      ColourProperty("LinesColor", &TBarcodeComponent::GetLinesColor,
                     &TBarcodeComponent::SetLinesColor),
      IntegerProperty(
          "Angle", [](TBarcodeComponent& c) { return c.GetAngle(); },
          [](TBarcodeComponent& c, std::int32_t v) { c.SetAngle(v); }),
      CaptionProperty("CaptionUpper.Text", &TBarcodeComponent::GetCaptionUpper),
      CaptionProperty("CaptionBottom.Text", &TBarcodeComponent::GetCaptionBottom),
      CaptionProperty("CaptionHuman.Text", &TBarcodeComponent::GetCaptionHuman),
      WordProperty(
          "QuietZone.Visible", kBooleans,
          [](TBarcodeComponent& c) { return c.GetQuietZone().GetVisible() ? 1 : 0; },
          [](TBarcodeComponent& c, int v) { c.GetQuietZone().SetVisible(v == 1); }),
      MarginProperty("QuietZone.Left", qzLeft),
      MarginProperty("QuietZone.Top", qzTop),
      MarginProperty("QuietZone.Right", qzRight),
      MarginProperty("QuietZone.Bottom", qzBottom),
      WordProperty(
          "ErrorInfo.Mode", kErrorModes,
          [](TBarcodeComponent& c) { return static_cast<int>(c.GetErrorInfo().GetMode()); },
          [](TBarcodeComponent& c, int v) {
            c.GetErrorInfo().SetMode(static_cast<TBarcodeErrorMode>(v));
          }),
  };
  return properties;
}

// Layout: a title band, a header row and one row per setting (names in the
// left column), then the buttons.
constexpr std::int32_t kTitleHeight = 26;
constexpr std::int32_t kRowHeight = 20;
constexpr std::int32_t kNameColumn = 200;
constexpr std::int32_t kEditorWidth = 440;
constexpr std::int32_t kPadding = 8;
constexpr std::int32_t kButtonWidth = 80;
constexpr std::int32_t kButtonHeight = 24;
constexpr TColor kBandColour = RGB(0xE4, 0xE4, 0xE4);
constexpr TColor kRuleColour = RGB(0xC0, 0xC0, 0xC0);
constexpr TColor kButtonBorder = RGB(0x70, 0x70, 0x70);

// The extra row is the header: 18 settings give 19 rows of 20, so 380 units.
std::int32_t ListHeight() {
  return static_cast<std::int32_t>(Properties().size() + 1) * kRowHeight;
}

// The component an open editor will write into, or null once it went.
class TEditedComponent final : public IFreeNotification {
 public:
  TEditedComponent(TBarcodeComponent& component, std::function<void()> onGone)
      : FComponent(&component), FOnGone(std::move(onGone)) {
    component.FreeNotification(this);
  }
  ~TEditedComponent() {
    // Unregisters only while the component exists; after Notification the pointer is null and
    // there is nothing left to call.
    if (FComponent != nullptr) FComponent->RemoveFreeNotification(this);
  }
  TEditedComponent(const TEditedComponent&) = delete;
  TEditedComponent& operator=(const TEditedComponent&) = delete;

  TBarcodeComponent* Get() const { return FComponent; }
  void Notification(TBarcodeComponent*) override {
    // Cleared before the callback, so that code run by it already sees the component as gone.
    FComponent = nullptr;
    FOnGone();
  }

 private:
  TBarcodeComponent* FComponent;
  std::function<void()> FOnGone;
};

}  // namespace

TBarcodeSettingsEditor::TBarcodeSettingsEditor(TComponent* owner, const TBarcodeComponent& source)
    : TForm(owner), FSettings(std::make_unique<TBarcodeComponent>()) {
  FSettings->Assign(source);
  SetCaption("Barcode settings");
  SetName("BarcodeSettingsEditor");
  GetFont().SetName("Arial");
  GetFont().SetHeight(-13);
  // The height is 26 for the title, 380 for the list, 24 for the buttons and 8 above and below
  // them, 446 in all.
  SetBounds(0, 0, kEditorWidth, kTitleHeight + ListHeight() + 2 * kPadding + kButtonHeight);
}

TBarcodeSettingsEditor::~TBarcodeSettingsEditor() = default;

std::vector<TBarcodeSettingsEditor::TRow> TBarcodeSettingsEditor::Rows() const {
  std::vector<TRow> rows;
  for (const TProperty& property : Properties()) {
    // Read anew on each call, so a value the component changed by itself shows as stored, such as
    // a version lowered by switching Micro QR on.
    rows.push_back(TRow{property.name, property.get(*FSettings)});
  }
  return rows;
}

void TBarcodeSettingsEditor::SetValue(const std::string& name, const std::string& value) {
  for (const TProperty& property : Properties()) {
    if (!SameText(name, property.name)) continue;
    try {
      property.set(*FSettings, value);
    } catch (const ERowText& e) {
      throw Exception(std::string(property.name) + " " + e.what() + ", not '" + value + "'");
    } catch (const std::exception& e) {
      // The setting itself refuses the value.
      throw Exception(std::string(property.name) + ": " + e.what());
    }
    Invalidate();
    return;
  }
  throw Exception("the settings editor has no setting named " + name);
}

void TBarcodeSettingsEditor::Paint() {
  TCanvas& canvas = GetCanvas();
  const std::int32_t width = GetWidth(), height = GetHeight();
  canvas.SetFont(GetFont());
  canvas.SetBkMode(TRANSPARENT);
  canvas.SetTextAlign(TA_LEFT | TA_TOP);
  canvas.GetPen().SetColor(kRuleColour);
  canvas.GetBrush().SetStyle(bsSolid);

  // Title band, then the list on white, then the buttons on the band colour.
  canvas.GetBrush().SetColor(kBandColour);
  canvas.FillRect(TRect{0, 0, width, height});
  const std::int32_t listTop = kTitleHeight;
  const std::int32_t listBottom = listTop + ListHeight();
  canvas.GetBrush().SetColor(clWhite);
  canvas.FillRect(TRect{0, listTop, width, listBottom});
  canvas.GetBrush().SetStyle(bsClear);

  canvas.GetFont().SetStyle(TFontStyles{fsBold});
  canvas.TextOut(kPadding, (kTitleHeight - canvas.TextHeight("Ag")) / 2, GetCaption());
  // y starts at the header row and moves down before each setting, so the first one lands at 26 +
  // 20 = 46.
  std::int32_t y = listTop;
  canvas.TextOut(kPadding, y + 3, "Setting");
  canvas.TextOut(kNameColumn + kPadding, y + 3, "Value");
  canvas.GetFont().SetStyle(TFontStyles{});
  for (const TRow& row : Rows()) {
    y += kRowHeight;
    canvas.MoveTo(0, y);
    canvas.LineTo(width, y);
    canvas.TextOut(kPadding, y + 3, row.Name);
    // Long values end at the right edge.
    canvas.TextRect(TRect{kNameColumn + 1, y + 1, width - kPadding, y + kRowHeight},
                    kNameColumn + kPadding, y + 3, row.Value);
  }
  // Each row draws only the rule above it, so the last one needs this closing line.
  canvas.MoveTo(0, listBottom);
  canvas.LineTo(width, listBottom);
  canvas.MoveTo(kNameColumn, listTop);
  canvas.LineTo(kNameColumn, listBottom);

  // OK and Cancel at the bottom right.
  canvas.SetTextAlign(TA_CENTER | TA_TOP);
  std::int32_t right = width - kPadding;
  // Placed from the right edge inwards: at a width of 440 Cancel spans 352 to 432 and OK 264 to
  // 344.
  for (const char* button : {"Cancel", "OK"}) {
    const TRect box{right - kButtonWidth, listBottom + kPadding, right,
                    listBottom + kPadding + kButtonHeight};
    canvas.GetBrush().SetStyle(bsSolid);
    canvas.GetBrush().SetColor(clWhite);
    canvas.GetPen().SetColor(kButtonBorder);
    canvas.Rectangle(box);
    canvas.GetBrush().SetStyle(bsClear);
    canvas.TextOut((box.Left + box.Right) / 2,
                   box.Top + (kButtonHeight - canvas.TextHeight(button)) / 2, button);
    right -= kButtonWidth + kPadding;
  }
}

// Returns true only after the edited copy was assigned back. The gone flag, when given, is written
// once the form has closed, also after a cancel; it is not written when the barcode has no
// component.
bool EditBarcodeSettings(IBarcode& barcode, HWND owner, bool* gone) {
  TBarcodeComponent* component = barcode.GetBarcodeComponent();
  if (component == nullptr) return false;
  // Declared before edited, whose callback refers to it, so that it is destroyed after it.
  TBarcodeSettingsEditor editor(nullptr, *component);
  // The host goes on while the editor waits for the user and may destroy
  // the control: the editor then closes, and the component is not touched.
  TEditedComponent edited(*component, [&editor] { editor.SetModalResult(mrCancel); });
  const bool confirmed = editor.Confirm(owner);
  if (gone != nullptr) *gone = edited.Get() == nullptr;
  // Confirmation alone is not enough: the component may have gone in the meantime, so the pointer
  // is tested before it is used.
  if (!confirmed || edited.Get() == nullptr) return false;
  edited.Get()->Assign(editor.Settings());
  return true;
}

}  // namespace liveqr
