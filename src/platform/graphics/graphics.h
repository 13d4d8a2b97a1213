// The drawing tools of a canvas: brush, pen and font, and the logical-font
// description from which a font handle is made. They behave like the
// user-interface framework's graphics objects: each has settings, can be
// copied with Assign, and tells a listener about every effective change.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/base/colour.h"

namespace liveqr {

// Logical-font constants with their documented Windows values.
constexpr std::int32_t FW_DONTCARE = 0;
constexpr std::int32_t FW_NORMAL = 400;
constexpr std::int32_t FW_BOLD = 700;
constexpr std::uint8_t ANSI_CHARSET = 0;
constexpr std::uint8_t DEFAULT_CHARSET = 1;
constexpr std::uint8_t SYMBOL_CHARSET = 2;
constexpr std::uint8_t OUT_DEFAULT_PRECIS = 0;
constexpr std::uint8_t OUT_TT_ONLY_PRECIS = 7;
constexpr std::uint8_t CLIP_DEFAULT_PRECIS = 0;
constexpr std::uint8_t DEFAULT_QUALITY = 0;
constexpr std::uint8_t DRAFT_QUALITY = 1;
constexpr std::uint8_t PROOF_QUALITY = 2;
constexpr std::uint8_t NONANTIALIASED_QUALITY = 3;
constexpr std::uint8_t ANTIALIASED_QUALITY = 4;
constexpr std::uint8_t DEFAULT_PITCH = 0;
constexpr std::uint8_t FIXED_PITCH = 1;
constexpr std::uint8_t VARIABLE_PITCH = 2;

// A logical font as the graphics interface takes it. lfHeight < 0 is the
// character height (em size) in pixels, > 0 the cell height (ascent plus
// descent), 0 the default size. lfWidth is the average character width in
// pixels, 0 for the face's natural width. Escapement and orientation are in
// tenths of a degree, counter-clockwise on the screen. lfFaceName holds at
// most 31 characters.
struct TLogFont {
  std::int32_t lfHeight = 0;
  std::int32_t lfWidth = 0;
  std::int32_t lfEscapement = 0;
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = FW_NORMAL;
  bool lfItalic = false;
  bool lfUnderline = false;
  bool lfStrikeOut = false;
  std::uint8_t lfCharSet = DEFAULT_CHARSET;
  std::uint8_t lfOutPrecision = OUT_DEFAULT_PRECIS;
  std::uint8_t lfClipPrecision = CLIP_DEFAULT_PRECIS;
  std::uint8_t lfQuality = DEFAULT_QUALITY;
  std::uint8_t lfPitchAndFamily = DEFAULT_PITCH;
  std::string lfFaceName;

  friend bool operator==(const TLogFont& a, const TLogFont& b);
  friend bool operator!=(const TLogFont& a, const TLogFont& b) { return !(a == b); }
};

// Common base: the change listener. Copies of an object never copy its
// listener; Assign keeps the target's own listener and notifies it.
class TGraphicsObject {
 public:
  using TNotify = std::function<void()>;

  TGraphicsObject() = default;
  TGraphicsObject(const TGraphicsObject&) {}
  TGraphicsObject& operator=(const TGraphicsObject&) = delete;
  virtual ~TGraphicsObject() = default;

  void SetOnChange(TNotify onChange) { FOnChange = std::move(onChange); }

 protected:
  void Changed() const {
    if (FOnChange) FOnChange();
  }

 private:
  TNotify FOnChange;
};

enum TBrushStyle { bsSolid, bsClear, bsDiagCross };

// Fills. Default: white, solid. Setting a colour makes a hollow (bsClear)
// brush solid again; the hatch style is kept.
class TBrush : public TGraphicsObject {
 public:
  TColor GetColor() const { return FColor; }
  void SetColor(TColor value);
  TBrushStyle GetStyle() const { return FStyle; }
  void SetStyle(TBrushStyle value);
  void Assign(const TBrush& source);

  friend bool operator==(const TBrush& a, const TBrush& b) {
    return a.FColor == b.FColor && a.FStyle == b.FStyle;
  }
  friend bool operator!=(const TBrush& a, const TBrush& b) { return !(a == b); }

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
};

enum TPenStyle { psSolid, psClear };
enum TPenMode { pmCopy };

// Outlines and lines. Default: black, width 1, solid, copy mode. A clear pen
// draws nothing. Widths below 1 draw as 1.
class TPen : public TGraphicsObject {
 public:
  TColor GetColor() const { return FColor; }
  void SetColor(TColor value);
  std::int32_t GetWidth() const { return FWidth; }
  void SetWidth(std::int32_t value);
  TPenStyle GetStyle() const { return FStyle; }
  void SetStyle(TPenStyle value);
  TPenMode GetMode() const { return FMode; }
  void SetMode(TPenMode value);
  void Assign(const TPen& source);

  friend bool operator==(const TPen& a, const TPen& b) {
    return a.FColor == b.FColor && a.FWidth == b.FWidth && a.FStyle == b.FStyle &&
           a.FMode == b.FMode;
  }
  friend bool operator!=(const TPen& a, const TPen& b) { return !(a == b); }

 private:
  TColor FColor = clBlack;
  std::int32_t FWidth = 1;
  TPenStyle FStyle = psSolid;
  TPenMode FMode = pmCopy;
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

// A set of font styles.
class TFontStyles {
 public:
  constexpr TFontStyles() = default;
  constexpr TFontStyles(std::initializer_list<TFontStyle> styles) {
    for (TFontStyle s : styles) FBits |= Bit(s);
  }
  constexpr bool Contains(TFontStyle s) const { return (FBits & Bit(s)) != 0; }
  constexpr TFontStyles& Include(TFontStyle s) {
    FBits |= Bit(s);
    return *this;
  }
  constexpr TFontStyles& Exclude(TFontStyle s) {
    FBits &= static_cast<std::uint8_t>(~Bit(s));
    return *this;
  }
  constexpr bool Empty() const { return FBits == 0; }
  friend constexpr bool operator==(TFontStyles a, TFontStyles b) { return a.FBits == b.FBits; }
  friend constexpr bool operator!=(TFontStyles a, TFontStyles b) { return a.FBits != b.FBits; }

 private:
  static constexpr std::uint8_t Bit(TFontStyle s) { return static_cast<std::uint8_t>(1u << s); }
  std::uint8_t FBits = 0;
};

// Text font. Default: "MS Sans Serif", 8 points (height -11 at 96 dpi),
// black, no styles, DEFAULT_CHARSET.
//
// The handle is a logical-font description. Reading it gives the description
// of the current settings; writing it takes name, height, styles (bold for a
// weight of 700 or more), character set and pitch from the description and
// keeps the whole description, escapement and width included, for drawing.
// As with the framework's fonts, a later change of name, size, height, style,
// character set or pitch builds a fresh description from the settings, which
// drops escapement and width again; colour changes keep it.
class TFont : public TGraphicsObject {
 public:
  TFont() = default;

  std::string GetName() const { return FName; }
  void SetName(const std::string& value);
  // Points: -MulDiv(height, 72, 96). A positive height (cell height) thus gives
  // a negative size, as in the framework.
  std::int32_t GetSize() const;
  void SetSize(std::int32_t points);
  std::int32_t GetHeight() const { return FHeight; }
  void SetHeight(std::int32_t pixels);
  TColor GetColor() const { return FColor; }
  void SetColor(TColor value);
  TFontStyles GetStyle() const { return FStyle; }
  void SetStyle(TFontStyles value);
  std::uint8_t GetCharset() const { return FCharset; }
  void SetCharset(std::uint8_t value);
  std::uint8_t GetPitch() const { return FPitch; }
  void SetPitch(std::uint8_t value);

  TLogFont GetHandle() const;
  void SetHandle(const TLogFont& logFont);

  // Copies every setting, the handle's description included.
  void Assign(const TFont& source);

  friend bool operator==(const TFont& a, const TFont& b) {
    return a.FColor == b.FColor && a.GetHandle() == b.GetHandle();
  }
  friend bool operator!=(const TFont& a, const TFont& b) { return !(a == b); }

  static constexpr std::int32_t PixelsPerInch = 96;

 private:
  void SettingChanged();

  std::string FName = "MS Sans Serif";
  std::int32_t FHeight = -11;
  TColor FColor = clBlack;
  TFontStyles FStyle;
  std::uint8_t FCharset = DEFAULT_CHARSET;
  std::uint8_t FPitch = DEFAULT_PITCH;
  std::optional<TLogFont> FLogFont;  // set by SetHandle until the next setting change
};

}  // namespace liveqr
