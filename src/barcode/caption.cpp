/*
 * Keeps the lines, font and layout settings of one caption and draws them at the top or bottom of
 * a layout rectangle. Effective writes are reported to the owning component, which passes them on
 * unless a copy holds its notifications. Paint settles the font size, then the character width,
 * and measures the block only after that; it then shrinks the rectangle for whatever is laid out
 * next and writes the lines. It leaves its font and brush on the canvas, and PaintBarcode restores
 * them.
 */
#include "barcode/caption.h"

#include "barcode/component.h"
#include "barcode/paint_helpers.h"
#include "barcode/settings.h"
#include "platform/base/muldiv.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/text/font_engine.h"

namespace liveqr {

TBarcodeCaption::TBarcodeCaption(TBarcodeComponent* component, TCaptionKind kind)
    : FBarcodeComponent(component), FKind(kind) {
  FFont.SetName("Arial");
  FFont.SetSize(10);
  // Hooked up last, so the default name and size notify nobody. The component builds its captions
  // before its FUpdateHold and FOnUpdate exist, and Changed would read them.
  FFont.SetOnChange([this] { Changed(); });
}

void TBarcodeCaption::Assign(const TBarcodeCaption& source) {
  FVisible = source.FVisible;
  SetJoinedTextSilently(source.GetJoinedText());
  FAutoSize = source.FAutoSize;
  FAutoCaption = source.FAutoCaption;
  FAlignment = source.FAlignment;
  FFont.Assign(source.FFont);
  FMaxHeight = source.FMaxHeight;
  FParentFont = source.FParentFont;
  FLineSpacing = source.FLineSpacing;
  FBgColor = source.FBgColor;
}

void TBarcodeCaption::SetVisible(bool value) {
  Update(FVisible, value);
}

void TBarcodeCaption::SetText(const std::vector<std::string>& lines) {
  FText = lines;
  Changed();
}

std::string TBarcodeCaption::GetJoinedText() const {
  std::string text;
  for (const std::string& line : FText) text += line + "\r\n";
  return text;
}

void TBarcodeCaption::SetJoinedText(const std::string& text) {
  SetJoinedTextSilently(text);
  Changed();
}

// Walks from break to break and counts "\r\n" as one. In "a\r\nb" the first break is at 1, end
// moves on to 2 and start becomes 3, which gives "a" and "b". A break at the very end adds no
// empty line, and an empty text gives no lines.
void TBarcodeCaption::SetJoinedTextSilently(const std::string& text) {
  FText.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    FText.push_back(text.substr(start, end - start));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
      ++end;
    }
    start = end + 1;
  }
}

void TBarcodeCaption::SetFont(const TFont& value) {
  FFont.Assign(value);
  Changed();
}

void TBarcodeCaption::SetAutoSize(bool value) {
  Update(FAutoSize, value);
}
void TBarcodeCaption::SetAlignment(TAlignment value) {
  Update(FAlignment, value);
}
void TBarcodeCaption::SetAutoCaption(bool value) {
  Update(FAutoCaption, value);
}
void TBarcodeCaption::SetMaxHeight(std::int32_t value) {
  Update(FMaxHeight, value);
}
void TBarcodeCaption::SetParentFont(bool value) {
  Update(FParentFont, value);
}
void TBarcodeCaption::SetLineSpacing(std::int32_t value) {
  Update(FLineSpacing, value);
}
void TBarcodeCaption::SetBgColor(TColor value) {
  Update(FBgColor, value);
}

void TBarcodeCaption::Changed() {
  if (FBarcodeComponent != nullptr) FBarcodeComponent->Changed();
}

template <typename T>
void TBarcodeCaption::Update(T& field, const T& value) {
  if (ChangeSetting(field, value)) Changed();
}

std::int32_t TBarcodeCaption::LineHeight(const TCanvas& canvas) const {
  return MulDiv(canvas.TextHeight("A"), FLineSpacing + 100, 100);
}

void TBarcodeCaption::Paint(TCanvas& canvas, TRect& rect, const TPoint& centre,
                            std::int32_t width) {
  if (!FVisible || FText.empty()) return;
  const auto lineCount = static_cast<std::int32_t>(FText.size());

  canvas.GetBrush().SetColor(FBgColor);
  const std::int32_t left = rect.Left;
  const std::int32_t top = rect.Top;
  const std::int32_t bottom = rect.Bottom;
  const std::int32_t right = left + width;
  if (!FParentFont) canvas.SetFont(FFont);
  TFont& font = canvas.GetFont();

  // The share is the percentage of the rectangle's height that the block takes. Two lines of 20 in
  // a height of 100 make 40; with a limit of 25, a font size of 10 becomes 10 * 25 / 40, about 6.
  if (FMaxHeight > 0) {
    const std::int32_t share = MulDiv(100, LineHeight(canvas) * lineCount, bottom - top);
    if (share > FMaxHeight) font.SetSize(MulDiv(font.GetSize(), FMaxHeight, share));
  }
  const std::int32_t angle = FBarcodeComponent != nullptr ? FBarcodeComponent->GetAngle() : 0;
  // AutoSize stretches or narrows the characters so that the widest line
  // fills the layout width: the face's natural average character width,
  // scaled by the layout width over the widest line at that natural width.
  std::int32_t characterWidth = 0;
  if (FAutoSize) {
    // Width 0 stands for the natural width, so the measurement starts unstretched. With a natural
    // average of 6, a widest line of 150 and a layout width of 200, characters become 8 wide. If
    // no line has a width, 0 stays.
    SetFontRotation(font, angle, 0);
    const std::int32_t widest = MaxTextWidth(canvas, FText);
    if (widest > 0) {
      const std::int32_t natural = GetFontMetrics(font.GetHandle()).tmAveCharWidth;
      characterWidth = MulDiv(natural, RectWidth(rect), widest);
    }
  }
  SetFontRotation(font, angle, characterWidth);

  const std::int32_t lineHeight = LineHeight(canvas);
  const std::int32_t blockHeight = lineCount * lineHeight;
  std::int32_t y;
  // With two lines of 16 in a rectangle from 0 to 100, an upper caption starts at 0 and moves Top
  // to 33; the other kinds start at 68 and move Bottom to 67.
  if (FKind == ckUpper) {
    y = top;
    rect.Top = top + blockHeight + 1;
  } else {
    y = bottom - blockHeight;
    rect.Bottom = y - 1;
  }

  if (FBarcodeComponent != nullptr &&
      FBarcodeComponent->GetOptions().Contains(boReflectanceReversal)) {
    font.SetColor(clWhite);
    canvas.GetBrush().SetColor(FBarcodeComponent->GetLinesColor());
  } else {
    canvas.GetBrush().SetColor(FBgColor);
  }

  for (const std::string& line : FText) {
    std::int32_t x = left;
    if (FAlignment == taRightJustify) {
      x = right - canvas.TextWidth(line);
    } else if (FAlignment == taCenter) {
      x = left + (width - canvas.TextWidth(line)) / 2;
    }
    TextOutRotated(canvas, x, y, line, angle, centre);
    y += lineHeight;
  }
}

}  // namespace liveqr
