/*
 * Checks that Format puts its arguments, numbers or strings, into a template from left to right.
 */
#include "platform/base/text_format.h"

#include <gtest/gtest.h>

namespace liveqr {
namespace {

TEST(TextFormat, FillsPlaceholdersInOrder) {
  EXPECT_EQ(Format("Unvailable char for this barcode symbology (%d.char - %s)", {3, "A"}),
            "Unvailable char for this barcode symbology (3.char - A)");
  EXPECT_EQ(Format("Max.codeword capacity ( %d codewords) overcome.", {19}),
            "Max.codeword capacity ( 19 codewords) overcome.");
  EXPECT_EQ(Format("100%% of %s", {"it"}), "100% of it");
  // A placeholder without an argument stays in the text and raises no error.
  EXPECT_EQ(Format("%d and %d", {1}), "1 and %d");
  EXPECT_EQ(Format("%s", {std::string("'%d'")}), "'%d'");  // arguments are not reparsed
}

}  // namespace
}  // namespace liveqr
