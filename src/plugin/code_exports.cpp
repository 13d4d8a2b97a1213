/*
 * Draws a barcode component into a picture of a requested size and saves it as BMP, JPEG or
 * metafile. Each Export function fills in missing sizes through PrepareExport, wraps the component
 * in a painter and passes both to a Write function, which checks the size, paints and saves. The
 * Write functions know nothing of barcodes, so any painter can use them. TExportImport holds a
 * reference to a component it does not own and drops it when the component reports its
 * destruction.
 */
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

// The length test keeps the iterator arithmetic inside the name. Only the name's characters are
// lowered, so the literal must stay in lower case; the cast is needed because tolower is undefined
// for negative char values, as in UTF-8 names.
bool HasEmfExtension(const std::string& fileName) {
  const std::string extension = ".emf";
  if (fileName.size() < extension.size()) return false;
  return std::equal(
      extension.begin(), extension.end(), fileName.end() - extension.size(),
      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// The painter holds the bare pointer, so it must not outlive the component; the exports use it up
// before they return.
TPicturePainter SymbolPainter(TBarcodeComponent* component) {
  return [component](TCanvas& canvas, const TRect& picture) {
    DrawBarcode(canvas, picture, component);
  };
}

}  // namespace

// The product is taken in 64 bits because two sides that fit in 32 bits can overflow together:
// 50000 x 50000 is 2.5 billion. Zero and negative sides raise as well, before a bitmap or metafile
// is made.
void CheckImageSize(std::int32_t width, std::int32_t height) {
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide ||
      std::int64_t{width} * height > kMaxImagePixels) {
    throw Exception(Format("Invalid image size %d x %d", {width, height}));
  }
}

void WriteBitmapPicture(const std::string& fileName, std::int32_t width, std::int32_t height,
                        bool jpeg, const TPicturePainter& painter) {
  CheckImageSize(width, height);
  TBitmap bitmap(width, height);
  // A JPEG's painter gets a rectangle one pixel short on the right and at the bottom: for 100 x
  // 100 it is {0, 0, 99, 99}, while the file stays 100 x 100.
  const std::int32_t inset = jpeg ? 1 : 0;
  painter(bitmap.GetCanvas(), TRect{0, 0, width - inset, height - inset});
  if (jpeg) {
    SaveBitmapToJPEG(bitmap, fileName);
  } else {
    SaveBitmapToBMP(bitmap, fileName);
  }
}

void WriteMetafilePicture(const std::string& fileName, std::int32_t width, std::int32_t height,
                          bool enhanced, const TPicturePainter& painter) {
  CheckImageSize(width, height);
  TMetafile metafile;
  metafile.SetEnhanced(enhanced);
  metafile.SetHeight(height);
  metafile.SetWidth(width);
  {
    TMetafileCanvas canvas(metafile);  // its end closes the recording
    painter(canvas, TRect{0, 0, width, height});
  }
  metafile.SaveToFile(fileName);
}

// Width is settled first because a zero height copies it. With a minimum width of 29, 0 x 0
// becomes 29 x 29, 200 x 0 becomes 200 x 200 and 0 x 50 becomes 29 x 50. Negative sizes pass
// through and are refused by CheckImageSize.
bool PrepareExport(TBarcodeComponent* component, const std::string&, std::int32_t& width,
                   std::int32_t& height) {
  if (component == nullptr) return false;
  if (width == 0) width = component->MinWidth();
  if (height == 0) height = width;
  return true;
}

void ExportBitmap(TBarcodeComponent* component, const std::string& fileName, std::int32_t width,
                  std::int32_t height) {
  if (!PrepareExport(component, fileName, width, height)) return;
  WriteBitmapPicture(fileName, width, height, false, SymbolPainter(component));
}

void ExportJPEG(TBarcodeComponent* component, const std::string& fileName, std::int32_t width,
                std::int32_t height) {
  if (!PrepareExport(component, fileName, width, height)) return;
  WriteBitmapPicture(fileName, width, height, true, SymbolPainter(component));
}

void ExportMetafile(TBarcodeComponent* component, const std::string& fileName, std::int32_t width,
                    std::int32_t height) {
  if (!PrepareExport(component, fileName, width, height)) return;
  // Any name that does not end in .emf, one without an extension included, gets the non-enhanced
  // format.
  WriteMetafilePicture(fileName, width, height, HasEmfExtension(fileName),
                       SymbolPainter(component));
}

// Takes this object off the component's notification list, which would otherwise keep a pointer to
// a destroyed object.
TExportImport::~TExportImport() {
  SetBarcode(nullptr);
}

void TExportImport::SetBarcode(TBarcodeComponent* value) {
  // Setting the same component again must not register a second time.
  if (value == FBarcode) return;
  if (FBarcode != nullptr) FBarcode->RemoveFreeNotification(this);
  FBarcode = value;
  if (FBarcode != nullptr) FBarcode->FreeNotification(this);
}

// The component is already going away, so the pointer is just cleared, with no call back into it.
// Notices about other components are ignored.
void TExportImport::Notification(TBarcodeComponent* destroyed) {
  if (destroyed == FBarcode) FBarcode = nullptr;
}

}  // namespace liveqr
