/*
 * Compares a picture read back with what was encoded and words the differences as one message. The
 * pixels come from the file's bytes or are painted from the module picture, and the symbol reader
 * then looks for a symbol in them. Text, level, version and ECI are compared first, then the
 * modules one by one at their centres. Where the text or ECI is known only from the encoder's
 * matrix, that matrix is drawn plainly and read by the same reader to get the expected value.
 */
#include "export/read_back/verify.h"

#include <cmath>
#include <cstdlib>

#include "export/read_back/symbol_reader.h"

namespace liveqr {
namespace {

// A text in a message: quoted, with bytes outside printable ASCII as \xHH,
// at most 40 characters.
std::string Shown(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string shown = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The limit counts the opening quote and all four characters of an escape, so forty plain
    // letters or ten escaped bytes fill it; the dots appear only if more text follows.
    if (shown.size() > 40) return shown + "...\"";
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      shown += static_cast<char>(c);
    } else {
      shown += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
    }
  }
  return shown + "\"";
}

std::string VersionName(bool microQR, std::int32_t version) {
  return std::string("version ") + (microQR ? "M" : "") + std::to_string(version);
}

// The version of a symbol side modules across.
std::int32_t VersionOfSide(bool microQR, std::int32_t side) {
  // The inverse of the side formulas: 25 modules give version 2, (25 - 17) / 4, and a Micro side
  // of 13 gives M2, (13 - 9) / 2. The division drops remainders, so a side of 26 also gives 2.
  return microQR ? (side - 9) / 2 : (side - 17) / 4;
}

// The ECI that the encoder's own modules read as, drawn plainly.
std::int32_t EciOfModules(const TModuleGrid& grid, bool microQR) {
  // Four pixels a module, whatever size the written picture has. If the reader finds nothing, the
  // result is the default -1, the same as no ECI.
  TModulePictureRequest request;
  request.ModulePixels = 4;
  return ReadSymbol(PixelsOfModulePicture(MakeModulePicture(grid, request)), microQR).Eci;
}

std::string EciName(std::int32_t eci) {
  return eci < 0 ? std::string("no ECI") : "ECI " + std::to_string(eci);
}

// The modules of the picture that differ from the encoder's, by the grey at
// each module's centre: nearer the dark colour's grey is dark.
std::string ModuleDifferences(const TReadBack& readBack) {
  const TModulePicture& picture = *readBack.Picture;
  const TModuleGrid& expected = *readBack.Expected;
  const TGreyPixels& pixels = readBack.Pixels;
  const std::int32_t m = picture.ModulePixels;
  // This must come before the sampling: the sample points are computed from the picture's
  // geometry, and At checks no bounds.
  if (pixels.Width != picture.Width || pixels.Height != picture.Height)
    return "the picture is " + std::to_string(pixels.Width) + " x " +
           std::to_string(pixels.Height) + " px, made " + std::to_string(picture.Width) + " x " +
           std::to_string(picture.Height);
  const int dark = GreyOf(picture.Dark), light = GreyOf(picture.Light);
  std::int64_t wrong = 0;
  std::string first;
  for (std::int32_t gy = 0; gy < expected.Height; ++gy) {
    for (std::int32_t gx = 0; gx < expected.Width; ++gx) {
      // The centre of a cell: with modules of 4 pixels and an offset of 16, column 2 is sampled at
      // 16 + 8 + 2 = 26.
      const int grey =
          pixels.At(picture.OffsetX + gx * m + m / 2, picture.OffsetY + gy * m + m / 2);
      // A tie counts as light. For black on white, grey 127 is dark and 128 is light.
      const bool readDark = std::abs(grey - dark) < std::abs(grey - light);
      if (readDark == expected.IsDark(gx, gy)) continue;
      // Hidden is indexed by grid cell, margin included, so it needs an entry for each cell of
      // Expected. It excuses only cells that differ.
      if (readBack.Hidden != nullptr &&
          (*readBack.Hidden)[static_cast<std::size_t>(gy) * expected.Width + gx] != 0)
        continue;
      if (wrong++ == 0) {
        // Messages count from the symbol's own corner: with a margin of 4, grid cell (16, 11) is
        // module (12, 7).
        const std::int32_t x = gx - readBack.Margin, y = gy - readBack.Margin;
        const bool inside = x >= 0 && y >= 0 && x < expected.Width - 2 * readBack.Margin &&
                            y < expected.Height - 2 * readBack.Margin;
        first = std::string(inside ? "module (" + std::to_string(x) + ", " + std::to_string(y) + ")"
                                   : "a margin module") +
                " is " + (readDark ? "dark" : "light") + " in the picture, " +
                (readDark ? "light" : "dark") + " in the symbol";
      }
    }
  }
  if (wrong == 0) return std::string();
  return first + (wrong > 1 ? " (and " + std::to_string(wrong - 1) + " more)" : "");
}

}  // namespace

TGreyPixels ReadBackPixels(TPictureType type, const std::string& fileBytes,
                           const TModulePicture& picture) {
  // Raster types ignore the module picture, and the other types ignore the file's bytes.
  if (HoldsPixels(type)) return PixelsOfRasterFile(type, fileBytes);
  return PixelsOfModulePicture(picture);
}

std::string VerifyReadBack(const TReadBack& readBack, const TEncodedSymbol& encoded) {
  const TSymbolReading reading = ReadSymbol(readBack.Pixels, encoded.MicroQR);
  std::string differences;
  const auto differ = [&](const std::string& what) {
    differences += (differences.empty() ? "" : "; ") + what;
  };
  const bool modules = readBack.Picture != nullptr && readBack.Expected != nullptr;
  // Without a symbol there is no text, level, version or ECI to compare, but the modules can still
  // show what went wrong.
  if (!reading.Found) {
    differ(std::string(SymbolReaderName()) + " finds no symbol (" + reading.Why + ")");
    if (modules) {
      const std::string wrong = ModuleDifferences(readBack);
      if (!wrong.empty()) differ(wrong);
    }
    return differences;
  }
  // The reader gives the text by its ECI or its guess at the character set,
  // and the bytes as they are: either is the text encoded.
  TEncodedSymbol known = encoded;
  // The plain reading replaces both forms of the text in a copy, so the caller's encoded symbol
  // stays as it was.
  if (encoded.TextOfModules && readBack.Expected != nullptr) {
    TModulePictureRequest request;
    request.ModulePixels = 4;
    const TSymbolReading plain = ReadSymbol(
        PixelsOfModulePicture(MakeModulePicture(*readBack.Expected, request)), encoded.MicroQR);
    known.Text = plain.Text;
    known.ConvertedText = plain.Bytes;
  }
  const std::string& made = known.ConvertedText.empty() ? known.Text : known.ConvertedText;
  if (reading.Text != known.Text && reading.Bytes != known.Text && reading.Text != made &&
      reading.Bytes != made)
    differ("the text reads " + Shown(reading.Text) + ", made " + Shown(known.Text));
  if (reading.Level != encoded.Level)
    differ(std::string("level ") + encoded.Level + " reads as level " + reading.Level);
  if (readBack.Picture != nullptr) {
    // The measured side need not be a whole number of modules: 100.6 pixels at 4 a module is
    // 25.15, rounded to 25 and so version 2.
    const std::int32_t side =
        static_cast<std::int32_t>(std::lround(reading.SidePixels / readBack.Picture->ModulePixels));
    const std::int32_t version = VersionOfSide(encoded.MicroQR, side);
    if (version != encoded.Version)
      differ(VersionName(encoded.MicroQR, encoded.Version) + " reads as " +
             VersionName(encoded.MicroQR, version));
  }
  std::int32_t eci = encoded.Eci;
  // Without the expected modules the marker kEciOfMatrix stays in eci, and the comparison below is
  // skipped.
  if (eci == kEciOfMatrix && readBack.Expected != nullptr)
    eci = EciOfModules(*readBack.Expected, encoded.MicroQR);
  if (eci == 3 && reading.Eci < 0) eci = -1;  // the default character set: no header
  if (eci != kEciOfMatrix && reading.Eci != eci)
    differ(EciName(eci) + " reads as " + EciName(reading.Eci));
  if (modules) {
    const std::string wrong = ModuleDifferences(readBack);
    if (!wrong.empty()) differ(wrong);
  }
  return differences;
}

}  // namespace liveqr
