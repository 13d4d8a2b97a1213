/*
 * Carries out the actions on one embedded symbol. Each action body runs inside a common wrapper
 * that turns its outcome into the rectangle's status variable, so a body simply throws on failure.
 * Saving copies the visible control's text and background to a separate component, which the
 * exporter paints at the requested size, so the control on screen keeps its own. The window
 * follows its rectangle when the host's fit message arrives.
 */
#include "plugin/qr_form.h"

#include <algorithm>
#include <exception>
#include <string>

#include "barcode/qr_control_design.h"
#include "export/picture_formats.h"
#include "platform/base/exceptions.h"
#include "platform/base/integer_text.h"
#include "plugin/host_calls.h"
#include "plugin/host_interface.h"

namespace liveqr {
namespace {

constexpr char kOk[] = "000 Ok";

// The design settings both barcode components start from, then the
// control's own: the text "0" (the export component stays empty), Arial of
// height -21, filling the form.
void ApplyDesign(TBarcode& barcode, TBarcodeComponent& compo) {
  ApplyQRControlDesign(*barcode.GetBarcodeComponent());
  barcode.SetBarCode("0");
  barcode.GetFont().SetName("Arial");
  barcode.GetFont().SetHeight(-21);
  barcode.SetAlign(alClient);
  ApplyQRControlDesign(compo);
  compo.SetBarCode("");
}

}  // namespace

TDM::TDM(TComponent* owner, const std::string& objectName)
    : TForm(owner),
      barcode(new TBarcode(this)),
      compo(std::make_unique<TBarcodeComponent>()),
      Exporter(std::make_unique<TExportImport>()),
      FObjectName(objectName) {
  SetName("DM");
  barcode->SetName("barcode");
  barcode->SetParent(this);
  ApplyDesign(*barcode, *compo);
  // compo is declared before Exporter and so destroyed after it; the bare pointer handed over here
  // stays valid for the exporter's whole life.
  Exporter->SetBarcode(compo.get());
  Exporter->SetFileTypes({ftBMP, ftEMF, ftJPEG, ftPNG});
  Exporter->SetWidth(0);
  Exporter->SetHeight(0);
}

std::string TDM::StatusVariable() const {
  return StatusVariableName(FObjectName);
}

template <typename Body>
void TDM::Report(Body&& body) {
  // The status is written only after the body returns, so "000 Ok" replaces an earlier error and a
  // throwing body does not report success.
  try {
    body();
    SetHostVariable(StatusVariable(), kOk);
  } catch (const std::exception& e) {
    SetHostVariable(StatusVariable(), e.what());
  }
}

void TDM::setvalue(const std::string& text) {
  Report([&] { barcode->SetBarCode(text.empty() ? "0" : text); });
}

TColor ColourFromDigits(const std::string& digits) {
  // For example, "300000128" splits into 300, 0 and 128 and clamps to red 255, green 0, blue 128;
  // eight digits give white.
  const std::string text = digits.size() == 9 ? digits : "255255255";
  std::int32_t channel[3];
  for (int i = 0; i < 3; ++i) {
    channel[i] = std::clamp(StrToInt(text.substr(static_cast<std::size_t>(i) * 3, 3)), 0, 255);
  }
  return RGB(static_cast<std::uint8_t>(channel[0]), static_cast<std::uint8_t>(channel[1]),
             static_cast<std::uint8_t>(channel[2]));
}

void TDM::setbgcolor(const std::string& digits) {
  Report([&] {
    // The digits are converted before the setter runs, so a group that is no integer leaves the
    // old colour in place.
    barcode->SetBackgroundColor(ColourFromDigits(digits));
    barcode->Repaint();
  });
}

void TDM::CopyClip() {
  Report([&] { barcode->CopyToClipboardBitmap(); });
}

void TDM::CopyClipEMF() {
  Report([&] { barcode->CopyToClipboardMetafile(); });
}

void TDM::Save(void (TExportImport::*writer)(), const std::string& fileName,
               const std::string& width, const std::string& height) {
  if (fileName.empty()) return;
  Report([&] {
    // Both sizes are parsed before anything is changed, so a bad number leaves the component and
    // the exporter as they were.
    const std::int32_t w = StrToInt(width.empty() ? "128" : width);
    const std::int32_t h = StrToInt(height.empty() ? "128" : height);
    compo->SetBackgroundColor(barcode->GetBackgroundColor());
    compo->SetBarCode(barcode->GetBarCode());
    Exporter->SetFileName(fileName);
    Exporter->SetWidth(w);
    Exporter->SetHeight(h);
    (Exporter.get()->*writer)();
  });
}

void TDM::SaveBMP(const std::string& fileName, const std::string& width,
                  const std::string& height) {
  Save(&TExportImport::SaveToBMP, fileName, width, height);
}

void TDM::SaveJPG(const std::string& fileName, const std::string& width,
                  const std::string& height) {
  Save(&TExportImport::SaveToJPEG, fileName, width, height);
}

void TDM::SaveEMF(const std::string& fileName, const std::string& width,
                  const std::string& height) {
  Save(&TExportImport::SaveToEMF, fileName, width, height);
}

void TDM::SaveWMF(const std::string& fileName, const std::string& width,
                  const std::string& height) {
  Save(&TExportImport::SaveToWMF, fileName, width, height);
}

TQRCodeH::TQRCodeH(const std::string& rectangle, const std::string& changeVariable)
    : TDM(nullptr, rectangle), FRectangleName(rectangle), FChangeVariable(changeVariable) {
  SetName("QRCodeH");
}

void TQRCodeH::FitToParentWindow() {
  TRect client;
  if (!liveqr::GetClientRect(GetParentWindow(), &client)) return;
  // A client rectangle starts at 0, 0, so its right and bottom edges are its width and height.
  const std::int32_t width = client.Right, height = client.Bottom;
  // A 10000 x 7000 area passes both side limits but is refused for its 70 million pixels.
  if (width > kMaxImageSide || height > kMaxImageSide ||
      static_cast<std::int64_t>(width) * height > kMaxImagePixels) {
    throw Exception("An object named " + FRectangleName + " is too large for a live symbol (" +
                    std::to_string(width) + " x " + std::to_string(height) + " pixels).");
  }
  SetBounds(0, 0, width, height);
  SetWindowPos(GetHandle(), HWND_TOP, 0, 0, width, height, SWP_SHOWWINDOW);
}

void TQRCodeH::WndProc(TMessage& message) {
  if (message.Msg == kMessageFitToRectangle) {
    if (message.LParam == kFitToRectangleParam) {
      try {
        FitToParentWindow();
      } catch (const std::exception& e) {
        // Caught here so that it does not unwind into the window's message dispatch. A successful
        // fit writes nothing, so the last action's status stays.
        SetHostVariable(StatusVariable(), e.what());
      }
    }
    // The message ends here for other LParam values too, without reaching the base class.
    return;
  }
  TDM::WndProc(message);
}

}  // namespace liveqr
