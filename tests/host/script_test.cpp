/*
 * Checks the host's script reader from single lines up to whole scripts. The tokenizer tests cover
 * how a line splits into words and quoted texts, the parser tests cover how those tokens become
 * commands with line numbers, and the last test covers the number format by itself. Error cases
 * compare the complete message, so a change in wording, usage text or line prefix shows up here.
 * Most tests walk a table of cases, and a new case is one more row.
 */
#include "host/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace liveqr::host {
namespace {

// A bare word. The flag tells it from a quoted text of the same spelling, and tokens are compared
// with it, so W("null") and Q("null") differ.
Token W(const std::string& text) {
  return Token{text, false};
}
Token Q(const std::string& text) {
  return Token{text, true};
}

TEST(Tokenize, WordsQuotesEscapesAndComments) {
  struct Case {
    const char* label;
    const char* line;
    std::vector<Token> tokens;
  };
  // A hash starts a comment only where a new token could begin. The literal in the hex case is
  // split after \xE9, because the compiler would otherwise read the following c as another hex
  // digit. Its length of 6 is given so that the zero byte and the "!" behind it are kept.
  const Case cases[] = {
      {"empty", "", {}},
      {"blanks only", " \t \r", {}},
      {"comment line", "# rectangle R 1 2", {}},
      {"words", "rectangle Rect1 200 150", {W("rectangle"), W("Rect1"), W("200"), W("150")}},
      {"trailing comment", "print [A]   # shows A", {W("print"), W("[A]")}},
      {"hash inside a word", "print [A#1]", {W("print"), W("[A#1]")}},
      {"hash inside a quote", "print \"# no comment\"", {W("print"), Q("# no comment")}},
      {"empty quote", "set [A] \"\"", {W("set"), W("[A]"), Q("")}},
      {"quote with blanks", "x \" two  blanks \"", {W("x"), Q(" two  blanks ")}},
      {"escaped quote and backslash", R"(x "say \"hi\" \\o/")", {W("x"), Q("say \"hi\" \\o/")}},
      {"control escapes", R"(x "a\nb\tc\rd")", {W("x"), Q("a\nb\tc\rd")}},
      {"hex escapes",
       R"(x "R\xE9ct\x00!")",
       {W("x"), Q(std::string("R\xE9"
                              "ct\0!",
                              6))}},
      {"tab separated", "a\t\"b\"\tc", {W("a"), Q("b"), W("c")}},
      {"crlf line end", "about\r", {W("about")}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TokenizeLine(c.line, "t.script", 1), c.tokens) << c.label;
  }
}

TEST(Tokenize, SyntaxErrorsCarryFileAndLine) {
  struct Case {
    const char* line;
    const char* message;
  };
  // In the second case the line ends in a single backslash with the quote still open, which is
  // reported as unterminated text and not as a bad escape. In the last case the message shows the
  // word only up to and including the offending quote.
  const Case cases[] = {
      {"print \"open", "t.script:7: unterminated quoted text"},
      {"print \"ends in a backslash\\", "t.script:7: unterminated quoted text"},
      {"print \"\\q\"", "t.script:7: unknown escape \\q"},
      {"print \"\\x4\"", "t.script:7: \\x needs two hex digits"},
      {"print \"a\"b", "t.script:7: a blank must follow the closing quote"},
      {"print ab\"c\"", "t.script:7: a quote inside the word ab\""},
  };
  for (const Case& c : cases) {
    try {
      TokenizeLine(c.line, "t.script", 7);
      ADD_FAILURE() << "no error for " << c.line;
    } catch (const ScriptError& e) {
      EXPECT_STREQ(e.what(), c.message);
      // The tokenizer does not count lines itself: the 7 passed in must come back both here and in
      // the message.
      EXPECT_EQ(e.Line(), 7);
      EXPECT_EQ(e.File(), "t.script");
    }
  }
}

TEST(ParseScript, KeepsLineNumbersAndArguments) {
  const Script script = ParseScript(
      "# demo\n"
      "\n"
      "rectangle Rect1 200 150\n"
      "action LiveQRCreate \"Rect1\" \"[QRChanged]\"   # attach\n"
      "edit LiveQRValue \"Rect1\" null\n"
      "action Ping\n"
      "print [A] \"text\"",
      "demo.script");
  ASSERT_EQ(script.commands.size(), 5u);
  EXPECT_EQ(script.file, "demo.script");
  EXPECT_EQ(script.commands[0].line, 3);
  EXPECT_STREQ(script.commands[0].row->name, "rectangle");
  EXPECT_EQ(script.commands[1].line, 4);
  EXPECT_STREQ(script.commands[1].row->name, "action");
  EXPECT_EQ(script.commands[1].args,
            (std::vector<Token>{W("LiveQRCreate"), Q("Rect1"), Q("[QRChanged]")}));
  // An unquoted null stays a word token, which is how an edit slot without a value differs from
  // one holding the text "null".
  EXPECT_EQ(script.commands[2].args, (std::vector<Token>{W("LiveQRValue"), Q("Rect1"), W("null")}));
  EXPECT_EQ(script.commands[3].args, (std::vector<Token>{W("Ping")}));
  EXPECT_EQ(script.commands[4].line, 7);  // the last line needs no newline
}

TEST(ParseScript, RejectsUnknownCommandsAndWrongArguments) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"about\nrectangel R 1 2", "s:2: unknown command rectangel (liveqr-host --help lists them)"},
      {"\"about\"", "s:1: unknown command about (liveqr-host --help lists them)"},
      {"rectangle R 1", "s:1: usage: rectangle NAME W H"},
      {"rectangle R 1 2 3", "s:1: usage: rectangle NAME W H"},
      {"rectangle R 1 x",
       "s:1: rectangle: argument 3 must be a number (usage: rectangle NAME W H)"},
      {"rectangle R 1 \"2\"",
       "s:1: rectangle: argument 3 must be a number (usage: rectangle NAME W H)"},
      {"rectangle R 1 2147483648",
       "s:1: rectangle: argument 3 must be a number (usage: rectangle NAME W H)"},
      {"action", "s:1: usage: action NAME TEXT..."},
      {"action LiveQRValue Rect1",
       "s:1: action: argument 2 must be a \"quoted\" text (usage: action NAME TEXT...)"},
      {"edit E \"a\" nul",
       "s:1: edit: argument 3 must be a \"quoted\" text or null (usage: edit NAME SLOT...)"},
      {"print", "s:1: usage: print VALUE..."},
      {"print A",
       "s:1: print: argument 1 must be a [Variable] or a \"quoted\" text "
       "(usage: print VALUE...)"},
      {"expect [A]", "s:1: usage: expect VALUE VALUE"},
      {"set A \"x\"", "s:1: set: argument 1 must be a [Variable] (usage: set [VAR] VALUE)"},
      {"set [] \"x\"", "s:1: set: argument 1 must be a [Variable] (usage: set [VAR] VALUE)"},
      {"interface-access maybe",
       "s:1: interface-access: argument 1 must be on, off or silent "
       "(usage: interface-access on|off|silent)"},
      {"about now", "s:1: usage: about | about ok|close"},
      {"editor", "s:1: usage: editor set S V|snapshot F|ok|cancel"},
      {"editor ok now", "s:1: usage: editor set S V|snapshot F|ok|cancel"},
      {"editor set Params.QRCode.EccLevel", "s:1: usage: editor set S V|snapshot F|ok|cancel"},
      {"editor press OK", "s:1: usage: editor set S V|snapshot F|ok|cancel"},
      {"expect-repaints R x",
       "s:1: expect-repaints: argument 2 must be a number (usage: expect-repaints NAME N)"},
      {"expect-message-box Sorry",
       "s:1: expect-message-box: argument 1 must be a \"quoted\" text (usage: "
       "expect-message-box TEXT)"},
  };
  for (const Case& c : cases) {
    try {
      // Parsing has to throw. If it does not, the next line records a failure and the loop goes on
      // to the remaining cases.
      ParseScript(c.script, "s");
      ADD_FAILURE() << "no error for " << c.script;
    } catch (const ScriptError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(ParseScriptNumber, DecimalIn32Bits) {
  struct Case {
    const char* text;
    bool ok;
    std::int32_t value;
  };
  // The whole text must be the number, so a leading blank, a trailing letter or a lone sign fails.
  // The smallest value is written as a subtraction because 2147483648 does not fit a 32-bit int
  // before the minus is applied.
  const Case cases[] = {
      {"0", true, 0},
      {"-1", true, -1},
      {"+4", true, 4},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"", false, 0},
      {"1x", false, 0},
      {"0x10", false, 0},
      {" 1", false, 0},
      {"+", false, 0},
  };
  for (const Case& c : cases) {
    std::int32_t value = 0;
    EXPECT_EQ(ParseScriptNumber(c.text, value), c.ok) << c.text;
    // The output is compared only after a success; what it holds after a failure is left open.
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace liveqr::host
