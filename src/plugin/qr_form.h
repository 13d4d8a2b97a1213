// The QR control: a borderless form embedded in a host Rectangle's window. It
// holds the visible barcode control (filling the form), a second barcode
// component that the file export paints, and the exporter. TDM carries the
// action bodies; TQRCodeH, the class the plug-in makes, adds the registry's
// names and follows its rectangle's size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "barcode/barcode_control.h"
#include "barcode/component.h"
#include "export/exporter.h"
#include "platform/ui/forms.h"

namespace liveqr {

class TDM : public TForm {
 public:
  // Builds the form with its parts at their design settings.
  TDM(TComponent* owner, const std::string& objectName);
  std::string ClassName() const override { return "TDM"; }

  // The form's parts. The visible control belongs to the form's owner chain;
  // the export component and the exporter to the form itself.
  TBarcode* const barcode;
  const std::unique_ptr<TBarcodeComponent> compo;
  const std::unique_ptr<TExportImport> Exporter;  // paints compo
  const std::string FObjectName;                  // builds the status variable's name

  // LiveQRValue: shows text ("0" for the empty text) and reports "000 Ok" or
  // the error in the status variable.
  void setvalue(const std::string& text);
  // LiveQRBGColor: nine digits as three groups red, green, blue of 0 to 255
  // (white for any other length); reports like setvalue.
  void setbgcolor(const std::string& digits);

  // LiveQRCopyToClipboard and LiveQRCopyToClipboardEMF: the visible symbol,
  // at the control's size, as the clipboard's only content (a bitmap, an
  // enhanced metafile); reports like setvalue ("Cannot open clipboard" while
  // another program holds it open, the encoder's message for a text the
  // symbol cannot hold; the clipboard then keeps what it had).
  void CopyClip();
  void CopyClipEMF();

  // LiveQRSaveBMP, LiveQRSaveJPG, LiveQRSaveEMF, LiveQRSaveWMF: the symbol
  // with the control's text and background, width x height pixels ("128" for
  // an empty text; integer text, width read first), written by the action's
  // own writer whatever the name's extension, except that the two metafile
  // actions write an enhanced metafile exactly for a name ending in ".emf".
  // Report like setvalue. An empty file name does nothing at all, not even a
  // report. A text the symbol cannot hold writes no file (one of that name
  // stays as it was) and reports the encoder's message.
  void SaveBMP(const std::string& fileName, const std::string& width, const std::string& height);
  void SaveJPG(const std::string& fileName, const std::string& width, const std::string& height);
  void SaveEMF(const std::string& fileName, const std::string& width, const std::string& height);
  void SaveWMF(const std::string& fileName, const std::string& width, const std::string& height);

  // The status variable of this control: "[" + FObjectName + ".LiveQRLastError]".
  std::string StatusVariable() const;

 private:
  // Runs an action body and writes "000 Ok", or the message of what it
  // raised, to the status variable.
  template <typename Body>
  void Report(Body&& body);
  void Save(void (TExportImport::*writer)(), const std::string& fileName, const std::string& width,
            const std::string& height);
};

// Colour digits as setbgcolor reads them: three groups of integer text,
// clamped to 0 to 255. Raises EConvertError for a group that is no integer.
TColor ColourFromDigits(const std::string& digits);

class TQRCodeH : public TDM {
 public:
  TQRCodeH(const std::string& rectangle, const std::string& changeVariable);
  std::string ClassName() const override { return "TQRCodeH"; }

  const std::string FRectangleName;   // the registry's key
  const std::string FChangeVariable;  // may be empty

  // Moves and sizes the window to the parent window's client area, on top of
  // its siblings, and shows it. A client area larger than the largest
  // picture the plug-in writes (32767 pixels a side, 64 million in all) is
  // refused, as its window surface would be, with Exception "An object named
  // <rectangle> is too large for a live symbol (W x H pixels)."; the window
  // keeps its size.
  void FitToParentWindow();

 protected:
  // 0x04FA with LParam 4 fits the control to its rectangle again; a refused
  // fit reports in the status variable.
  void WndProc(TMessage& message) override;
};

}  // namespace liveqr
