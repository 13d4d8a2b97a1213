/*
 * Turns the last error held by an error information into an exception or a picture. ProcessError
 * chooses by mode: the raising modes leave by throwing, the painting modes call PaintError with
 * flag bits, and the rest leave the canvas untouched. PaintError changes the canvas's own pen,
 * brush and font and does not restore them, so later drawing has to set what it needs.
 */
#include "barcode/error_display.h"

#include "barcode/component.h"
#include "barcode/paint_helpers.h"
#include "platform/base/muldiv.h"
#include "platform/graphics/canvas.h"

namespace liveqr {

namespace {

std::int32_t ComponentAngle(const TBarcodeError& error) {
  const TBarcodeComponent* component = error.GetBarcodeComponent();
  return component != nullptr ? component->GetAngle() : 0;
}

}  // namespace

void ProcessError(const TBarcodeError& error, TCanvas& canvas, const TRect& rect) {
  switch (error.GetMode()) {
    case emStandardRaise:
      throw Exception(GetErrorText(error), error.GetHelpIndex());
    case emDrawErrorString:
      PaintError(error, canvas, rect, kErrorBackground | kErrorText, error.GetErrorMessage());
      break;
    case emPaintRedCross:
      PaintError(error, canvas, rect, kErrorBackground | kErrorCross, error.GetErrorMessage());
      break;
    case emPaintRedBrush:
      PaintError(error, canvas, rect, kErrorBackground | kErrorHatch, error.GetErrorMessage());
      break;
    case emExtendedRaise:
      // AbortPaint never returns, so control cannot fall into the silent modes below.
      AbortPaint();
    case emSilent:
    case emHideIfEmpty:
    case emHideOnError:
      break;
  }
}

// The layers go down in a fixed order, background, cross, hatch, text, so a later one lies over an
// earlier one when flags are combined.
void PaintError(const TBarcodeError& error, TCanvas& canvas, const TRect& rect, std::uint32_t flags,
                const std::string& message) {
  const std::int32_t width = RectWidth(rect);
  const std::int32_t height = RectHeight(rect);
  const TPoint centre = RectCenter(rect);
  TPen& pen = canvas.GetPen();
  TBrush& brush = canvas.GetBrush();
  TFont& font = canvas.GetFont();

  pen.SetColor(clRed);
  pen.SetWidth(1);
  // The symbol's background fill may have left the pen clear, which would
  // hide the outline and the cross.
  pen.SetStyle(psSolid);
  brush.SetColor(clMoneyGreen);
  brush.SetStyle(bsSolid);
  if ((flags & kErrorBackground) != 0) {
    canvas.Rectangle(rect);
    canvas.FillRect(rect);
  }
  if ((flags & kErrorCross) != 0) {
    canvas.MoveTo(rect.Left, rect.Top);
    canvas.LineTo(rect.Right, rect.Bottom);
    canvas.MoveTo(rect.Left, rect.Bottom);
    canvas.LineTo(rect.Right, rect.Top);
  }
  if ((flags & kErrorHatch) != 0) {
    brush.SetColor(clRed);
    brush.SetStyle(bsDiagCross);
    pen.SetColor(clRed);
    pen.SetStyle(psSolid);
    pen.SetWidth(1);
    canvas.Rectangle(rect);
    canvas.FillRect(rect);
  }
  // The cross and hatch modes of ProcessError end here: they pass a message but not kErrorText.
  if ((flags & kErrorText) == 0 || message.empty()) return;

  const std::int32_t angle = ComponentAngle(error);
  font.SetColor((flags & kErrorHatch) != 0 ? clYellow : clRed);
  brush.SetColor(clWhite);
  font.SetSize(height / 15);
  const std::int32_t lineHeight = MulDiv(canvas.TextHeight("M"), 11, 10);
  // Title, empty line and message form a block three lines high, centred by starting one and a
  // half lines above the centre. With a text height of 20 the line height is 22, so the title
  // starts 33 above the centre and the message 11 below it.
  std::int32_t y = centre.Y - MulDiv(lineHeight, 30, 20);
  canvas.SetBkMode(TRANSPARENT);
  brush.SetColor(clNone);

  const std::string title = "ERROR :";
  font.SetStyle({fsBold, fsUnderline});
  SetFontRotation(font, angle, 0);
  TextOutRotated(canvas, centre.X - canvas.TextWidth(title) / 2, y, title, angle, centre);

  font.SetStyle({});
  SetFontRotation(font, angle, 0);
  y += 2 * lineHeight;  // one empty line between the title and the message
  // Measured after the bold style is dropped, since the message is drawn plain.
  std::int32_t messageWidth = canvas.TextWidth(message);
  // Size 20 with a message 400 wide in a rectangle 300 wide becomes 15; y keeps the spacing of the
  // first size.
  if (messageWidth >= width) {
    // Shrunk once by the ratio of the widths. Resizing rebuilds the font
    // without its escapement, so the rotation is given again.
    font.SetSize(font.GetSize() * width / messageWidth);
    SetFontRotation(font, angle, 0);
    messageWidth = canvas.TextWidth(message);
  }
  TextOutRotated(canvas, centre.X - messageWidth / 2, y, message, angle, centre);
}

// Without a component both names stay empty and the text begins with "(  ) : ".
std::string GetErrorText(const TBarcodeError& error) {
  std::string name;
  std::string enumName;
  if (const TBarcodeComponent* component = error.GetBarcodeComponent()) {
    name = SymbologyDisplayName(component->GetBarcodeSymbology());
    enumName = SymbologyName(component->GetBarcodeSymbology());
  }
  return name + "( " + enumName + " ) : \r\n\r\n" + error.GetErrorMessage();
}

void AbortPaint() {
  throw EAbort();
}

}  // namespace liveqr
