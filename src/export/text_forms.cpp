#include "export/text_forms.h"

namespace liveqr {

namespace {

// One line per module row: each module writes its cell; a colour switch
// (for the ANSI types) is written where the colour changes, the light one
// first; a line ends in the light colour, then end closes it.
struct TRowStyle {
  const char* DarkCell;
  const char* LightCell;
  const char* DarkSwitch;
  const char* LightSwitch;
  const char* End;
};

std::string ModuleRows(const TModuleGrid& grid, const TRowStyle& style) {
  std::string text;
  for (std::int32_t y = 0; y < grid.Height; ++y) {
    text += style.LightSwitch;
    bool current = false;
    for (std::int32_t x = 0; x < grid.Width; ++x) {
      const bool dark = grid.IsDark(x, y);
      if (current != dark) text += dark ? style.DarkSwitch : style.LightSwitch;
      current = dark;
      text += dark ? style.DarkCell : style.LightCell;
    }
    if (current) text += style.LightSwitch;
    text += style.End;
  }
  return text;
}

// Two module rows per line from row first; drawnDark chooses which colour
// is drawn as block. Each line is between start and end.
std::string BlockRows(const TModuleGrid& grid, std::int32_t first, bool drawnDark,
                      const char* start = "", const char* end = "") {
  // Indexed by (top drawn) * 2 + (bottom drawn).
  static const char* const kBlocks[] = {" ", "\u2584", "\u2580", "\u2588"};
  // Below the last row of an odd height the picture is light.
  const auto drawn = [&](std::int32_t x, std::int32_t y) {
    const bool dark = y < grid.Height && grid.IsDark(x, y);
    return dark == drawnDark;
  };
  std::string text;
  for (std::int32_t y = first; y < grid.Height; y += 2) {
    text += start;
    for (std::int32_t x = 0; x < grid.Width; ++x)
      text += kBlocks[drawn(x, y) * 2 + (y + 1 < grid.Height ? drawn(x, y + 1) : !drawnDark)];
    text += end;
    text += '\n';
  }
  return text;
}

}  // namespace

std::string GridText(const TModuleGrid& grid, TTextForm form, std::int32_t firstRow) {
  switch (form) {
    case TTextForm::Ascii:
      return ModuleRows(grid, {"##", "  ", "", "", "\n"});
    case TTextForm::AsciiInverted:
      return ModuleRows(grid, {"  ", "##", "", "", "\n"});
    case TTextForm::Ansi:
      return ModuleRows(grid, {"  ", "  ", "\x1b[40m", "\x1b[47m", "\x1b[0m\n"});
    case TTextForm::Ansi256:
      return ModuleRows(grid, {"  ", "  ", "\x1b[48;5;16m", "\x1b[48;5;231m", "\x1b[0m\n"});
    case TTextForm::Utf8:
      return BlockRows(grid, firstRow, false);
    case TTextForm::Utf8Inverted:
      return BlockRows(grid, firstRow, true);
    case TTextForm::AnsiUtf8:
      return BlockRows(grid, firstRow, false, "\x1b[40;37;1m", "\x1b[0m");
    case TTextForm::AnsiUtf8Inverted:
      return BlockRows(grid, firstRow, true, "\x1b[40;37;1m", "\x1b[0m");
    case TTextForm::Ansi256Utf8:
      return BlockRows(grid, firstRow, false, "\x1b[38;5;231m\x1b[48;5;16m", "\x1b[0m");
  }
  return std::string();
}

}  // namespace liveqr
