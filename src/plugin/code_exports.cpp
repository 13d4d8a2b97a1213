#include "plugin/code_exports.h"

#include <algorithm>
#include <cctype>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/image_files.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/metafile_canvas.h"
#include "platform/text_format.h"

namespace liveqr {

namespace {

// Prepares the size and checks it; false for a null component.
bool PrepareImage(TBarcodeComponent* component, const std::string& fileName, std::int32_t& width,
                  std::int32_t& height) {
  if (!PrepareExport(component, fileName, width, height)) return false;
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide ||
      std::int64_t{width} * height > kMaxImagePixels) {
    throw Exception(Format("Invalid image size %d x %d", {width, height}));
  }
  return true;
}

bool HasEmfExtension(const std::string& fileName) {
  const std::string extension = ".emf";
  if (fileName.size() < extension.size()) return false;
  return std::equal(
      extension.begin(), extension.end(), fileName.end() - extension.size(),
      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

bool PrepareExport(TBarcodeComponent* component, const std::string&, std::int32_t& width,
                   std::int32_t& height) {
  if (component == nullptr) return false;
  if (width == 0) width = component->MinWidth();
  if (height == 0) height = width;
  return true;
}

void ExportBitmap(TBarcodeComponent* component, const std::string& fileName, std::int32_t width,
                  std::int32_t height) {
  if (!PrepareImage(component, fileName, width, height)) return;
  TBitmap bitmap(width, height);
  DrawBarcode(bitmap.GetCanvas(), TRect{0, 0, bitmap.GetWidth(), bitmap.GetHeight()}, component);
  SaveBitmapToBMP(bitmap, fileName);
}

void ExportJPEG(TBarcodeComponent* component, const std::string& fileName, std::int32_t width,
                std::int32_t height) {
  if (!PrepareImage(component, fileName, width, height)) return;
  TBitmap bitmap(width, height);
  DrawBarcode(bitmap.GetCanvas(), TRect{0, 0, width - 1, height - 1}, component);
  SaveBitmapToJPEG(bitmap, fileName);
}

void ExportMetafile(TBarcodeComponent* component, const std::string& fileName, std::int32_t width,
                    std::int32_t height) {
  if (!PrepareImage(component, fileName, width, height)) return;
  TMetafile metafile;
  metafile.SetEnhanced(HasEmfExtension(fileName));
  metafile.SetHeight(height);
  metafile.SetWidth(width);
  {
    TMetafileCanvas canvas(metafile);  // its end closes the recording
    DrawBarcode(canvas, TRect{0, 0, width, height}, component);
  }
  metafile.SaveToFile(fileName);
}

TExportImport::~TExportImport() {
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
