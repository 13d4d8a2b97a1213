// A picture recorded as an enhanced metafile, the way the framework's
// metafile object holds one: the screen it refers to (the reference screen
// when it was made, screen.h), a size in pixels of that screen, the
// recording frame that size gives in hundredths of a millimetre, and, once a
// metafile canvas has finished, the enhanced metafile's bytes. It saves itself as an
// enhanced metafile or as a placeable Windows metafile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/screen.h"

namespace liveqr {

class TMetafile {
 public:
  // The reference device of the recording.
  const TScreenDevice& GetReference() const { return FReference; }
  // Pixels. The frame follows at the reference screen's resolution:
  // MulDiv(pixels, screen millimetres * 100, screen pixels).
  std::int32_t GetWidth() const { return FWidth; }
  void SetWidth(std::int32_t pixels);
  std::int32_t GetHeight() const { return FHeight; }
  void SetHeight(std::int32_t pixels);
  // The frame in hundredths of a millimetre.
  std::int32_t GetMMWidth() const { return FMMWidth; }
  std::int32_t GetMMHeight() const { return FMMHeight; }

  // Which file SaveToFile writes; enhanced by default.
  bool GetEnhanced() const { return FEnhanced; }
  void SetEnhanced(bool value) { FEnhanced = value; }

  // True until a metafile canvas has finished recording into it.
  bool Empty() const { return FBits.empty(); }
  // The enhanced metafile, header to EMR_EOF.
  const std::vector<std::uint8_t>& GetEnhancedBits() const { return FBits; }
  // The Windows-metafile bits for MM_ANISOTROPIC with the reference device (see
  // GetWinMetaFileBits).
  std::vector<std::uint8_t> GetWindowsBits() const;

  // Creates or replaces the file: the enhanced metafile's bytes unchanged, or
  // the placeable header for the frame followed by the Windows-metafile bits.
  // Raises Exception for an empty metafile, the file writer's EFCreateError or
  // EWriteError (path and system reason) when the file cannot be written.
  void SaveToFile(const std::string& path) const;

 private:
  friend class TMetafileCanvas;
  void SetEnhancedBits(std::vector<std::uint8_t> bits) { FBits = std::move(bits); }
  void CheckRecorded() const;

  TScreenDevice FReference = ReferenceScreen();
  std::int32_t FWidth = 0;
  std::int32_t FHeight = 0;
  std::int32_t FMMWidth = 0;
  std::int32_t FMMHeight = 0;
  bool FEnhanced = true;
  std::vector<std::uint8_t> FBits;
};

}  // namespace liveqr
