/*
 * Fixes the text of the call trace, both the quoting of byte strings, which the script tokenizer
 * must be able to turn back into the same bytes, and the line layout of calls, callbacks, results
 * and notes.
 */
#include "host/trace.h"

#include <gtest/gtest.h>

#include <sstream>

#include "host/script.h"

namespace liveqr::host {
namespace {

TEST(Quote, EscapesEverythingOutsidePrintableAscii) {
  struct Case {
    // A std::string, since one row holds a zero byte that would end a plain C string.
    std::string text;
    const char* quoted;
  };
  const Case cases[] = {
      {"", R"("")"},
      {"000 Ok", R"("000 Ok")"},
      {"trailing ", R"("trailing ")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"C:\\x", R"("C:\\x")"},
      {"a\nb\rc\td", R"("a\nb\rc\td")"},
      {std::string("\0\x01\x7F", 3), R"("\x00\x01\x7F")"},
      {"R\xE9"
       "ct",
       R"("R\xE9ct")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Quote(c.text), c.quoted);
    // The script reader gives the same bytes back.
    const std::vector<Token> tokens = TokenizeLine(c.quoted, "q", 1);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].text, c.text) << c.quoted;
  }
  EXPECT_EQ(QuoteSlot(static_cast<const char*>(nullptr)), "&null");
  EXPECT_EQ(QuoteSlot("x"), "&\"x\"");
}

TEST(Trace, IndentsCallbacksUnderTheirExport) {
  std::ostringstream out;
  Trace trace(&out);
  trace.Enter("plExecAction(3, [])");
  trace.Callback("HostSetVariableCallback(\"[A]\", \"b\") = true");
  trace.Leave("1");
  trace.Enter("plMessage(2)");
  // Leaving without a result writes no "=" line, so the note follows the call directly.
  trace.Leave();
  trace.Note("end");
  EXPECT_EQ(out.str(),
            "-> plExecAction(3, [])\n"
            "  <- HostSetVariableCallback(\"[A]\", \"b\") = true\n"
            "= 1\n"
            "-> plMessage(2)\n"
            "-- end\n");
  // A trace built without a stream is switched off.
  EXPECT_FALSE(Trace().Enabled());
}

}  // namespace
}  // namespace liveqr::host
