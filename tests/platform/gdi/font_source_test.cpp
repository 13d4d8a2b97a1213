// The listed faces are fontconfig's own answers wherever their files are
// installed, so a picture is the same whichever of the two finds its face.
#include "platform/graphics/fontconfig/font_source.h"

#include <gtest/gtest.h>

namespace liveqr {
namespace {

TEST(FontSource, ListedFacesAreWhatFontconfigMatches) {
  int listed = 0;
  for (const char* family : {"Arial", "arial", "Times New Roman", "Courier New"}) {
    for (const bool bold : {false, true}) {
      for (const bool italic : {false, true}) {
        const std::optional<TFontFile> file = ListedFontFile(family, bold, italic);
        if (!file) continue;
        ++listed;
        const std::optional<TFontFile> matched = FontconfigFontFile(family, bold, italic);
        ASSERT_TRUE(matched) << family;
        EXPECT_EQ(file->Path, matched->Path) << family << bold << italic;
        EXPECT_EQ(file->Index, matched->Index);
        EXPECT_EQ(file->Bold, matched->Bold);
        EXPECT_EQ(file->Italic, matched->Italic);
      }
    }
  }
  // The build machine's fonts (fonts-liberation) are listed.
  EXPECT_GE(listed, 4);
  EXPECT_FALSE(ListedFontFile("MS Sans Serif", false, false));
  EXPECT_FALSE(ListedFontFile("", false, false));
}

}  // namespace
}  // namespace liveqr
