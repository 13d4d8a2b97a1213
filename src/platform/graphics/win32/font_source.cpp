// The font source on Windows: the system's font mapper picks the face for a
// family, weight and slant, and FreeType reads the bytes of its font file
// from memory. The mapper needs no start or stop.
#include "platform/base/exceptions.h"
#include "platform/graphics/text/font_library.h"
#include "platform/graphics/win32/system_fonts.h"

namespace liveqr {

void TFontLibrary::StartFontSource() {}

void TFontLibrary::StopFontSource() {}

TFontLibrary::TMatch TFontLibrary::Match(const std::string& family, bool bold, bool italic) {
  TSystemFont font;
  if (!LoadSystemFont(family, bold, italic, &font)) {
    throw Exception("No font found for \"" + family + "\"");
  }
  TMatch m;
  m.File = font.Name;
  auto found = FFaces.find(std::make_pair(m.File, font.Weight * 2 + font.Italic));
  if (found != FFaces.end()) {
    m.Face = found->second;
  } else {
    FFontData.push_back(std::move(font.Data));
    const std::vector<std::uint8_t>& data = FFontData.back();
    if (FT_New_Memory_Face(FLibrary, data.data(), static_cast<FT_Long>(data.size()), 0, &m.Face) !=
        0) {
      throw Exception("Cannot read the font \"" + m.File + "\"");
    }
    FT_Select_Charmap(m.Face, FT_ENCODING_UNICODE);
    FFaces.emplace(std::make_pair(m.File, font.Weight * 2 + font.Italic), m.Face);
  }
  m.SyntheticBold = bold && font.Weight < 600;
  m.SyntheticItalic = italic && !font.Italic;
  return m;
}

}  // namespace liveqr
