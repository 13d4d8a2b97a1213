/*
 * Tests the conversion of GS1 text to the form the encoder takes, and the identifier table behind
 * it. ConvertGS1Text returns the converted string and reports through a TQRErrorRecord: on success
 * the code is qeOK, on failure the string is empty and the record tells what went wrong and where.
 * The classic "(AI)value" form depends on GS1Items for the lengths and value types it enforces, so
 * a change to the table can also shift results in the conversion tests.
 */
#include "qr/gs1.h"

#include <gtest/gtest.h>

#include <set>

namespace liveqr {
namespace {

// Joined on with + instead of being written inside the literals, where a hex digit right after
// \x1D, such as the B of "B%C", would be read as part of the escape.
const std::string GS(1, '\x1D');

struct ConversionCase {
  const char* label;
  TFNC1Type type;
  TFNC1InputType input;
  std::string text;
  std::string converted;
};

TEST(GS1, Conversions) {
  // With gs1Percent a single % becomes the separator and %% a literal %. In the classic rows a
  // separator follows a value of variable length only when another identifier comes next:
  // (10)ABC(21)XYZ gets one after ABC and none at the end, while the fixed 14 digits of (01) need
  // none.
  const ConversionCase cases[] = {
      {"no FNC1", fnc1None, gs1Classic, "(01)x", "(01)x"},
      {"separators", fnc1GS1, gs1Separators, "10A" + GS + "21B", "10A" + GS + "21B"},
      {"percent", fnc1GS1, gs1Percent, "A%B%%C", "A" + GS + "B%C"},
      {"percent at the end", fnc1FirstPosition, gs1Percent, "A%", "A" + GS},
      {"tilde", fnc1GS1, gs1Tilde, "~A~~B~", "~A~B"},
      {"tilde separator", fnc1GS1, gs1Tilde, "A~B", "A" + GS + "B"},
      {"bracket", fnc1GS1, gs1Tilde, "A[B[[C[~D", "A" + GS + "B[C[D"},
      {"classic fixed length", fnc1GS1, gs1Classic, "(01)12345678901234(10)ABC",
       "0112345678901234"
       "10ABC"},
      {"classic variable length", fnc1GS1, gs1Classic, "(10)ABC(21)XYZ", "10ABC" + GS + "21XYZ"},
      {"classic family", fnc1SecondPosition, gs1Classic, "(3103)000750(17)251231",
       "3103000750"
       "17251231"},
      {"classic nine-family", fnc1GS1, gs1Classic, "(91)x(90)y", "91x" + GS + "90y"},
  };
  for (const ConversionCase& c : cases) {
    TQRErrorRecord record;
    EXPECT_EQ(ConvertGS1Text(c.text, c.type, c.input, record), c.converted) << c.label;
    EXPECT_EQ(record.Code, qeOK) << c.label;
  }
}

struct ClassicErrorCase {
  const char* label;
  std::string text;
  TQRErrorCode code;
  std::int32_t idx;
  std::int32_t par1;
  std::int32_t par2;
};

TEST(GS1, ClassicErrors) {
  // Positions count from 1. In "(10)A(21" the unclosed parenthesis is character 6; an unknown
  // identifier is reported just past its value, at 12 in "(10)A(123)1(21)B"; a bad length points
  // to where the value starts, and a wrong character to itself.
  const ClassicErrorCase cases[] = {
      {"no parenthesis", "01)1", qeGS1, 1, 1, 1},
      {"unclosed", "(10)A(21", qeGS1, 6, 1, 1},
      {"letters", "(1A)5", qeGS1_AI_MustBeInteger, 1, 1, 1},
      {"empty identifier", "()5", qeGS1_AI_MustBeInteger, 1, 1, 1},
      {"unknown", "(99999)1", qeGS1_AI_NotFound, 9, 1, 1},
      {"unknown, not last", "(10)A(123)1(21)B", qeGS1_AI_NotFound, 12, 1, 1},
      {"too short", "(01)123", qeGS1_BadValueLength, 5, 14, 14},
      {"too long", "(10)" + std::string(21, 'A'), qeGS1_BadValueLength, 5, 1, 20},
      {"empty value", "(10)(21)A", qeGS1_BadValueLength, 5, 1, 20},
      {"numeric", "(10)A(00)12345678901234567X", qeGS1_ValueMustBeInteger, 27, 1, 1},
      {"date", "(11)2512A1", qeGS1_ValueMustBeInteger, 9, 1, 1},
  };
  for (const ClassicErrorCase& c : cases) {
    TQRErrorRecord record;
    EXPECT_EQ(ConvertGS1Text(c.text, fnc1GS1, gs1Classic, record), "") << c.label;
    EXPECT_EQ(record.Code, c.code) << c.label;
    EXPECT_EQ(record.Idx, c.idx) << c.label;
    // Par1 and Par2 carry the allowed minimum and maximum length here; in the other rows the 1, 1
    // is not compared.
    if (c.code == qeGS1_BadValueLength) {
      EXPECT_EQ(record.Par1, c.par1) << c.label;
      EXPECT_EQ(record.Par2, c.par2) << c.label;
    }
  }
}

TEST(GS1, IdentifierTable) {
  ASSERT_EQ(GS1Items.size(), 115u);
  struct Row {
    const char* ai;
    TGS1ValueType type;
    int min;
    int max;
  };
  const Row telling[] = {
      {"00", vtNumeric, 18, 18},       {"01", vtNumeric, 14, 14},
      {"10", vtAlphanumeric, 1, 20},   {"11", vtDate, 6, 6},
      {"21", vtAlphanumeric, 1, 20},   {"310X", vtDecimal, 6, 6},
      {"311X", vtDecimal, 1, 6},       {"37", vtNumeric, 1, 8},
      {"391X", vtCurrency, 3, 3},      {"400", vtAlphanumeric, 1, 30},
      {"8004", vtAlphanumeric, 1, 30}, {"90", vtAlphanumeric, 1, 30},
  };
  for (const Row& r : telling) {
    const auto it = std::find_if(GS1Items.begin(), GS1Items.end(), [&](const TGS1Item& item) {
      return std::string(item.AI) == r.ai;
    });
    // Ends the test before the lines below dereference an end iterator.
    ASSERT_NE(it, GS1Items.end()) << r.ai;
    EXPECT_EQ(it->Type, r.type) << r.ai;
    EXPECT_EQ(it->MinLength, r.min) << r.ai;
    EXPECT_EQ(it->MaxLength, r.max) << r.ai;
  }
  std::set<std::string> patterns;
  for (const TGS1Item& item : GS1Items) {
    // insert reports false for a pattern already in the set, so a duplicate entry fails here.
    EXPECT_TRUE(patterns.insert(item.AI).second) << item.AI;
    EXPECT_LE(1, item.MinLength) << item.AI;
    EXPECT_LE(item.MinLength, item.MaxLength) << item.AI;
  }
  EXPECT_EQ(std::string(GS1Items.front().AI), "00");
  EXPECT_EQ(std::string(GS1Items.back().AI), "9X");
  // An X in a pattern stands for a digit, so 3125 finds 312X. The exact entry 90 must win over 9X,
  // which still takes 99.
  EXPECT_STREQ(FindGS1Item("3125")->AI, "312X");
  EXPECT_STREQ(FindGS1Item("90")->AI, "90");
  EXPECT_STREQ(FindGS1Item("99")->AI, "9X");
  EXPECT_STREQ(FindGS1Item("7030")->AI, "703X");
  EXPECT_EQ(FindGS1Item("3"), nullptr);
  EXPECT_EQ(FindGS1Item("416"), nullptr);
  EXPECT_EQ(FindGS1Item("358X"), nullptr);
}

}  // namespace
}  // namespace liveqr
