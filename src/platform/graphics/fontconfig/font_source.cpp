// The font source on Linux: fontconfig matches a family, weight and slant to
// a font file, which FreeType opens.
#include <fontconfig/fontconfig.h>

#include "platform/base/exceptions.h"
#include "platform/base/fault_injection.h"
#include "platform/graphics/text/font_library.h"

namespace liveqr {

void TFontLibrary::StartFontSource() {
  if (!FcInit()) throw Exception("Cannot initialise fontconfig");
}

void TFontLibrary::StopFontSource() {
  FcFini();
}

TFontLibrary::TMatch TFontLibrary::Match(const std::string& family, bool bold, bool italic) {
  if (InjectedFault({"FcFontMatch", TFaultKind::Font}) != 0) {
    throw Exception("No font found for \"" + family + "\"");
  }
  FcPattern* pattern = FcPatternCreate();
  if (!family.empty()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  }
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  FcChar8* file = nullptr;
  int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  if (match == nullptr || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
    if (match != nullptr) FcPatternDestroy(match);
    throw Exception("No font found for \"" + family + "\"");
  }
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(match, FC_SLANT, 0, &slant);
  TMatch m;
  m.File = reinterpret_cast<const char*>(file);
  FcPatternDestroy(match);
  m.Face = OpenFace(m.File, index);
  m.SyntheticBold = bold && weight < FC_WEIGHT_DEMIBOLD;
  m.SyntheticItalic = italic && slant == FC_SLANT_ROMAN;
  return m;
}

}  // namespace liveqr
