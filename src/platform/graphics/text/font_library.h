// Inside the font engine: the one font library of the process. It keeps a
// FreeType instance and every face it opened for the life of the process,
// and resolves each logical font once to a face and its pixel scale. Where
// the faces come from is the back end's (font_source.cpp in
// graphics/fontconfig and graphics/win32): the font source is started
// before FreeType and stopped after it, and matches a family, weight and
// slant to a face.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/graphics/text/font_face.h"

namespace liveqr {

class TFontLibrary {
 public:
  TFontLibrary();
  TFontLibrary(const TFontLibrary&) = delete;
  TFontLibrary& operator=(const TFontLibrary&) = delete;
  ~TFontLibrary();

  FT_Library Library() const { return FLibrary; }

  const TResolvedFont& Resolve(const TLogFont& font);

 private:
  struct TMatch {
    FT_Face Face = nullptr;
    bool SyntheticBold = false;
    bool SyntheticItalic = false;
    std::string File;
  };

  // The back end's font source.
  static void StartFontSource();
  static void StopFontSource();
  TMatch Match(const std::string& family, bool bold, bool italic);

  // The face of a font file, opened once.
  FT_Face OpenFace(const std::string& file, int index);
  TResolvedFont Scale(const TLogFont& font);
  // Forgets every resolved font and frees its size.
  void ClearResolved();

  FT_Library FLibrary = nullptr;
  std::map<std::pair<std::string, int>, FT_Face> FFaces;
  std::list<std::vector<std::uint8_t>> FFontData;  // the memory faces read from, if any
  std::map<std::tuple<std::string, std::int32_t, std::int32_t, std::int32_t, bool, bool, bool>,
           std::unique_ptr<TResolvedFont>>
      FResolved;
};

}  // namespace liveqr
