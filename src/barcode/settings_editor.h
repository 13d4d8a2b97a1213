// The settings editor of the barcode control: a modal dialog that lists the
// settings a user changes as (name, value) rows and edits them on a copy of
// the component. Confirming lets the barcode's own component copy the edited
// settings, which notifies once and so repaints once; cancelling changes
// nothing.
//
// The rows and the texts their values take:
//   BarCode                          any text
//   Params.QRCode.EccLevel           QrEccLevelL .. QrEccLevelH, or L, M, Q, H
//   Params.QRCode.Version, .Mask     integer text
//   Params.QRCode.MicroQR            True or False
//   Params.QRCode.Mode               QrAutomatic .. QrKanji, or Automatic .. Kanji
//   BackgroundColor, LinesColor      clBlack, clWhite, clRed, clNone or integer text ($00BBGGRR)
//   Angle                            integer text (degrees)
//   CaptionUpper.Text, ...Bottom, ...Human   any text ("\n" parts become lines)
//   QuietZone.Visible                True or False
//   QuietZone.Left, .Top, .Right, .Bottom    integer text
//   ErrorInfo.Mode                   emStandardRaise .. emHideOnError, or without "em"
// Names and the enumeration words are compared without regard to the case of
// the letters a to z.
#pragma once

#include <string>
#include <vector>

#include "barcode/component.h"
#include "barcode/ibarcode.h"
#include "platform/ui/forms.h"

namespace liveqr {

class TBarcodeSettingsEditor : public TForm {
 public:
  // Edits a copy of source's settings.
  TBarcodeSettingsEditor(TComponent* owner, const TBarcodeComponent& source);
  ~TBarcodeSettingsEditor() override;
  std::string ClassName() const override { return "TBarcodeSettingsEditor"; }

  // The copy being edited.
  TBarcodeComponent& Settings() { return *FSettings; }

  struct TRow {
    std::string Name;
    std::string Value;
  };
  std::vector<TRow> Rows() const;
  // Sets one row from its text. Raises Exception naming the row and the texts
  // it takes when the name or the value is refused; nothing changes then.
  void SetValue(const std::string& name, const std::string& value);

  // Shows the rows for editing, owned by owner's top-level window (0: the
  // active window), until the user closes them; true when the user confirmed.
  // On the stand-in screen the form paints them (barcode/stand_in), on Windows
  // they are the system's edit fields (barcode/win32).
  bool Confirm(HWND owner);

 protected:
  void Paint() override;
  // "set NAME VALUE" edits a row; "ok" and "cancel" press the buttons.
  bool UserInput(const std::vector<std::string>& words, std::string* reason) override;

 private:
  std::unique_ptr<TBarcodeComponent> FSettings;
};

// Shows the editor for barcode's component, owned by owner's top-level
// window (0: the active window); true when the user confirmed. When the
// component goes while the editor is open (the host destroyed its control),
// the editor closes, nothing is written, and *gone (when given) says so.
bool EditBarcodeSettings(IBarcode& barcode, HWND owner = 0, bool* gone = nullptr);

}  // namespace liveqr
