/*
 * Turns a component and a requested size into a picture file: PrepareExport fills in zero
 * dimensions, SymbolPainter wraps the drawing as a callback, and ExportPicture receives both.
 * TExportImport holds a component it does not own and stays registered for its free notification
 * while it keeps the pointer.
 */
#include "export/exporter.h"

namespace liveqr {

namespace {

// The callback captures the bare pointer, so it must not be called after component is gone.
TPicturePainter SymbolPainter(TBarcodeComponent* component) {
  return [component](TCanvas& canvas, const TRect& picture) {
    DrawBarcode(canvas, picture, component);
  };
}

}  // namespace

bool PrepareExport(TBarcodeComponent* component, const std::string&, std::int32_t& width,
                   std::int32_t& height) {
  if (component == nullptr) return false;
  if (width == 0) width = component->MinWidth();
  // Has to follow the width step: 0 x 0 with a MinWidth of 95 becomes 95 x 95.
  if (height == 0) height = width;
  return true;
}

void ExportBitmap(TBarcodeComponent* component, const std::string& fileName, std::int32_t width,
                  std::int32_t height) {
  if (!PrepareExport(component, fileName, width, height)) return;
  ExportPicture(TPictureType::bmp, fileName, width, height, SymbolPainter(component));
}

void ExportJPEG(TBarcodeComponent* component, const std::string& fileName, std::int32_t width,
                std::int32_t height) {
  if (!PrepareExport(component, fileName, width, height)) return;
  ExportPicture(TPictureType::jpeg, fileName, width, height, SymbolPainter(component));
}

void ExportMetafile(TBarcodeComponent* component, const std::string& fileName, std::int32_t width,
                    std::int32_t height) {
  if (!PrepareExport(component, fileName, width, height)) return;
  const TPictureType type =
      PictureTypeOfFile(fileName) == TPictureType::emf ? TPictureType::emf : TPictureType::wmf;
  ExportPicture(type, fileName, width, height, SymbolPainter(component));
}

TExportImport::~TExportImport() {
  // Unregisters, so that the component does not later notify a destroyed exporter.
  SetBarcode(nullptr);
}

void TExportImport::SetBarcode(TBarcodeComponent* value) {
  if (value == FBarcode) return;
  // Without this the previous component would keep a registration for an exporter that no longer
  // refers to it.
  if (FBarcode != nullptr) FBarcode->RemoveFreeNotification(this);
  FBarcode = value;
  if (FBarcode != nullptr) FBarcode->FreeNotification(this);
}

void TExportImport::Notification(TBarcodeComponent* destroyed) {
  // Only the pointer is cleared; the component is already being destroyed, so there is no
  // registration to withdraw.
  if (destroyed == FBarcode) FBarcode = nullptr;
}

}  // namespace liveqr
