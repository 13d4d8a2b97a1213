/*
 * Feeds short scripts through ParseScript and ScriptRunner to a simulator with the fake plug-in,
 * and compares everything they print. A fresh host serves each script, so variables, objects and
 * results do not carry over. Expectations that hold print nothing, which makes an empty result
 * mean that the whole script passed. A failure ends the run and its message follows the output
 * printed so far, so one comparison shows both how far the script got and why it stopped.
 */
#include "host/script_runner.h"

#include <gtest/gtest.h>

#include <sstream>

namespace liveqr::host {
namespace {

// Runs a script against the fake plug-in; gives back what it printed, or the
// error message after what it printed.
std::string RunScript(const std::string& text, HostOptions options = {}) {
  std::ostringstream out;
  HostSimulator host(FAKE_PLUGIN, options);
  host.Start();
  try {
    // Parsing is inside the try as well, so a ScriptError from a malformed script ends up in the
    // result like one from a running command. The name "t.script" is there for the messages.
    ScriptRunner(host, out).Run(ParseScript(text, "t.script"));
  } catch (const ScriptError& e) {
    out << "error: " << e.what() << "\n";
  }
  return out.str();
}

TEST(ScriptRunner, PrintsValuesUnsetOnesVisibly) {
  // A variable is printed with its name, and its value is quoted and escaped; a quoted text is
  // printed bare. The escape \xE9 therefore comes out as a single raw byte, and the items of one
  // print are separated by a blank.
  EXPECT_EQ(RunScript("set [A] \"x \\\"y\\\"\"\n"
                      "print [A]\n"
                      "print [B]\n"
                      "print \"A is\" [A] \"\\xE9\"\n"),
            "[A] = \"x \\\"y\\\"\"\n"
            "[B] = (unset)\n"
            "A is [A] = \"x \\\"y\\\"\" \xE9\n");
}

TEST(ScriptRunner, ActionsSubstituteAndExpectationsPass) {
  // expect-writes looks at the latest action only: it is 1 after Echo, again 1 after Window, and 0
  // after the unknown id 11. The value given to [Who] by set is not counted. Near the end,
  // "message 2" makes the plug-in release the held block and remove its control, so both counts
  // fall to 0.
  EXPECT_EQ(RunScript("rectangle Rect1 200 150\n"
                      "set [Who] \"World\"\n"
                      "action Echo \"Hello [Who]\" \"[Greeting]\"\n"
                      "expect-result 1\n"
                      "expect-writes 1\n"
                      "expect [Greeting] \"Hello World\"\n"
                      "expect [Unset] \"\"           # unset reads as empty\n"
                      "expect-unset [Unset]\n"
                      "action Window \"Rect1\"\n"
                      "expect-writes 1\n"
                      "action-id 11\n"
                      "expect-result 0\n"
                      "expect-writes 0\n"
                      "picker Rect1\n"
                      "action Pick \"x\"\n"
                      "expect [Picked] \"yes Rect1\"\n"
                      "picker none\n"
                      "action Pick \"x\"\n"
                      "expect [Picked] \"no x\"\n"
                      "action Embed \"Rect1\"\n"
                      "expect-children Rect1 1\n"
                      "resize Rect1 300 100\n"
                      "expect-child-size Rect1 300 100\n"
                      "notify Rect1 5\n"
                      "expect [Ignored] \"5\"\n"
                      "action Hold\n"
                      "expect-blocks 1\n"
                      "message 2\n"
                      "expect-blocks 0\n"
                      "expect-children Rect1 0\n"
                      "expect-failed-frees 0\n"
                      "about\n"
                      "expect [About] \"shown\"\n"),
            "");
}

TEST(ScriptRunner, EditPrintsResultAndSlots) {
  // Slots are counted from 1. Echo turns the null slot into "!", while action 9 leaves its slot
  // null and returns 0. The printed line names the action the way the script did, by name or by
  // id.
  EXPECT_EQ(RunScript("edit Echo \"Rect1\" null\n"
                      "expect-result 1\n"
                      "expect-slot 1 \"Rect1!\"\n"
                      "expect-slot 2 \"!\"\n"
                      "edit-id 9 null\n"
                      "expect-slot 1 null\n"
                      "expect-result 0\n"),
            "edit Echo = 1 [\"Rect1!\", \"!\"]\n"
            "edit 9 = 0 [null]\n");
}

TEST(ScriptRunner, InterfaceAccessModes) {
  // Both modes lead to the same error text, so [LastError] is emptied in between. Otherwise the
  // second expectation would be met by what the silent mode left behind.
  EXPECT_EQ(RunScript("rectangle R 1 1\n"
                      "interface-access silent\n"
                      "action Window \"R\"\n"
                      "expect [LastError] \"no object access\"\n"
                      "set [LastError] \"\"\n"
                      "interface-access off\n"
                      "action Window \"R\"\n"
                      "expect [LastError] \"no object access\"\n"
                      "interface-access on\n"
                      "action Window \"R\"\n"
                      "expect-result 1\n"),
            "");
}

TEST(ScriptRunner, FailuresStopAtTheirLine) {
  struct Case {
    const char* label;
    const char* script;
    const char* output;
  };
  // The first row shows that nothing after a failure runs, as "after" is not printed. A variable
  // set to "" still counts as set for expect-unset. The unused editor answer is blamed on the last
  // line, 2, because it is noticed only once the script is through. The clipboard-release row
  // comes after rows that leave the clipboard held, so a hold must end with its run.
  const Case cases[] = {
      {"expect", "print \"before\"\nexpect [A] \"x\"\nprint \"after\"",
       "before\nerror: t.script:2: expected [A] to be \"x\", got (unset)\n"},
      {"expect a set variable", "set [A] \"y\"\nexpect [A] \"x\"",
       "error: t.script:2: expected [A] to be \"x\", got \"y\"\n"},
      {"expect-unset", "set [A] \"\"\nexpect-unset [A]",
       "error: t.script:2: expected [A] to be unset, got \"\"\n"},
      {"unknown action", "\n\naction LiveQRValue \"R\" \"v\"",
       "error: t.script:3: unknown action 'LiveQRValue'\n"},
      {"parameter count", "action Echo \"R\"",
       "error: t.script:1: Echo takes 2 parameters, 1 given\n"},
      {"result before any action", "expect-result 1",
       "error: t.script:1: expect-result before any action or edit\n"},
      {"result", "action-id 0\nexpect-result 1",
       "error: t.script:2: expected 1 as the result, got 0\n"},
      {"writes", "action Echo \"a\" \"[B]\"\nexpect-writes 0",
       "error: t.script:2: expected 0 variable writes, got 1\n"},
      {"blocks", "action Hold\nexpect-blocks 0",
       "error: t.script:2: expected 0 global blocks held by the plug-in, got 1\n"},
      {"slot", "edit Echo \"a\" \"b\"\nexpect-slot 3 \"x\"",
       "edit Echo = 1 [\"a!\", \"b!\"]\nerror: t.script:2: the last edit has 2 slots, there is "
       "no slot 3\n"},
      {"slot text", "edit Echo \"a\" \"b\"\nexpect-slot 2 \"b\"",
       "edit Echo = 1 [\"a!\", \"b!\"]\nerror: t.script:2: expected slot 2 to hold \"b\", got "
       "\"b!\"\n"},
      {"unknown object", "resize Nope 1 1", "error: t.script:1: there is no object named Nope\n"},
      {"child size", "rectangle R 5 5\nexpect-child-size R 5 5",
       "error: t.script:2: the window of R has no child windows\n"},
      {"snapshot type", "snapshot \"page.gif\"",
       "error: t.script:1: a snapshot is a .png or a .bmp file, not page.gif\n"},
      {"no message box", "action-id 0\nexpect-message-box \"Sorry,not supported now.\"",
       "error: t.script:2: expected a message box \"Sorry,not supported now.\", the last command "
       "showed none\n"},
      {"repaints", "rectangle R 5 5\nresize R 6 6\nexpect-repaints R 1",
       "error: t.script:3: expected 1 repaints, got 0\n"},
      {"an empty clipboard", "expect-clipboard bitmap 1 1",
       "error: t.script:1: expected the clipboard to hold a bitmap of 1 x 1, it holds nothing\n"},
      {"saving an empty clipboard", "clipboard-save \"c.png\"",
       "error: t.script:1: the clipboard is empty\n"},
      {"holding it twice", "clipboard-hold\nclipboard-hold",
       "error: t.script:2: another program holds the clipboard already\n"},
      {"reading a held clipboard", "clipboard-hold\nexpect-clipboard empty",
       "error: t.script:2: cannot open the clipboard: another program holds it open\n"},
      {"releasing what nobody holds", "clipboard-release",
       "error: t.script:1: no other program holds the clipboard\n"},
      {"windows", "rectangle R 5 5\nexpect-windows 1",
       "error: t.script:2: expected 1 windows besides the host's, got 0\n"},
      {"graphics objects", "expect-graphics-objects 3",
       "error: t.script:1: expected 3 graphics objects, got 0\n"},
      {"an editor answer nobody takes", "editor ok\nprint \"x\"",
       "x\nerror: t.script:2: 1 dialog answer was queued but no dialog took it\n"},
      {"a hint without a control", "rectangle R 5 5\nprint-hint R", "hint R = (no control)\n"},
      {"protocol error", "about\naction Ping",
       "error: t.script:2: protocol error: the plug-in called HostExtraCallback, which it "
       "should only store\n"},
  };
  // The label names the row when the comparison fails, since several outputs look alike.
  for (const Case& c : cases) EXPECT_EQ(RunScript(c.script), c.output) << c.label;
}

}  // namespace
}  // namespace liveqr::host
