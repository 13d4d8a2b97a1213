// The exporter: paints a barcode component into a bitmap or a metafile of a
// requested size and writes it as a BMP, JPEG, enhanced-metafile or
// placeable Windows-metafile file, through ExportPicture. Painting goes
// through DrawBarcode, so a file shows exactly what the component shows, its
// error display included.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "barcode/component.h"
#include "export/picture_formats.h"

namespace liveqr {

// The file kinds of the exporter's filter, bit n for kind n.
enum TFileType : std::uint8_t {
  ftUnknown,
  ftBMP,
  ftWMF,
  ftEMF,
  ftJPEG,
  ftGIF,
  ftPNG,
  ftINI,
  ftDFM,
  ftXML,
  ftJSon,
};

class TFileTypes {
 public:
  constexpr TFileTypes() = default;
  constexpr TFileTypes(std::initializer_list<TFileType> types) {
    for (TFileType type : types) FBits = static_cast<std::uint16_t>(FBits | Bit(type));
  }
  constexpr std::uint16_t Bits() const { return FBits; }
  constexpr bool Contains(TFileType type) const { return (FBits & Bit(type)) != 0; }
  friend constexpr bool operator==(TFileTypes a, TFileTypes b) { return a.FBits == b.FBits; }
  friend constexpr bool operator!=(TFileTypes a, TFileTypes b) { return a.FBits != b.FBits; }

 private:
  static constexpr std::uint16_t Bit(TFileType type) {
    return static_cast<std::uint16_t>(1u << type);
  }
  std::uint16_t FBits = 0;
};

// Width 0 becomes the component's MinWidth (0 for QR Code), height 0 the
// width. False, with nothing changed, for a null component.
bool PrepareExport(TBarcodeComponent* component, const std::string& fileName, std::int32_t& width,
                   std::int32_t& height);

// Each prepares the size, refuses one outside [1, 32767] each way or above
// 64 million pixels with "Invalid image size W x H", paints the component and
// creates or replaces the file. No file is touched when the size, the paint
// or the encoding fails, the file cannot be created or a write fails part way
// (a full disk).
//
// A bitmap of the screen's colour depth, painted edge to edge.
void ExportBitmap(TBarcodeComponent* component, const std::string& fileName, std::int32_t width,
                  std::int32_t height);
// Painted into (0, 0, width - 1, height - 1): the last column and the last row
// stay white, as every new bitmap starts.
void ExportJPEG(TBarcodeComponent* component, const std::string& fileName, std::int32_t width,
                std::int32_t height);
// An enhanced metafile when the name ends in ".emf" (any letter case), else a
// placeable Windows metafile; recorded with the screen as reference device.
void ExportMetafile(TBarcodeComponent* component, const std::string& fileName, std::int32_t width,
                    std::int32_t height);

class TExportImport final : private IFreeNotification {
 public:
  TExportImport() = default;
  ~TExportImport();
  TExportImport(const TExportImport&) = delete;
  TExportImport& operator=(const TExportImport&) = delete;

  // Write Barcode to FileName at Width x Height as ExportBitmap, ExportJPEG
  // and ExportMetafile do, except that a symbol that cannot be encoded
  // writes no file, whatever the error display would paint, and raises the
  // encoder's BarcodeException.
  void SaveToBMP();
  void SaveToJPEG();
  void SaveToWMF();
  void SaveToEMF();

  // A folder name; no export reads it.
  const std::string& GetInitialDir() const { return FInitialDir; }
  void SetInitialDir(const std::string& value) { FInitialDir = value; }
  // The component to paint, not owned; null again when it is destroyed.
  TBarcodeComponent* GetBarcode() const { return FBarcode; }
  void SetBarcode(TBarcodeComponent* value);
  const std::string& GetFileName() const { return FFileName; }
  void SetFileName(const std::string& value) { FFileName = value; }
  // Pixels; width 0 stands for the component's natural width, height 0 for
  // the width.
  std::int32_t GetWidth() const { return FWidth; }
  void SetWidth(std::int32_t value) { FWidth = value; }
  std::int32_t GetHeight() const { return FHeight; }
  void SetHeight(std::int32_t value) { FHeight = value; }
  // SaveFilter and FileTypes name one field; no export reads it.
  TFileTypes GetFileTypes() const { return FFileTypes; }
  void SetFileTypes(TFileTypes value) { FFileTypes = value; }
  TFileTypes GetSaveFilter() const { return FFileTypes; }
  void SetSaveFilter(TFileTypes value) { FFileTypes = value; }
  // A section name; no export reads it.
  const std::string& GetIniSection() const { return FIniSection; }
  void SetIniSection(const std::string& value) { FIniSection = value; }

 private:
  void Notification(TBarcodeComponent* destroyed) override;

  std::string FInitialDir;
  TBarcodeComponent* FBarcode = nullptr;
  std::string FFileName;
  std::int32_t FWidth = 0;
  std::int32_t FHeight = 0;
  TFileTypes FFileTypes;
  std::string FIniSection;
};

}  // namespace liveqr
