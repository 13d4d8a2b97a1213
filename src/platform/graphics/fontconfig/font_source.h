// The font source on Linux, inside the font engine: the faces of the
// families the program itself names come from a list of their font files,
// every other face from fontconfig's match.
#pragma once

#include <optional>
#include <string>

namespace liveqr {

// A face as the font source finds it: its file, the face's index there, and
// whether the face is bold or italic itself.
struct TFontFile {
  std::string Path;
  int Index = 0;
  bool Bold = false;
  bool Italic = false;
};

// The face fontconfig's usual configuration gives the family, found without
// reading that configuration: Arial, Times New Roman and Courier New are the
// metric-compatible Liberation faces. Nothing for another family, when the
// face's file is missing, or when fontconfig could answer otherwise: a font
// configuration or font folder of the user's or the machine's own, or the
// Windows faces themselves installed.
std::optional<TFontFile> ListedFontFile(const std::string& family, bool bold, bool italic);

// fontconfig's match, its configuration read on the first call. Nothing when
// it finds no scalable face.
std::optional<TFontFile> FontconfigFontFile(const std::string& family, bool bold, bool italic);

}  // namespace liveqr
