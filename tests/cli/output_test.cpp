#include "cli/output.h"

#include <gtest/gtest.h>

#include <sstream>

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

TEST(WriteText, OneRowPerLineDarkAsOne) {
  TMatrix m;
  Diagonal(m);
  std::ostringstream out;
  WriteText(m, out);
  EXPECT_EQ(out.str(), "100\n010\n001\n");
}

TEST(WriteUtf8, TwoRowsPerLineInsideTheQuietZone) {
  TMatrix m;
  Diagonal(m);
  std::ostringstream out;
  WriteUtf8(m, out, 1);
  // Rows -1 and 0, 1 and 2, then 3 and 4 (quiet zone and beyond); light is
  // drawn, in the upper or lower half or both.
  const std::string full = "\u2588", upper = "\u2580", lower = "\u2584";
  EXPECT_EQ(out.str(), full + upper + full + full + full + "\n" +       //
                           full + full + lower + upper + full + "\n" +  //
                           full + full + full + full + full + "\n");
}

}  // namespace
}  // namespace cli
}  // namespace liveqr
