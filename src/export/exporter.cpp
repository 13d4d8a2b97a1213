/*
 * Saves a barcode component to a picture file, through free functions or through TExportImport,
 * which keeps the component, name and size between saves. Both ways meet in Export, which settles
 * the size and hands ExportPicture a callback that paints the component. They part where a symbol
 * cannot be encoded: the free functions save the painted error display, the class lets the error
 * out.
 */
#include "export/exporter.h"

namespace liveqr {

namespace {

// A file of a symbol that cannot be encoded shows what the component's error
// display paints, or is refused: no file, and the encoder's error raised.
enum class TFailedSymbol : std::uint8_t { Painted, Refused };

void Export(TPictureType type, TBarcodeComponent* component, const std::string& fileName,
            std::int32_t width, std::int32_t height, TFailedSymbol failed) {
  // Fills in the local copies of the size, so a width of 0 kept in TExportImport is worked out
  // afresh at the next save.
  if (!PrepareExport(component, fileName, width, height)) return;
  ExportPicture(type, fileName, width, height,
                [component, failed](TCanvas& canvas, const TRect& picture) {
                  DrawBarcode(canvas, picture, component);
                  // Raised inside the callback, so it ends ExportPicture as a failed paint, before
                  // a file is written.
                  if (failed == TFailedSymbol::Refused) component->RaisePaintError();
                });
}

// An enhanced metafile exactly for a name ending in ".emf".
TPictureType MetafileType(const std::string& fileName) {
  // A name without a known extension gives an empty optional, which equals no type and so falls to
  // wmf.
  return PictureTypeOfFile(fileName) == TPictureType::emf ? TPictureType::emf : TPictureType::wmf;
}

}  // namespace

bool PrepareExport(TBarcodeComponent* component, const std::string&, std::int32_t& width,
                   std::int32_t& height) {
  if (component == nullptr) return false;
  if (width == 0) width = component->MinWidth();
  // Needs the width settled first: 0 x 0 with a MinWidth of 120 becomes 120 x 120.
  if (height == 0) height = width;
  return true;
}

void ExportBitmap(TBarcodeComponent* component, const std::string& fileName, std::int32_t width,
                  std::int32_t height) {
  Export(TPictureType::bmp, component, fileName, width, height, TFailedSymbol::Painted);
}

void ExportJPEG(TBarcodeComponent* component, const std::string& fileName, std::int32_t width,
                std::int32_t height) {
  Export(TPictureType::jpeg, component, fileName, width, height, TFailedSymbol::Painted);
}

void ExportMetafile(TBarcodeComponent* component, const std::string& fileName, std::int32_t width,
                    std::int32_t height) {
  Export(MetafileType(fileName), component, fileName, width, height, TFailedSymbol::Painted);
}

void TExportImport::SaveToBMP() {
  Export(TPictureType::bmp, FBarcode, FFileName, FWidth, FHeight, TFailedSymbol::Refused);
}

void TExportImport::SaveToJPEG() {
  Export(TPictureType::jpeg, FBarcode, FFileName, FWidth, FHeight, TFailedSymbol::Refused);
}

void TExportImport::SaveToWMF() {
  Export(MetafileType(FFileName), FBarcode, FFileName, FWidth, FHeight, TFailedSymbol::Refused);
}

void TExportImport::SaveToEMF() {
  SaveToWMF();  // the name decides the kind
}

TExportImport::~TExportImport() {
  // Withdraws the registration, so a component that outlives this object does not notify a
  // destroyed one.
  SetBarcode(nullptr);
}

void TExportImport::SetBarcode(TBarcodeComponent* value) {
  if (value == FBarcode) return;
  if (FBarcode != nullptr) FBarcode->RemoveFreeNotification(this);
  FBarcode = value;
  if (FBarcode != nullptr) FBarcode->FreeNotification(this);
}

void TExportImport::Notification(TBarcodeComponent* destroyed) {
  if (destroyed == FBarcode) FBarcode = nullptr;
}

}  // namespace liveqr
