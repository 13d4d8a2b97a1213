// A caption of a barcode component: lines of text drawn above the symbol
// (kind 0), below it (kind 2) or as the human-readable text of linear
// symbologies (kind 1). Painting takes the caption's lines off the layout
// rectangle, so the symbol is fitted into what remains.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/alignment.h"
#include "platform/base/colour.h"
#include "platform/base/geometry.h"
#include "platform/graphics/graphics.h"

namespace liveqr {

class TBarcodeComponent;
class TCanvas;

enum TCaptionKind : std::uint8_t { ckUpper = 0, ckHuman = 1, ckBottom = 2 };

class TBarcodeCaption {
 public:
  // component may be null; nothing is then notified.
  TBarcodeCaption(TBarcodeComponent* component, TCaptionKind kind);
  virtual ~TBarcodeCaption() = default;
  TBarcodeCaption(const TBarcodeCaption&) = delete;
  TBarcodeCaption& operator=(const TBarcodeCaption&) = delete;

  // Copies every setting but the kind, the lines as one joined text. Only the
  // font copy notifies the component.
  void Assign(const TBarcodeCaption& source);

  // Draws the lines of a visible, non-empty caption at the top (kind 0) or
  // the bottom (kinds 1 and 2) of rect, turned by the component's angle about
  // centre, and takes their height plus one unit off rect. width is the
  // width that right and centre alignment refer to.
  virtual void Paint(TCanvas& canvas, TRect& rect, const TPoint& centre, std::int32_t width);

  TCaptionKind GetKind() const { return FKind; }

  // Writes of an equal value do nothing; every other write notifies.
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool value);
  const std::vector<std::string>& GetText() const { return FText; }
  // Copies the lines and always notifies.
  void SetText(const std::vector<std::string>& lines);
  // The lines, each ended by "\r\n", and the reverse: a text split at "\r\n",
  // "\n" or "\r" (a last line without an ending counts).
  std::string GetJoinedText() const;
  void SetJoinedText(const std::string& text);
  TFont& GetFont() { return FFont; }
  const TFont& GetFont() const { return FFont; }
  // Copies the font and always notifies; later changes of the font notify too.
  void SetFont(const TFont& value);
  bool GetAutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  bool GetAutoCaption() const { return FAutoCaption; }
  void SetAutoCaption(bool value);
  // Percent of the layout height the lines may take; 0 or less: no limit.
  std::int32_t GetMaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(std::int32_t value);
  // Use the canvas's font instead of Font.
  bool GetParentFont() const { return FParentFont; }
  void SetParentFont(bool value);
  // Extra space per line, percent of the line height.
  std::int32_t GetLineSpacing() const { return FLineSpacing; }
  void SetLineSpacing(std::int32_t value);
  // clNone: the text has no background.
  TColor GetBgColor() const { return FBgColor; }
  void SetBgColor(TColor value);

 private:
  void Changed();
  void SetJoinedTextSilently(const std::string& text);
  template <typename T>
  void Update(T& field, const T& value);
  // MulDiv(text height of "A", LineSpacing + 100, 100) with the canvas font.
  std::int32_t LineHeight(const TCanvas& canvas) const;

  TBarcodeComponent* FBarcodeComponent;
  TCaptionKind FKind;
  bool FVisible = true;
  std::vector<std::string> FText;
  TFont FFont;
  bool FAutoSize = true;
  TAlignment FAlignment = taLeftJustify;
  bool FAutoCaption = false;
  std::int32_t FMaxHeight = 25;
  bool FParentFont = false;
  std::int32_t FLineSpacing = 0;
  TColor FBgColor = clNone;
};

}  // namespace liveqr
