// The liveqr-host command, run as a user runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/command.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

namespace test = liveqr::test;

// A folder of this test program: ctest runs the cases in parallel.
std::string Dir() {
  // The closing slash lets callers append a bare file name.
  return test::ProgramTempDir().Path().string() + "/";
}

// Loops over many scripts pass the same name each time, so a row's text takes the place of the one
// before it. The returned path is also what the error messages are expected to start with.
std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = Dir() + name;
  test::WriteFileText(path, text);
  return path;
}

// Runs liveqr-host with the arguments (a shell fragment) and standard input
// as the redirection gives it.
test::TCommandResult HostWithInput(const std::string& arguments, const std::string& redirection) {
  // Only the command's path is quoted here. Arguments and redirection go to the shell as they are,
  // so callers must quote paths themselves.
  return test::RunCommand(std::string("'") + LIVEQR_HOST_COMMAND + "' " + arguments + " " +
                          redirection);
}

// Runs liveqr-host with the arguments and the given text as standard input.
test::TCommandResult Host(const std::string& arguments, const std::string& input = "") {
  // Standard input comes from a file even when the text is empty, so the command meets an end of
  // file at once and cannot wait for a terminal.
  return HostWithInput(arguments, "<'" + WriteFile("host_in.txt", input) + "'");
}

// Ends in a blank so that further arguments can be appended directly. Tests that leave it out run
// with the default plug-in.
const std::string kFake = std::string("--plugin '") + FAKE_PLUGIN + "' ";

TEST(LiveQRHost, RunsAScriptThroughAndExitsZero) {
  // The first line also shows that a # after the arguments starts a remark that is not taken as
  // another argument.
  const std::string script = WriteFile("ok.script",
                                       "rectangle Rect1 200 150   # a page object\n"
                                       "action Echo \"Hi\" \"[Out]\"\n"
                                       "print [Out]\n"
                                       "expect [Out] \"Hi\"\n");
  const test::TCommandResult o = Host(kFake + "'" + script + "'");
  EXPECT_EQ(o.Status, 0) << o.Err;
  // Only print writes here: an expectation that holds is silent, and without --trace the calls
  // leave no output.
  EXPECT_EQ(o.Out, "[Out] = \"Hi\"\n");
  EXPECT_EQ(o.Err, "");
}

TEST(LiveQRHost, ReadsStandardInput) {
  const test::TCommandResult o = Host(kFake + "-", "action Echo \"a\" \"[B]\"\nexpect [B] \"b\"\n");
  EXPECT_EQ(o.Status, 1);
  EXPECT_EQ(o.Err, "<stdin>:2: expected [B] to be \"b\", got \"a\"\n");
}

TEST(LiveQRHost, ErrorsNameFileAndLine) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"about\nfrobnicate\n", ":2: unknown command frobnicate (liveqr-host --help lists them)\n"},
      {"print \"open\n", ":1: unterminated quoted text\n"},
      {"\naction Nope\n", ":2: unknown action 'Nope'\n"},
      {"action Echo \"x\"\n", ":1: Echo takes 2 parameters, 1 given\n"},
  };
  for (const Case& c : cases) {
    const std::string script = WriteFile("bad.script", c.script);
    const test::TCommandResult o = Host(kFake + "'" + script + "'");
    EXPECT_EQ(o.Status, 1) << c.script;
    // The complete text is compared, so a second message or a trailing remark would fail the test
    // too.
    EXPECT_EQ(o.Err, script + c.message);
  }
}

TEST(LiveQRHost, FailsOnProtocolErrorsAtTheEndOfTheSession) {
  const test::TCommandResult o = Host(kFake + "-", "action Revoke\n");
  EXPECT_EQ(o.Status, 1);
  // The action itself passes; the fault is found when the session closes. No script line can be
  // blamed then, so the message has the file name without a line number.
  EXPECT_EQ(o.Err,
            "<stdin>: at the end of the session: protocol error: the plug-in released a block it "
            "had handed to the host\n");
}

TEST(LiveQRHost, NamesAMissingExport) {
  const test::TCommandResult o =
      Host(std::string("--plugin '") + INCOMPLETE_PLUGIN + "' -", "about\n");
  EXPECT_EQ(o.Status, 1);
  // The loader's message is passed on unchanged, without a "liveqr-host: " in front, and again
  // names both missing exports.
  EXPECT_EQ(o.Err, std::string(INCOMPLETE_PLUGIN) + ": missing exports plExecAction, plAbout\n");
}

TEST(LiveQRHost, TraceShowsEveryCallAcrossTheBoundary) {
  // The trace and the output of print share standard output, so the print line can be checked at
  // its place between two calls.
  const test::TCommandResult o = Host(kFake + "--trace -",
                                      "rectangle Rect1 20 10\n"
                                      "action Window \"Rect1\"\n"
                                      "action Echo \"tab\\there\" \"[V]\"\n"
                                      "print [V]\n");
  EXPECT_EQ(o.Status, 0) << o.Err;
  // Adjacent literals join into one entry, which must appear in the trace without a gap. The
  // second entry stops and the third begins where the window handle stands, as its value is not
  // known beforehand. The script's \t becomes a real tab on the way in and is written as \t again
  // in the trace.
  const char* lines[] = {
      "-> plRegisterPlugIn(HostAddActionCallback, HostExtraCallback, HostGetVariableCallback, "
      "HostSetVariableCallback)\n"
      "  <- HostAddActionCallback(0, \"Fake \", \"Fake Functions\", [0], 0) = true\n",
      "-> plExecAction(2, [\"Rect1\"])\n"
      "  <- HostInterfaceAccessCallback(6, null) -> \"liveqr-host 4.0.9\" = true\n"
      "  <- HostInterfaceAccessCallback(7, \"Rect1\") -> \"",
      "\" = true\n  <- HostSetVariableCallback(\"[Window]\", \"",
      "-> plExecAction(1, [\"tab\\there\", \"[V]\"])\n"
      "  <- HostSetVariableCallback(\"[V]\", \"tab\\there\") = true\n"
      "= 1\n"
      "[V] = \"tab\\there\"\n"
      "-> plMessage(2)\n"
      "-- session end: 0 global blocks held by the plug-in, 0 failed frees\n",
  };
  // Every entry is searched for from the start of the output, so the order inside an entry is
  // checked but not the order between entries.
  for (const char* line : lines) EXPECT_NE(o.Out.find(line), std::string::npos) << line << o.Out;
}

// The examples run with the plug-in built next to the command, the default.
TEST(LiveQRHost, ExamplesRunThroughWithTheBuiltPlugIn) {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(LIVEQR_EXAMPLES)) {
    // The folder may hold other files besides scripts.
    if (entry.path().extension() != ".script") continue;
    ++count;
    // No --plugin is given here, which is what makes the command fall back on its default.
    const test::TCommandResult o = Host("'" + entry.path().string() + "'");
    EXPECT_EQ(o.Status, 0) << entry.path();
    EXPECT_EQ(o.Err, "") << entry.path();
  }
  // Without this an empty folder would pass, as the loop would check nothing.
  EXPECT_GE(count, 1u);
}

TEST(LiveQRHost, UsageErrorsAndHelp) {
  const test::TCommandResult help = Host("--help");
  EXPECT_EQ(help.Status, 0);
  EXPECT_NE(help.Out.find("usage: liveqr-host [--plugin FILE] [--trace]"), std::string::npos);
  EXPECT_NE(help.Out.find("  expect-blocks N"), std::string::npos);
  // The four cases are no script at all, an unknown option, an option without its value, and two
  // scripts. Each gives status 2 together with the usage text.
  for (const char* arguments : {"", "--bogus x", "--plugin", "a b"}) {
    const test::TCommandResult o = Host(arguments);
    EXPECT_EQ(o.Status, 2) << arguments;
    EXPECT_NE(o.Err.find("usage: liveqr-host"), std::string::npos) << arguments;
  }
  // A command line that is well formed but names a script that cannot be read gives status 1 and
  // no usage text.
  const test::TCommandResult missing = Host(kFake + "no-such.script");
  EXPECT_EQ(missing.Status, 1);
  EXPECT_EQ(missing.Err, "liveqr-host: cannot read no-such.script: No such file or directory\n");
}

// Malformed scripts, run against the real plug-in: each is refused with the
// file and line of the fault, nothing after it runs, and nothing crashes.
TEST(LiveQRHost, RefusesMalformedScripts) {
  struct Row {
    // A std::string rather than a char pointer, because one row holds a zero byte. That row gives
    // its length, 11, so that the text is not cut off at the zero.
    std::string script;
    const char* message;  // after "FILE:"
  };
  // Far longer than a word in a real script, to show that length alone does not upset the parser.
  // It is run separately, after the table.
  const std::string longWord(100000, 'w');
  const Row rows[] = {
      // Words and quoted texts.
      {"print \"open\n", "1: unterminated quoted text"},
      {"print \"ends in a backslash\\\n", "1: unterminated quoted text"},
      {"print \"\\q\"\n", "1: unknown escape \\q"},
      {"print \"\\x4\"\n", "1: \\x needs two hex digits"},
      {"print \"\\xZZ\"\n", "1: \\x needs two hex digits"},
      {"print \"a\"b\n", "1: a blank must follow the closing quote"},
      {"print a\"b\"\n", "1: a quote inside the word a\""},
      {"print \"a\"\x01\n", "1: a blank must follow the closing quote"},
      {std::string("print \"a\"\0\n", 11), "1: a blank must follow the closing quote"},
      // Commands.
      {"about\nfrobnicate\n", "2: unknown command frobnicate (liveqr-host --help lists them)"},
      {"\"about\"\n", "1: unknown command about (liveqr-host --help lists them)"},
      {"ABOUT\n", "1: unknown command ABOUT (liveqr-host --help lists them)"},
      {"\xff\xfe\x00\x01garbage\n", "1: unknown command \xff\xfe"},
      {"about\r\nfrob\r\n", "2: unknown command frob (liveqr-host --help lists them)"},
      // Arguments: count and kind.
      {"rectangle R 10\n", "1: usage: rectangle NAME W H"},
      {"rectangle R 10 20 30\n", "1: usage: rectangle NAME W H"},
      {"rectangle R ten 20\n",
       "1: rectangle: argument 2 must be a number (usage: rectangle NAME W H)"},
      {"rectangle R 10 99999999999\n", "1: rectangle: argument 3 must be a number"},
      {"rectangle R 10 -\n", "1: rectangle: argument 3 must be a number"},
      {"rectangle R 10 1.5\n", "1: rectangle: argument 3 must be a number"},
      {"rectangle R 10 \"20\"\n", "1: rectangle: argument 3 must be a number"},
      {"rectangle \"\" 10 10\n", "1: rectangle: argument 1 must be a name"},
      {"resize R 10\n", "1: usage: resize NAME W H"},
      {"notify R\n", "1: usage: notify NAME LPARAM"},
      {"action\n", "1: usage: action NAME TEXT..."},
      {"action LiveQRCreate Rect1 \"x\"\n", "1: action: argument 2 must be a \"quoted\" text"},
      {"action-id\n", "1: usage: action-id N TEXT..."},
      {"action-id one \"a\"\n", "1: action-id: argument 1 must be a number"},
      {"edit-id 1 x\n", "1: edit-id: argument 2 must be a \"quoted\" text or null"},
      {"expect-clipboard bitmap 1\n", "1: usage: expect-clipboard KIND [W H]"},
      {"expect-clipboard empty 1 2\n", "1: usage: expect-clipboard KIND [W H]"},
      {"expect-clipboard emf W 2\n", "1: usage: expect-clipboard KIND [W H]"},
      {"clipboard-hold now\n", "1: usage: clipboard-hold"},
      {"clipboard-save\n", "1: usage: clipboard-save FILE"},
      {"message\n", "1: usage: message N"},
      {"message 1 2\n", "1: usage: message N"},
      {"about extra\n", "1: usage: about"},
      {"picker\n", "1: usage: picker NAME | picker none"},
      {"interface-access maybe\n", "1: interface-access: argument 1 must be on, off or silent"},
      {"interface-access \"on\"\n", "1: interface-access: argument 1 must be on, off or silent"},
      {"set X \"v\"\n", "1: set: argument 1 must be a [Variable]"},
      {"set [] \"v\"\n", "1: set: argument 1 must be a [Variable]"},
      {"set [X]\n", "1: usage: set [VAR] VALUE"},
      {"print\n", "1: usage: print VALUE..."},
      {"print bare\n", "1: print: argument 1 must be a [Variable] or a \"quoted\" text"},
      {"expect [A]\n", "1: usage: expect VALUE VALUE"},
      {"expect-unset X\n", "1: expect-unset: argument 1 must be a [Variable]"},
      {"expect-writes x\n", "1: expect-writes: argument 1 must be a number"},
      {"expect-slot 1 x\n", "1: expect-slot: argument 2 must be a \"quoted\" text or null"},
      {"expect-child-size R 1\n", "1: usage: expect-child-size NAME W H"},
      // What the host or the plug-in refuses while running.
      {"action Nope \"a\"\n", "1: unknown action 'Nope'"},
      {"action LiveQRCreate \"Rect1\"\n", "1: LiveQRCreate takes 2 parameters, 1 given"},
      {"edit LiveQRCreate \"a\"\n", "1: LiveQRCreate takes 2 parameters, 1 given"},
      {"rectangle R -5 10\n", "1: invalid rectangle size -5 x 10"},
      {"resize Nope 1 1\n", "1: there is no object named Nope"},
      {"notify Nope 1\n", "1: there is no object named Nope"},
      {"expect-children Nope 1\n", "1: there is no object named Nope"},
      {"rectangle R 10 10\nexpect-child-size R 1 1\n", "2: the window of R has no child windows"},
      {"expect [A] \"b\"\n", "1: expected [A] to be \"b\", got (unset)"},
      {"set [A] \"1\"\nexpect-unset [A]\n", "2: expected [A] to be unset, got \"1\""},
      {"expect-result 7\n", "1: expect-result before any action or edit"},
      {"expect-blocks 5\n", "1: expected 5 global blocks held by the plug-in, got 0"},
      {"expect-failed-frees 1\n", "1: expected 1 failed frees, got 0"},
      {"expect-slot 1 \"a\"\n", "1: the last edit has 0 slots, there is no slot 1"},
      {"\n\n\n\n\n\n\n\n\nprint bare\n", "10: print: argument 1 must be"},
      // The page and the plug-in's controls on it.
      {"snapshot \"page.tif\"\n", "1: a snapshot is a .png or a .bmp file, not page.tif"},
      {"dblclick Nope\n", "1: there is no object named Nope"},
      {"editor set EccLevel\n", "1: usage: editor set S V|snapshot F|ok|cancel"},
      {"rectangle R 60 60\naction LiveQRCreate \"R\" \"\"\neditor set Params.QRCode.Mask 9\n"
       "editor ok\ndblclick R\n",
       "5: the dialog refused the answer 'set Params.QRCode.Mask 9': Params.QRCode.Mask: QR "
       "code bad mask value"},
      {"rectangle R 60 60\naction LiveQRCreate \"R\" \"\"\nexpect-repaints R 5\n",
       "3: expected 5 repaints, got 2"},
      {"editor cancel\n", "1: 1 dialog answer was queued but no dialog took it"},
  };
  std::size_t number = 0;
  for (const Row& row : rows) {
    // Counted before use, so labels begin with row 1.
    ++number;
    const std::string script = WriteFile("malformed.script", row.script);
    // Runs with the default plug-in, not the fake one: rows such as those for LiveQRCreate need
    // its actions.
    const test::TCommandResult o = Host("'" + script + "'");
    const std::string label = "row " + std::to_string(number) + ": " + row.script;
    EXPECT_EQ(o.Status, 1) << label << o.Err;
    // A prefix match through rfind at position 0: the script's path, a colon, then the row's line
    // number and text.
    EXPECT_EQ(o.Err.rfind(script + ":" + row.message, 0), 0u) << label << o.Err;
    // Exactly one line break means exactly one message, so the run stopped at the first fault and
    // did not go on to report others.
    EXPECT_EQ(std::count(o.Err.begin(), o.Err.end(), '\n'), 1) << label << o.Err;
  }
  // A very long word is named, and refused like any other.
  const std::string script = WriteFile("long.script", longWord + "\n");
  const test::TCommandResult o = Host("'" + script + "'");
  EXPECT_EQ(o.Status, 1);
  // The name is compared only as far as its first letters, so how much of the word the message
  // repeats is left open.
  EXPECT_EQ(o.Err.rfind(script + ":1: unknown command www", 0), 0u);
}

// Command lines and scripts that cannot be read: a usage message (status 2)
// or the reason (status 1), never a crash.
TEST(LiveQRHost, RefusesBadCommandLinesAndUnreadableScripts) {
  const std::string dir = Dir();
  // A script without faults, so that the rows with a bad plug-in can fail only because of the
  // plug-in.
  const std::string ok = WriteFile("fine.script", "about\n");
  // Exists and can be read but is no library, which is a different failure from a path that leads
  // nowhere.
  const std::string notAPlugIn = WriteFile("not-a-plugin.plg", "plain text\n");
  struct Row {
    std::string arguments;
    std::string redirection;  // empty: an empty standard input
    int status;
    std::string message;  // the start of standard error
  };
  // The rows with status 2 fail on the command line itself. A bare -- is refused like any unknown
  // option, and --trace and --prefill-identity take no value, so the pair still lacks a script. In
  // the rows with status 1 the arguments are fine but a file is not: "<&-" closes standard input,
  // and redirecting it from a folder lets the open succeed but the read fail.
  const Row rows[] = {
      {"", "", 2, "liveqr-host: no script given\nusage: liveqr-host"},
      {"--bogus x", "", 2, "liveqr-host: unknown option --bogus\nusage: liveqr-host"},
      {"-x '" + ok + "'", "", 2, "liveqr-host: unknown option -x\n"},
      {"-- '" + ok + "'", "", 2, "liveqr-host: unknown option --\n"},
      {"--plugin", "", 2, "liveqr-host: --plugin needs a file\n"},
      {"a b", "", 2, "liveqr-host: only one script, please\n"},
      {"--trace --prefill-identity", "", 2, "liveqr-host: no script given\n"},
      {"'" + dir + "'", "", 1, "liveqr-host: cannot read " + dir + ": Is a directory\n"},
      {"no-such.script", "", 1,
       "liveqr-host: cannot read no-such.script: No such file or directory\n"},
      {"'" + dir + "nothing/here.script'", "", 1,
       "liveqr-host: cannot read " + dir + "nothing/here.script: No such file or directory\n"},
      {"-", "<&-", 1, "liveqr-host: cannot read standard input: Bad file descriptor\n"},
      {"-", "<'" + dir + "'", 1, "liveqr-host: cannot read standard input: Is a directory\n"},
      {"--plugin '" + dir + "no-such.plg' '" + ok + "'", "", 1, dir + "no-such.plg"},
      {"--plugin '" + dir + "' '" + ok + "'", "", 1, dir},
      {"--plugin '" + notAPlugIn + "' '" + ok + "'", "", 1, notAPlugIn},
      {"--plugin '' '" + ok + "'", "", 1, ""},
  };
  std::size_t number = 0;
  for (const Row& row : rows) {
    ++number;
    // A row with its own redirection must not go through Host, which would add a second one for
    // the same input.
    const test::TCommandResult o = row.redirection.empty()
                                       ? Host(row.arguments)
                                       : HostWithInput(row.arguments, row.redirection);
    const std::string label = "row " + std::to_string(number) + ": " + row.arguments;
    EXPECT_EQ(o.Status, row.status) << label << o.Err;
    EXPECT_EQ(o.Err.rfind(row.message, 0), 0u) << label << o.Err;
    // The prefix check cannot fail when a row expects no particular text, so this makes sure that
    // a reason was given at all.
    EXPECT_FALSE(o.Err.empty()) << label;
  }
}

// An action called by id with fewer texts than it reads gets nulls for the
// rest: the plug-in reports the missing rectangle instead of reading past
// the parameters.
TEST(LiveQRHost, ActionByIdWithTooFewTextsReadsNulls) {
  // The doubled blank in the expected text is where the name would stand, as the null is taken for
  // an empty one. The remaining calls check no value: they only have to come back without ending
  // the script.
  const test::TCommandResult o = Host("-",
                                      "action-id 1\n"
                                      "expect [LastError] \"An object named  does not exist.\"\n"
                                      "action-id 3\n"
                                      "action-id 10 \"Rect1\"\n"
                                      "action-id 4\n");
  // A refusal that the plug-in reports through [LastError] is no failure of the script, so the
  // status stays 0.
  EXPECT_EQ(o.Status, 0) << o.Err;
  EXPECT_EQ(o.Err, "");
}

// A property dialog called by id with fewer slots than it reads gets empty
// ones for the rest; what it writes into them on OK is the host's to release.
TEST(LiveQRHost, EditByIdWithTooFewSlotsReadsEmptySlots) {
  // The dialog answer is queued first because the edit on the following line opens the dialog and
  // needs it at once. One dialog is confirmed and one cancelled, and the count of failed frees
  // then covers both ways out.
  const test::TCommandResult o = Host("-",
                                      "dialog ok\n"
                                      "edit-id 10 \"Rect1\"\n"
                                      "dialog cancel\n"
                                      "edit-id 4\n"
                                      "expect-failed-frees 0\n");
  EXPECT_EQ(o.Status, 0) << o.Err;
  EXPECT_EQ(o.Err, "");
}

}  // namespace
