#include "platform/base/integer_text.h"

#include <gtest/gtest.h>

#include "platform/base/exceptions.h"

namespace liveqr {
namespace {

struct Good {
  const char* label;
  const char* text;
  std::int32_t value;
};

const Good kGood[] = {
    {"zero", "0", 0},
    {"plain", "128", 128},
    {"leading blanks", "   12", 12},
    {"plus", "+7", 7},
    {"minus", "-12", -12},
    {"leading zeros", "000", 0},
    {"max", "2147483647", 2147483647},
    {"min", "-2147483648", -2147483647 - 1},
    {"dollar hex", "$FF", 255},
    {"x hex", "x1f", 31},
    {"X hex", "X1F", 31},
    {"0x hex", "0x10", 16},
    {"0X hex", "0X10", 16},
    {"hex all 32 bits", "$FFFFFFFF", -1},
    {"hex top bit", "$80000000", -2147483647 - 1},
    {"negative hex", "-$10", -16},
    {"blank then hex", " $7fffffff", 2147483647},
};

const char* const kBad[] = {
    "",             // empty
    " ",            // blanks only
    "+",            // sign only
    "-",            // sign only
    "$",            // prefix only
    "0x",           // prefix only
    "12 ",          // trailing blank
    "12a",          // trailing garbage
    "1.5",          // decimal point
    "+-1",          // two signs
    "- 1",          // blank after the sign
    "2147483648",   // above the signed range
    "-2147483649",  // below the signed range
    "$100000000",   // more than 32 bits
    "0x1G",         // bad hex digit
    "\t1",          // a tab is no blank
    "abc",
};

TEST(IntegerText, AcceptsTheDocumentedForms) {
  for (const Good& row : kGood) {
    EXPECT_EQ(StrToInt(row.text), row.value) << row.label;
  }
}

TEST(IntegerText, RejectsEverythingElseWithTheWholeTextInTheMessage) {
  for (const char* text : kBad) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid integer value");
    }
    std::int32_t value = 99;
    EXPECT_FALSE(TryStrToInt(text, value)) << text;
    EXPECT_EQ(value, 99);
  }
}

}  // namespace
}  // namespace liveqr
