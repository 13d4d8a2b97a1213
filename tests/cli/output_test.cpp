#include "cli/output.h"

#include <gtest/gtest.h>

namespace liveqr {
namespace cli {
namespace {

// A 3 x 3 matrix with a dark diagonal, stored as the construction would
// store it (function, data and masked cells alike).
void Diagonal(TMatrix& m) {
  m.SetSize(3, 3);
  m.SetCell(0, 0, '3');
  m.SetCell(1, 1, '9');
  m.SetCell(2, 2, '7');
  m.SetCell(1, 0, '8');
  m.SetCell(2, 0, '6');
}

TEST(TextRows, OneRowPerLineDarkAsOne) {
  TMatrix m;
  Diagonal(m);
  EXPECT_EQ(TextRows(m), "100\n010\n001\n");
}

TEST(ModuleGrid, MarginTurnsAndCornerMarks) {
  TMatrix m;
  Diagonal(m);
  m.SetCell(2, 0, '1');  // top right dark too
  const TModuleGrid turned = MakeModuleGrid(m, 1, 90);
  EXPECT_EQ(turned.Width, 5);
  // A quarter turn counter-clockwise brings the top-right corner to the top left.
  // Rows 101, 010, 001 turned: the right column becomes the top row.
  const char* const rows[] = {"101", "010", "100"};
  for (std::int32_t y = 0; y < 3; ++y)
    for (std::int32_t x = 0; x < 3; ++x)
      EXPECT_EQ(turned.IsDark(x + 1, y + 1), rows[y][x] == '1') << x << "," << y;
  EXPECT_FALSE(turned.IsDark(0, 0));
  const TModuleGrid marked = MakeModuleGrid(m, 4, 0, true);
  EXPECT_EQ(marked.Width, 3 + 2 * 5);
  EXPECT_TRUE(marked.IsDark(0, 0) && marked.IsDark(2, 0) && marked.IsDark(0, 2));
  EXPECT_FALSE(marked.IsDark(3, 0) || marked.IsDark(1, 1));
  EXPECT_TRUE(marked.IsDark(12, 12) && marked.IsDark(10, 12) && marked.IsDark(12, 10));
  // The light zone between the marks and the symbol: 4 modules.
  for (std::int32_t x = 1; x < 12; ++x)
    for (std::int32_t y = 1; y < 5; ++y) EXPECT_FALSE(marked.IsDark(x, y)) << x << "," << y;
}

TEST(TerminalText, EveryType) {
  TMatrix m;
  Diagonal(m);
  const TModuleGrid grid = MakeModuleGrid(m, 1);
  const std::string full = "\u2588", upper = "\u2580", lower = "\u2584";
  struct Row {
    TOutputType type;
    std::string text;
  } rows[] = {
      {TOutputType::Ascii, "          \n  ##      \n    ##    \n      ##  \n          \n"},
      {TOutputType::AsciiI, "##########\n##  ######\n####  ####\n######  ##\n##########\n"},
      // Rows -1 and 0, 1 and 2, then 3 and the light below; UTF8 draws light.
      {TOutputType::Utf8, full + upper + full + full + full + "\n" +       //
                              full + full + lower + upper + full + "\n" +  //
                              full + full + full + full + full + "\n"},
      {TOutputType::Utf8I, " " + lower + "   \n" + "  " + upper + lower + " \n" + "     \n"},
  };
  for (const Row& row : rows) EXPECT_EQ(TerminalText(grid, row.type), row.text);
  const std::string ansi = TerminalText(grid, TOutputType::Ansi);
  EXPECT_EQ(ansi.substr(0, ansi.find('\n') + 1), "\x1b[47m          \x1b[0m\n");
  const std::size_t second = ansi.find('\n') + 1;
  EXPECT_EQ(ansi.substr(second, ansi.find('\n', second) + 1 - second),
            "\x1b[47m  \x1b[40m  \x1b[47m      \x1b[0m\n");
  const std::string ansi256 = TerminalText(grid, TOutputType::Ansi256);
  EXPECT_EQ(ansi256.substr(0, 12), "\x1b[48;5;231m ");
}

}  // namespace
}  // namespace cli
}  // namespace liveqr
