/*
 * Changes the settings of brush, pen and font and tells the listener. Setters go through Update
 * and notify only on a real difference, while Assign and SetHandle write the fields directly and
 * notify once at the end, even if nothing differs. A font may also hold a whole logical-font
 * description, which GetHandle prefers to one built from the settings, so changing a setting that
 * the description contains has to discard it through SettingChanged.
 */
#include "platform/graphics/graphics.h"

#include "platform/base/muldiv.h"

namespace liveqr {

bool operator==(const TLogFont& a, const TLogFont& b) {
  return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
         a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight &&
         a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline &&
         a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
         a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
         a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
         a.lfFaceName == b.lfFaceName;
}

namespace {

// Stores value and notifies when it differs; true when it did.
template <typename T>
bool Update(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

void TBrush::SetColor(TColor value) {
  bool changed = Update(FColor, value);
  // Update stands left of the || so that the style is stored even when the colour has changed
  // already; one notification covers both.
  if (FStyle == bsClear) changed = Update(FStyle, bsSolid) || changed;
  if (changed) Changed();
}

void TBrush::SetStyle(TBrushStyle value) {
  if (Update(FStyle, value)) Changed();
}

void TBrush::Assign(const TBrush& source) {
  FColor = source.FColor;
  FStyle = source.FStyle;
  Changed();
}

void TPen::SetColor(TColor value) {
  if (Update(FColor, value)) Changed();
}

void TPen::SetWidth(std::int32_t value) {
  if (Update(FWidth, value)) Changed();
}

void TPen::SetStyle(TPenStyle value) {
  if (Update(FStyle, value)) Changed();
}

void TPen::SetMode(TPenMode value) {
  if (Update(FMode, value)) Changed();
}

void TPen::Assign(const TPen& source) {
  FColor = source.FColor;
  FWidth = source.FWidth;
  FStyle = source.FStyle;
  FMode = source.FMode;
  Changed();
}

void TFont::SetName(const std::string& value) {
  if (Update(FName, value)) SettingChanged();
}

std::int32_t TFont::GetSize() const {
  return -MulDiv(FHeight, 72, PixelsPerInch);
}

void TFont::SetSize(std::int32_t points) {
  // 8 points give 8 * 96 / 72 = 10.67, rounded to 11 and stored as -11, a character height;
  // GetSize turns that into 8.25, rounded to 8.
  SetHeight(-MulDiv(points, PixelsPerInch, 72));
}

void TFont::SetHeight(std::int32_t pixels) {
  if (Update(FHeight, pixels)) SettingChanged();
}

void TFont::SetColor(TColor value) {
  if (Update(FColor, value)) Changed();
}

void TFont::SetStyle(TFontStyles value) {
  if (Update(FStyle, value)) SettingChanged();
}

void TFont::SetCharset(std::uint8_t value) {
  if (Update(FCharset, value)) SettingChanged();
}

void TFont::SetPitch(std::uint8_t value) {
  if (Update(FPitch, value)) SettingChanged();
}

void TFont::SettingChanged() {
  // Dropped before the listener runs, so a handle read from inside it already shows the new
  // setting.
  FLogFont.reset();
  Changed();
}

TLogFont TFont::GetHandle() const {
  if (FLogFont) return *FLogFont;
  TLogFont lf;
  lf.lfHeight = FHeight;
  lf.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = FStyle.Contains(fsItalic);
  lf.lfUnderline = FStyle.Contains(fsUnderline);
  lf.lfStrikeOut = FStyle.Contains(fsStrikeOut);
  lf.lfCharSet = FCharset;
  lf.lfPitchAndFamily = FPitch;
  // FName itself keeps its full length; fonts whose names differ only past this point can compare
  // equal.
  lf.lfFaceName = FName.substr(0, 31);
  return lf;
}

void TFont::SetHandle(const TLogFont& logFont) {
  FName = logFont.lfFaceName;
  FHeight = logFont.lfHeight;
  FStyle = TFontStyles();
  // Weight 600 leaves the style without bold, yet the kept description still carries 600; after a
  // change of height, say, GetHandle gives 400.
  if (logFont.lfWeight >= FW_BOLD) FStyle.Include(fsBold);
  if (logFont.lfItalic) FStyle.Include(fsItalic);
  if (logFont.lfUnderline) FStyle.Include(fsUnderline);
  if (logFont.lfStrikeOut) FStyle.Include(fsStrikeOut);
  FCharset = logFont.lfCharSet;
  FPitch = logFont.lfPitchAndFamily & 0x03;
  FLogFont = logFont;
  Changed();
}

void TFont::Assign(const TFont& source) {
  FName = source.FName;
  FHeight = source.FHeight;
  FColor = source.FColor;
  FStyle = source.FStyle;
  FCharset = source.FCharset;
  FPitch = source.FPitch;
  FLogFont = source.FLogFont;
  Changed();
}

}  // namespace liveqr
