// The font source on Linux. fontconfig matches a family, weight and slant to
// a font file, which FreeType opens; reading fontconfig's configuration (some
// fifty XML files and the cache of every font folder) costs a short job
// several times its own work, so the families the program itself names are
// looked up in a list of their files first, and fontconfig starts only for
// the others.
#include "platform/graphics/fontconfig/font_source.h"

#include <dirent.h>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <strings.h>
#include <array>
#include <cstdlib>

#include "platform/base/exceptions.h"
#include "platform/base/fault_injection.h"
#include "platform/graphics/text/font_library.h"

namespace liveqr {

namespace {

// A family with its metric-compatible faces, regular, bold, italic and bold
// italic, each in the folders Debian's packages put them in, the newer
// version first (fontconfig prefers the higher font version).
struct TListedFamily {
  const char* Family;
  std::array<const char*, 4> Faces;
};

constexpr std::array<TListedFamily, 3> kListedFamilies{{
    {"Arial",
     {"LiberationSans-Regular", "LiberationSans-Bold", "LiberationSans-Italic",
      "LiberationSans-BoldItalic"}},
    {"Times New Roman",
     {"LiberationSerif-Regular", "LiberationSerif-Bold", "LiberationSerif-Italic",
      "LiberationSerif-BoldItalic"}},
    {"Courier New",
     {"LiberationMono-Regular", "LiberationMono-Bold", "LiberationMono-Italic",
      "LiberationMono-BoldItalic"}},
}};

constexpr std::array<const char*, 2> kLiberationFolders{"/usr/share/fonts/truetype/liberation2/",
                                                        "/usr/share/fonts/truetype/liberation/"};

bool Exists(const std::string& path) {
  return access(path.c_str(), F_OK) == 0;
}

// True when the folder holds anything besides "." and "..".
bool HasEntries(const char* folder) {
  DIR* dir = opendir(folder);
  if (dir == nullptr) return false;
  bool any = false;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") {
      any = true;
      break;
    }
  }
  closedir(dir);
  return any;
}

// The folder under home, or under the variable's folder when it is set.
std::string UserFolder(const char* variable, const char* home, const char* underHome,
                       const char* under) {
  const char* set = std::getenv(variable);
  if (set != nullptr && *set != '\0') return std::string(set) + under;
  return home == nullptr ? std::string() : std::string(home) + underHome + under;
}

// True when nothing but the machine's packaged configuration and fonts can
// change what fontconfig matches: no configuration given in the
// environment, no local or user configuration, no user font folder, no
// folder of the Windows faces themselves, nothing in the machine's local font
// folder. Looked at once.
bool UsualConfiguration() {
  static const bool usual = [] {
    for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
      if (std::getenv(variable) != nullptr) return false;
    const char* home = std::getenv("HOME");
    if (HasEntries("/usr/local/share/fonts")) return false;
    const std::array<std::string, 8> paths{
        "/etc/fonts/local.conf",
        "/usr/share/fonts/truetype/msttcorefonts",
        "/usr/share/fonts/truetype/ttf-mscorefonts",
        UserFolder("XDG_CONFIG_HOME", home, "/.config", "/fontconfig"),
        UserFolder("XDG_DATA_HOME", home, "/.local/share", "/fonts"),
        home == nullptr ? std::string() : std::string(home) + "/.fonts",
        home == nullptr ? std::string() : std::string(home) + "/.fonts.conf",
        home == nullptr ? std::string() : std::string(home) + "/.fonts.conf.d",
    };
    for (const std::string& path : paths)
      if (!path.empty() && Exists(path)) return false;
    return true;
  }();
  return usual;
}

bool fontconfigStarted = false;

}  // namespace

std::optional<TFontFile> ListedFontFile(const std::string& family, bool bold, bool italic) {
  for (const TListedFamily& listed : kListedFamilies) {
    if (strcasecmp(listed.Family, family.c_str()) != 0) continue;
    if (!UsualConfiguration()) return std::nullopt;
    const char* face = listed.Faces[(bold ? 1 : 0) + (italic ? 2 : 0)];
    for (const char* folder : kLiberationFolders) {
      TFontFile file{std::string(folder) + face + ".ttf", 0, bold, italic};
      if (Exists(file.Path)) return file;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<TFontFile> FontconfigFontFile(const std::string& family, bool bold, bool italic) {
  if (!fontconfigStarted) {
    if (!FcInit()) throw Exception("Cannot initialise fontconfig");
    fontconfigStarted = true;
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
  FcChar8* path = nullptr;
  if (match == nullptr || FcPatternGetString(match, FC_FILE, 0, &path) != FcResultMatch) {
    if (match != nullptr) FcPatternDestroy(match);
    return std::nullopt;
  }
  int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(match, FC_SLANT, 0, &slant);
  TFontFile file{reinterpret_cast<const char*>(path), index, weight >= FC_WEIGHT_DEMIBOLD,
                 slant != FC_SLANT_ROMAN};
  FcPatternDestroy(match);
  return file;
}

void TFontLibrary::StartFontSource() {}

void TFontLibrary::StopFontSource() {
  if (!fontconfigStarted) return;
  FcFini();
  fontconfigStarted = false;
}

TFontLibrary::TMatch TFontLibrary::Match(const std::string& family, bool bold, bool italic) {
  if (InjectedFault({"FcFontMatch", TFaultKind::Font}) != 0)
    throw Exception("No font found for \"" + family + "\"");
  std::optional<TFontFile> file = ListedFontFile(family, bold, italic);
  if (!file) file = FontconfigFontFile(family, bold, italic);
  if (!file) throw Exception("No font found for \"" + family + "\"");
  TMatch m;
  m.File = file->Path;
  m.Face = OpenFace(m.File, file->Index);
  m.SyntheticBold = bold && !file->Bold;
  m.SyntheticItalic = italic && !file->Italic;
  return m;
}

}  // namespace liveqr
