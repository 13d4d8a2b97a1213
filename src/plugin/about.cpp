/*
 * Draws the banner in memory and lays out the fixed-size About dialog around it. ShowAbout creates
 * the form, whose constructor calls AboutBanner for the picture and places the labels, the bottom
 * strip and the button at pixel positions. The form then runs modally until a WM_CLOSE, which the
 * OK button sends too, ends it.
 */
#include "plugin/about.h"

#include <memory>

#include "barcode/component.h"
#include "barcode/qr_control_design.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace liveqr {
namespace {

constexpr char kWebAddress[] = "www.liveqr.example";
// Equal to the client width set in the form's constructor, so the banner spans the dialog from
// edge to edge.
constexpr std::int32_t kBannerWidth = 298;
constexpr std::int32_t kBannerHeight = 75;
constexpr TColor kBannerDark = RGB(0x10, 0x2A, 0x5C);
constexpr TColor kBannerLight = RGB(0x2F, 0x6F, 0xC0);

// The bounds carry a width and a height in Right and Bottom, not edges: {8, 81, 277, 24} is a
// label 277 wide and 24 high at (8, 81).
TLabel* MakeLabel(TAboutFrm& form, const char* name, TRect bounds, const std::string& caption) {
  TLabel* label = new TLabel(&form);
  label->SetName(name);
  label->SetParent(&form.ClientArea());
  label->SetAutoSize(false);
  label->SetBounds(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
  label->SetCaption(caption);
  label->SetTransparent(true);
  return label;
}

}  // namespace

TPicture AboutBanner() {
  TBitmap bitmap(kBannerWidth, kBannerHeight);
  TCanvas& canvas = bitmap.GetCanvas();
  // A band that darkens from the top, then the symbol on a white tile.
  for (std::int32_t y = 0; y < kBannerHeight; ++y) {
    // Blends one colour channel by row, multiplying before the integer division to keep the steps
    // fine. Red runs from 47 at y = 0 through 47 - 1147 / 74 = 32 at y = 37 to 16 at y = 74.
    const auto mix = [y](std::uint8_t top, std::uint8_t bottom) {
      return static_cast<std::uint8_t>(top + (bottom - top) * y / (kBannerHeight - 1));
    };
    canvas.GetBrush().SetColor(RGB(mix(GetRValue(kBannerLight), GetRValue(kBannerDark)),
                                   mix(GetGValue(kBannerLight), GetGValue(kBannerDark)),
                                   mix(GetBValue(kBannerLight), GetBValue(kBannerDark))));
    canvas.FillRect(TRect{0, y, kBannerWidth, y + 1});
  }
  canvas.GetBrush().SetColor(clWhite);
  // These are edges: a tile of 59 x 59 that leaves 4 white pixels on each side of the 51 x 51
  // symbol.
  canvas.FillRect(TRect{10, 8, 69, 67});
  TBarcodeComponent symbol;
  ApplyQRControlDesign(symbol);
  symbol.SetBarCode(std::string("https://") + kWebAddress);
  symbol.PaintBarcode(canvas, TRect{14, 12, 65, 63});

  // Without a transparent background the text would be drawn on filled boxes that cover the
  // gradient.
  canvas.SetBkMode(TRANSPARENT);
  canvas.SetTextAlign(TA_LEFT | TA_TOP);
  TFont font;
  font.SetName("Arial");
  font.SetHeight(-30);
  font.SetStyle(TFontStyles{fsBold});
  font.SetColor(clWhite);
  canvas.SetFont(font);
  canvas.TextOut(84, 10, "LiveQR");
  font.SetHeight(-13);
  font.SetStyle(TFontStyles{});
  font.SetColor(RGB(0xDC, 0xE8, 0xF8));
  canvas.SetFont(font);
  canvas.TextOut(86, 48, "QR Code symbols, live on the page");

  TPicture picture;
  picture.Pixels = bitmap.GetPixels();
  return picture;
}

TAboutFrm::TAboutFrm(HWND ownerWindow) : TDialogForm(nullptr, ownerWindow) {
  SetName("AboutFrm");
  SetCaption("About");
  SetClientSize(298, 187);
  SetColor(clWhite);

  Image1 = new TImage(this);
  Image1->SetName("Image1");
  Image1->SetParent(&ClientArea());
  // The zero size is a placeholder; AutoSize takes the real one from the picture.
  Image1->SetBounds(0, -2, 0, 0);
  Image1->SetAutoSize(true);
  Image1->SetPicture(AboutBanner());

  Label1 = MakeLabel(*this, "Label1", TRect{8, 81, 277, 24}, "LiveQR Barcode PlugIn");
  Label1->GetFont().SetHeight(-19);
  Label1->GetFont().SetStyle(TFontStyles{fsBold});
  Label1->SetAlignment(taCenter);
  Label2 = MakeLabel(*this, "Label2", TRect{112, 113, 77, 13}, "Version 2011.01");
  Label7 = MakeLabel(*this, "Label7", TRect{10, 129, 275, 13}, "Zentra Host PlugIns");
  Label7->SetAlignment(taCenter);

  Shape1 = new TShape(this);
  Shape1->SetName("Shape1");
  Shape1->SetParent(&ClientArea());
  // 151 + 36 = 187, the client height, so the strip ends at the bottom edge. It is created before
  // the two labels and the button that lie over it.
  Shape1->SetBounds(0, 151, 298, 36);
  Shape1->SetAlign(alBottom);
  Shape1->GetBrush().SetColor(clSilver);
  Shape1->GetPen().SetStyle(psClear);

  Label4 = MakeLabel(*this, "Label4", TRect{60, 155, 118, 13}, "Vantorel Software");
  Label5 = MakeLabel(*this, "Label5", TRect{10, 168, 214, 13}, kWebAddress);
  for (TLabel* label : {Label4, Label5}) label->GetFont().SetStyle(TFontStyles{fsBold});

  Button1 = new TButton(this);
  Button1->SetName("Button1");
  Button1->SetParent(&ClientArea());
  Button1->SetBounds(236, 156, 56, 25);
  Button1->SetCaption("OK");
  Button1->SetOnClick([this](TWinControl*) { Button1Click(); });
}

void TAboutFrm::Button1Click() {
  // Sends the same message as a close box, so both ways out share one path.
  SendMessage(GetHandle(), WM_CLOSE, 0, 0);
}

void ShowAbout() {
  // The active window is read before the form exists, so the dialog cannot become its own owner.
  const auto about = std::make_unique<TAboutFrm>(GetActiveWindow());
  about->ShowModal();
}

}  // namespace liveqr
