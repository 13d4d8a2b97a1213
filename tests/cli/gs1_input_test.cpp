// GS1 element strings given to --fnc1 gs1 in each --gs1-input form: every
// element checked against the identifier table before anything is encoded,
// a refusal a data error that names the identifier.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/command.h"

namespace liveqr {
namespace {

test::TCommandResult Liveqr(const std::string& arguments) {
  const char* bin = std::getenv("LIVEQR_BIN");
  return test::RunCommand(test::ShellQuoted(std::string(bin ? bin : ".") + "/liveqr") + " " +
                          arguments);
}

struct TElements {
  const char* form;  // --gs1-input
  const char* text;  // a shell word; $(printf ...) for a GS (\035)
  const char* says;  // nullptr: accepted; else words of the refusal
};

// clang-format off
const TElements kRows[] = {
    // Accepted in every form, with the separators each writes.
    {"classic", "'(01)09501101530003(17)270101(10)ABC123'", nullptr},
    {"classic", "'(01)09501101530003(21)ABCDEFGHIJ0123456789(17)270100'", nullptr},
    {"classic", "'(00)106141412345678908'", nullptr},
    {"classic", "'(3103)000195(7003)2701012359(8008)27010112'", nullptr},
    {"classic", "'(7030)276PROC-1(91)internal/use'", nullptr},
    {"separators", "\"$(printf '0109501101530003''10ABC\\035''17270101')\"", nullptr},
    {"separators", "'0109501101530003172701013103000195'", nullptr},
    {"percent", "'010950110153000310A%%B%17270101'", nullptr},
    {"tilde", "'010950110153000310ABC~17270101'", nullptr},
    {"tilde", "'010950110153000310AB[17270101~'", nullptr},
    // Check digits, dates, times, sets, lengths, identifiers.
    {"classic", "'(01)09501101530004'", "GS1 (01): the check digit of 09501101530004 is 4, not 3"},
    {"classic", "'(00)106141412345678907'", "GS1 (00): the check digit of 106141412345678907 is 7, not 8"},
    {"classic", "'(414)5412345000014'", "GS1 (414): the check digit"},
    {"classic", "'(01)09501101530003(17)991332'", "GS1 (17): month 13 of the date 991332 is not 01 to 12"},
    {"classic", "'(17)270230'", "GS1 (17): day 30 of the date 270230 is not 00 to 28"},
    {"classic", "'(11)270100'", "GS1 (11): day 00 of the date 270100 is not 01 to 31"},
    {"classic", "'(7003)2701012460'", "GS1 (7003): the time 2460 is not a time of day"},
    {"classic", "'(10)AB C'", "GS1 (10): character 3 of 'AB C' (' ') is not of GS1 set 82"},
    {"classic", "'(3106)000195'", "GS1 (3106): '3106' is not an application identifier we know"},
    {"classic", "'(8100)123456'", "GS1 (8100): '8100' is not an application identifier we know"},
    {"separators", "'7030276'", "GS1 (7030): PROCESSOR # s '276' has 3 characters; it takes 4 to 30"},
    {"separators", "\"$(printf '0109501101530004''10ABC\\035''17270101')\"", "GS1 (01): the check digit of 09501101530004"},
    {"separators", "\"$(printf '0109501101530003''10ABC\\035''17271301')\"", "GS1 (17): month 13"},
    {"separators", "'010950110153000310ABCDEFGHIJ01234567890'", "GS1 (10): BATCH/LOT 'ABCDEFGHIJ01234567890' has 21 characters; it takes 1 to 20"},
    {"separators", "'010950110153000389x'", "GS1 text: no identifier we know at character 17\n"},
    {"separators", "'(01)09501101530003'", "GS1 text: character 1 ('(') does not start an application identifier; give --gs1-input classic"},
    {"percent", "'0109501101530003%17270132'", "GS1 (17): day 32 of the date 270132"},
    {"percent", "'010950110153000310A%%B%89x'", "GS1 text: no identifier we know at character 23 of the text with its separators converted"},
    {"tilde", "'010950110153000310A~~B[17270101'", "GS1 (10): character 2 of 'A~B' ('~') is not of GS1 set 82"},
    {"tilde", "'010950110153000310AB~1727013'", "GS1 (17): USE BY OR EXPIRY '27013' has 5 characters; it takes 6"},
    // The encoder's own reading of the bracketed form comes first.
    {"classic", "'(01)0950110153000'", "GS1 (01) at character 1: the value \"0950110153000\" has 13 characters; (01) takes exactly 14"},
    {"classic", "'(999)1'", "GS1 application identifier \"(999)\" at character 1 is not one GS1 defines"},
};
// clang-format on

TEST(Gs1Input, ElementStringsAreCheckedInEveryForm) {
  for (const char* fnc1 : {"gs1", "first"}) {
    for (const TElements& row : kRows) {
      const std::string arguments =
          std::string("-t ASCII --fnc1 ") + fnc1 + " --gs1-input " + row.form + " " + row.text;
      SCOPED_TRACE(arguments);
      const test::TCommandResult o = Liveqr(arguments);
      if (row.says == nullptr) {
        EXPECT_EQ(o.Status, 0) << o.Err;
        EXPECT_NE(o.Out, "");
        continue;
      }
      EXPECT_EQ(o.Status, 1) << o.Err;
      EXPECT_EQ(o.Out, "");
      EXPECT_EQ(o.Err.rfind(std::string("liveqr: ") + row.says, 0), 0u) << o.Err;
    }
  }
}

// The whole text is checked before -S splits it, and neither a piece that
// -S made nor one given with --append is checked on its own: a piece may end
// inside an element. Data without GS1 (--fnc1 none or second) is not read
// as element strings.
TEST(Gs1Input, WholeTextsOnlyAndGs1DataOnly) {
  const std::string lots = "(10)ABCDEFGHIJ0123456789(21)ABCDEFGHIJ0123456789";
  test::TCommandResult o =
      Liveqr("-t ASCII -S -v 1 -l H --fnc1 gs1 --gs1-input classic '(01)09501101530003" + lots +
             "(17)270101'");
  EXPECT_EQ(o.Status, 0) << o.Err;
  o = Liveqr("-t ASCII -S -v 1 -l H --fnc1 gs1 --gs1-input classic '(01)09501101530003" + lots +
             "(17)270132'");
  EXPECT_EQ(o.Status, 1);
  EXPECT_EQ(o.Err, "liveqr: GS1 (17): day 32 of the date 270132 is not 00 to 31\n");
  o = Liveqr("-t ASCII --append 1/2 --parity 7 --fnc1 gs1 0109501101");
  EXPECT_EQ(o.Status, 0) << o.Err;
  o = Liveqr("-t ASCII --fnc1 second 'a(01)09501101530004'");
  EXPECT_EQ(o.Status, 0) << o.Err;
  o = Liveqr("-t ASCII --gs1-input classic '(01)09501101530004'");
  EXPECT_EQ(o.Status, 0) << o.Err;
}

}  // namespace
}  // namespace liveqr
