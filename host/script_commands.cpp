// The commands of host scripts: how each is written, its help and its
// handler, one row each. A new command is a row here; the parser and --help
// take it from the table.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/script.h"
#include "host/script_runner.h"
#include "platform/os/clipboard.h"
#include "platform/os/fault_injection.h"
#include "platform/os/test_hooks.h"
#include "platform/os/window_system.h"

namespace liveqr::host {
namespace {

using Args = std::vector<Token>;

// A failed expectation or bad argument; the runner adds the file and line.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A token that is no number would read as 0, so callers pass only checked ones: by Arg::Number, or
// by the accepts function in the case of expect-clipboard.
std::int32_t Number(const Token& token) {
  std::int32_t value = 0;
  ParseScriptNumber(token.text, value);  // the parser checked the form
  return value;
}

// Drops the quoted flag, so it suits arguments where a word and a quoted text mean the same.
// Starting at or past the end gives an empty list, as for an action without parameters.
std::vector<std::string> Texts(const Args& args, std::size_t from) {
  std::vector<std::string> texts;
  for (std::size_t i = from; i < args.size(); ++i) texts.push_back(args[i].text);
  return texts;
}

// Keeps what Texts would lose: a quoted text, even an empty one or "null", becomes a present slot,
// the bare word an absent one.
std::vector<std::optional<std::string>> Slots(const Args& args, std::size_t from) {
  std::vector<std::optional<std::string>> slots;
  for (std::size_t i = from; i < args.size(); ++i) {
    if (args[i].quoted) {
      slots.emplace_back(args[i].text);
    } else {
      slots.emplace_back(std::nullopt);  // the word null
    }
  }
  return slots;
}

// The bare word null stands for an absent slot, as it does in scripts.
std::string ShowSlot(const std::optional<std::string>& slot) {
  return slot ? Quote(*slot) : std::string("null");
}

// The text of a VALUE argument; unset variables read as empty.
std::string ValueOf(const ScriptState& s, const Token& token) {
  if (token.quoted) return token.text;
  // Unset and empty are the same from here on; Show and RunExpect ask the host again where a
  // message has to tell them apart.
  return s.host.Variable(token.text).value_or("");
}

// How print shows a VALUE argument.
std::string Show(const ScriptState& s, const Token& token) {
  if (token.quoted) return token.text;
  const std::optional<std::string> value = s.host.Variable(token.text);
  // Gives [A] = "text" or [A] = (unset), so an unset variable does not look like an empty one.
  return token.text + " = " + (value ? Quote(*value) : std::string("(unset)"));
}

// The actual value is 64 bits wide so that counts and differences are compared without being
// narrowed. what is placed after the expected number: "expected 2 variable writes, got 3".
void ExpectNumber(const char* what, std::int64_t actual, std::int32_t expected) {
  if (actual != expected) {
    throw Failure(std::string("expected ") + std::to_string(expected) + " " + what + ", got " +
                  std::to_string(actual));
  }
}

// The host answers 0 for an unknown name; raising here lets callers use the window without a check
// of their own.
HWND ObjectWindow(const ScriptState& s, const Token& name) {
  const HWND window = s.host.ObjectWindow(name.text);
  if (window == 0) throw Failure("there is no object named " + name.text);
  return window;
}

// Runs a step that calls the plug-in, recording the variables it sets, the
// message boxes it shows and the paints inside each object, for the
// expectations that follow.
template <typename Body>
void CallPlugIn(ScriptState& s, Body body) {
  // Only the number of writes so far is kept; expect-writes subtracts it from the number after the
  // step.
  s.writesBefore = s.host.VariableWrites().size();
  const std::size_t boxesBefore = s.host.MessageBoxes().size();
  // Cleared first so that names recorded by an earlier step do not linger.
  s.paintsBefore.clear();
  for (const std::string& name : s.host.ObjectNames())
    s.paintsBefore[name] = s.host.PaintsInside(name);
  // An exception from body leaves here, before any of the after records below are taken.
  body();
  // Idle comes before the counts, so paints, boxes and variable writes that happen in it still
  // belong to this step.
  s.host.Idle();
  s.writesAfter = s.host.VariableWrites().size();
  s.lastBoxes = s.host.MessageBoxes();
  // Removes the boxes shown before the step: with 3 before and 5 now, the last 2 remain. This
  // needs the host's record to grow only at its end.
  s.lastBoxes.erase(s.lastBoxes.begin(),
                    s.lastBoxes.begin() + static_cast<std::ptrdiff_t>(boxesBefore));
  s.paintsAfter.clear();
  // The names are asked for again because body may have changed the set of objects;
  // RunExpectRepaints reads a name missing on either side as 0.
  for (const std::string& name : s.host.ObjectNames())
    s.paintsAfter[name] = s.host.PaintsInside(name);
}

// edit and edit-id: the call, then the result and the slots printed.
template <typename Call>
void Edit(ScriptState& s, const Args& a, Call call) {
  // call runs inside the recorded step, so the expectations on writes, boxes and repaints apply to
  // an edit as they do to an action.
  CallPlugIn(s, [&] {
    const EditResult edit = call();
    // Result and slots are stored before anything is printed; expect-result and expect-slot read
    // them later.
    s.lastResult = edit.result;
    s.lastSlots = edit.slots;
    s.out << "edit " << a[0].text << " = " << edit.result << " [";
    for (std::size_t i = 0; i < edit.slots.size(); ++i) {
      s.out << (i ? ", " : "") << ShowSlot(edit.slots[i]);
    }
    s.out << "]\n";
  });
}

// Answers queued for the dialog that opens next.
void QueueAnswer(ScriptState&, const Args& a) {
  // All arguments together form one answer: editor set S V queues the three texts set, S and V.
  // The plug-in is not called here, so the records of the last step stay as they are.
  QueueUserInput(Texts(a, 0));
}

void RunAbout(ScriptState& s, const Args& a) {
  // The row's accepts function has let through nothing but no argument, ok or close. The answer
  // has to be queued by an earlier line, since the bare form opens the box itself.
  if (a.empty()) {
    CallPlugIn(s, [&] { s.host.About(); });
  } else {
    QueueAnswer(s, a);
  }
}

void RunExpect(ScriptState& s, const Args& a) {
  // Equality follows ValueOf, so expect [A] "" passes for an unset variable as well; expect-unset
  // is the command that tells the two apart.
  if (ValueOf(s, a[0]) == ValueOf(s, a[1])) return;
  // Looked up again without the fallback to empty, so the message can say (unset) for the left
  // side. With [A] unset, expect [A] "1" reports that it got (unset).
  const std::optional<std::string> left =
      a[0].quoted ? std::optional<std::string>(a[0].text) : s.host.Variable(a[0].text);
  throw Failure("expected " + (a[0].quoted ? Quote(a[0].text) : a[0].text) + " to be " +
                Quote(ValueOf(s, a[1])) + ", got " +
                (left ? Quote(*left) : std::string("(unset)")));
}

void RunExpectSlot(ScriptState& s, const Args& a) {
  const std::int32_t n = Number(a[0]);
  // Slots count from 1. The test for n < 1 comes first, so the cast to an unsigned type sees
  // positive numbers only; before any edit the list is empty and every n fails.
  if (n < 1 || static_cast<std::size_t>(n) > s.lastSlots.size()) {
    throw Failure("the last edit has " + std::to_string(s.lastSlots.size()) +
                  " slots, there is no slot " + std::to_string(n));
  }
  // The command takes exactly two arguments, so the list made from index 1 has one element.
  const std::optional<std::string> expected = Slots(a, 1).front();
  const std::optional<std::string>& actual = s.lastSlots[static_cast<std::size_t>(n) - 1];
  // Compares optionals: an absent slot equals only an absent one, and differs from an empty text.
  if (actual != expected) {
    throw Failure("expected slot " + std::to_string(n) + " to hold " + ShowSlot(expected) +
                  ", got " + ShowSlot(actual));
  }
}

void RunExpectChildSize(ScriptState& s, const Args& a) {
  const std::vector<HWND> children = GetChildWindows(ObjectWindow(s, a[0]));
  // Without this the loop below would have nothing to check and the expectation would pass.
  if (children.empty()) throw Failure("the window of " + a[0].text + " has no child windows");
  for (const HWND child : children) {
    TRect client;
    GetClientRect(child, &client);
    // A client rectangle starts at 0, 0, so Right and Bottom are its width and height. Every child
    // must match; the first that does not is named in the error.
    if (client.Right != Number(a[1]) || client.Bottom != Number(a[2])) {
      throw Failure("expected child window " + std::to_string(child) + " to be " + a[1].text +
                    " x " + a[2].text + ", it is " + std::to_string(client.Right) + " x " +
                    std::to_string(client.Bottom));
    }
  }
}

void RunExpectMessageBox(ScriptState& s, const Args& a) {
  std::string shown;
  // One box with exactly this text is enough, whatever others were shown. Texts that do not match
  // are gathered for the message.
  for (const TMessageBoxRecord& box : s.lastBoxes) {
    if (box.text == a[0].text) return;
    shown += (shown.empty() ? "" : ", ") + Quote(box.text);
  }
  throw Failure("expected a message box " + Quote(a[0].text) + ", the last command showed " +
                (shown.empty() ? std::string("none") : shown));
}

void RunExpectRepaints(ScriptState& s, const Args& a) {
  // Resolved first so that an unknown name raises its own error instead of counting as 0 repaints.
  const HWND window = ObjectWindow(s, a[0]);
  // The object may be named in another case than the host's record spells it.
  std::string key;
  // Finds the recorded spelling by comparing windows, as two spellings of one object lead to the
  // same window.
  for (const auto& [name, count] : s.paintsAfter) {
    if (s.host.ObjectWindow(name) == window) key = name;
  }
  // An object without an entry counts as 0, such as one that did not exist before the step. The
  // counts become signed here, ahead of the subtraction.
  const auto paints = [&](const std::map<std::string, std::size_t>& counts) {
    const auto found = counts.find(key);
    return found == counts.end() ? std::int64_t{0} : static_cast<std::int64_t>(found->second);
  };
  // With 4 paints before the step and 6 after it, the object was repainted 2 times.
  ExpectNumber("repaints", paints(s.paintsAfter) - paints(s.paintsBefore), Number(a[1]));
}

void RunExpectClipboard(ScriptState& s, const Args& a) {
  ClipboardPicture expected;
  // For empty, the default ClipboardPicture is what the clipboard is compared with; its kind and
  // sizes are left as constructed.
  if (a[0].text != "empty") {
    // The accepts function admits only bitmap, emf and empty, so what is not bitmap here is emf.
    expected.kind = a[0].text == "bitmap" ? ClipboardPicture::Bitmap : ClipboardPicture::Metafile;
    expected.width = Number(a[1]);
    expected.height = Number(a[2]);
  }
  const ClipboardPicture actual = s.host.ReadClipboard();
  if (actual.kind != expected.kind || actual.width != expected.width ||
      actual.height != expected.height) {
    throw Failure("expected the clipboard to hold " + DescribeClipboard(expected) + ", it holds " +
                  DescribeClipboard(actual));
  }
}

#ifdef LIVEQR_FAULT_INJECTION
void RunFaults(ScriptState&, const Args& a) {
  std::string error;
  // A plan that cannot be read fails at this script line, with the reason SetFaultPlan wrote into
  // error.
  if (!SetFaultPlan(a[0].text == "off" ? "" : a[0].text, &error))
    throw Failure("the fault plan " + Quote(a[0].text) + " cannot be read: " + error);
}

void RunPrintFaults(ScriptState& s, const Args&) {
  // Totals and lines come from this one copy of the counts, so they agree with each other.
  const std::vector<TFaultCount> counts = FaultCounts();
  std::uint64_t calls = 0, failed = 0;
  for (const TFaultCount& count : counts) {
    calls += count.Calls;
    failed += count.Failed;
  }
  s.out << "faults: " << calls << " calls, " << failed << " failed\n";
  for (const TFaultCount& count : counts) {
    s.out << "  " << count.Site << " (" << FaultKindName(count.Kind) << "): " << count.Calls
          << " calls, " << count.Failed << " failed\n";
  }
}
#endif

// Checks windows, graphics objects, global blocks and the clipboard in turn; the first that fails
// raises, so later ones go unreported. Dialogs still open or objects still held at this moment
// count, hence it belongs after the plug-in has finished its work.
void RunExpectNoLeaks(ScriptState& s, const Args&) {
  ExpectNumber("windows besides the host's",
               static_cast<std::int64_t>(WindowCount() - s.host.HostWindowCount()), 0);
  // Between 0 and 2: one for a bitmap, one for an enhanced metafile. With both on the clipboard,
  // two graphics objects may exist.
  const std::size_t onClipboard = (IsClipboardFormatAvailable(CF_BITMAP) ? 1 : 0) +
                                  (IsClipboardFormatAvailable(CF_ENHMETAFILE) ? 1 : 0);
  // The back end counts the objects its own module made (on Windows the host's, with the
  // clipboard's handed over elsewhere): at most what the clipboard holds may be left.
  if (GraphicsObjectCount() > onClipboard) {
    throw Failure("expected no graphics objects besides the clipboard's " +
                  std::to_string(onClipboard) + ", got " + std::to_string(GraphicsObjectCount()));
  }
  ExpectNumber("global blocks held by the plug-in", s.host.PlugInHeldBlocks(), 0);
  // An open clipboard is acceptable while the host itself plays the other program that holds it,
  // as after clipboard-hold.
  if (GetOpenClipboardWindow() != 0 && !s.host.ClipboardHeld())
    throw Failure("window " + std::to_string(GetOpenClipboardWindow()) +
                  " holds the clipboard open");
}

void RunExpectSystemObjects(ScriptState& s, const Args&) {
  // The mark is optional and empty until mark-system-objects has run; without it there is nothing
  // to compare with.
  if (!s.markedObjects) throw Failure("expect-system-objects before mark-system-objects");
  const TSystemObjects now = SystemObjectCounts();
  // The counts must be equal, so fewer objects than at the mark fail too: 12 marked and 11 now is
  // an error.
  ExpectNumber("windows of the process", static_cast<std::int64_t>(now.Windows),
               static_cast<std::int32_t>(s.markedObjects->Windows));
  ExpectNumber("graphics objects of the process", static_cast<std::int64_t>(now.Graphics),
               static_cast<std::int32_t>(s.markedObjects->Graphics));
}

// Tests the number of arguments before looking at the first one, so a[0] exists for any count from
// 1 up. Verbs are compared exactly, in lower case as the rows list them.
bool VerbIs(const Args& a, std::size_t count, std::initializer_list<const char*> verbs) {
  if (a.size() != count) return false;
  for (const char* verb : verbs) {
    if (a[0].text == verb) return true;
  }
  return false;
}

}  // namespace

// The table is built on the first call and kept for the life of the program. Each parsed Command
// holds a pointer to its row, so rows must not be moved or changed later. A handler gets arguments
// whose count, kinds and form the parser has checked, and reports a failure by throwing.
const std::vector<CommandRow>& ScriptCommands() {
  // clang-format off
  static const std::vector<CommandRow> commands = {
      {"rectangle", {Arg::Name, Arg::Number, Arg::Number}, false, "rectangle NAME W H",
       "add a Rectangle object whose window has a client area of width W and height H", nullptr,
       [](ScriptState& s, const Args& a) {
         // Not wrapped in CallPlugIn, so the writes, boxes and repaints recorded for the previous
         // step can still be checked after it.
         s.host.AddRectangle(a[0].text, Number(a[1]), Number(a[2]));
       }},
      {"resize", {Arg::Name, Arg::Number, Arg::Number}, false, "resize NAME W H",
       "size the object's window, then send 0x04FA (LParam 4) to its children", nullptr,
       [](ScriptState& s, const Args& a) {
         // Runs as a recorded step because the children receive a message, and the paints that
         // follow are what expect-repaints counts.
         CallPlugIn(s, [&] { s.host.ResizeRectangle(a[0].text, Number(a[1]), Number(a[2])); });
       }},
      {"notify", {Arg::Name, Arg::Number}, false, "notify NAME LPARAM",
       "send 0x04FA with LPARAM to each child window of the object", nullptr,
       [](ScriptState& s, const Args& a) {
         CallPlugIn(s, [&] { s.host.NotifyChildren(a[0].text, Number(a[1])); });
       }},
      {"action", {Arg::Name, Arg::Text}, true, "action NAME TEXT...",
       "run a registered action (parameter count checked); [VAR] references in parameters "
       "of type code 1 are replaced by the values of existing variables", nullptr,
       [](ScriptState& s, const Args& a) {
         // A reference has to be written in quotes, "[A]", because the row takes Arg::Text and a
         // bare [A] is refused by the parser. Without parameters Texts(a, 1) is empty, which the
         // repeating kind allows.
         CallPlugIn(s, [&] { s.lastResult = s.host.RunAction(a[0].text, Texts(a, 1)); });
       }},
      {"action-id", {Arg::Number, Arg::Text}, true, "action-id N TEXT...",
       "call plExecAction with the id N and the texts verbatim, unchecked", nullptr,
       [](ScriptState& s, const Args& a) {
         // Stores into the same lastResult as action, so expect-result works after either.
         CallPlugIn(s, [&] { s.lastResult = s.host.ExecAction(Number(a[0]), Texts(a, 1)); });
       }},
      {"edit", {Arg::Name, Arg::Slot}, true, "edit NAME SLOT...",
       "call plEditAction with the parameters in slots; prints the result and the slots", nullptr,
       [](ScriptState& s, const Args& a) {
         // Passing the name picks the EditAction overload that takes a text; edit-id below passes
         // a number to the other one.
         Edit(s, a, [&] { return s.host.EditAction(a[0].text, Slots(a, 1)); });
       }},
      {"edit-id", {Arg::Number, Arg::Slot}, true, "edit-id N SLOT...",
       "the same with the id N, unchecked", nullptr,
       [](ScriptState& s, const Args& a) {
         Edit(s, a, [&] { return s.host.EditAction(Number(a[0]), Slots(a, 1)); });
       }},
      {"message", {Arg::Number}, false, "message N", "call plMessage(N)", nullptr,
       [](ScriptState& s, const Args& a) { CallPlugIn(s, [&] { s.host.Message(Number(a[0])); }); }},
      {"about", {Arg::Name}, true, "about | about ok|close",
       "about alone calls plAbout(); about ok and about close queue the user's answer to the "
       "About box, before the call: press its OK button, or its close box",
       [](const Args& a) { return a.empty() || VerbIs(a, 1, {"ok", "close"}); },
       RunAbout},
      {"picker", {Arg::Name}, false, "picker NAME | picker none",
       "the object a user picks on interface request 8, or none: the user cancels", nullptr,
       [](ScriptState& s, const Args& a) {
         // Only the bare word means that the user cancels; a quoted "none" picks an object of that
         // name.
         const bool none = !a[0].quoted && a[0].text == "none";
         s.host.SetPickerAnswer(none ? std::nullopt : std::optional<std::string>(a[0].text));
       }},
      {"interface-access", {Arg::Mode}, false, "interface-access on|off|silent",
       "off: register no interface callback (older hosts); silent: request 6 leaves its "
       "slot null", nullptr,
       [](ScriptState& s, const Args& a) {
         // A recorded step like the actions, so the records of the step before it are replaced.
         CallPlugIn(s, [&] {
           // The last branch needs no test of its own: Arg::Mode admits on, off and silent, and
           // nothing else.
           s.host.SetInterfaceAccess(a[0].text == "on"    ? InterfaceAccess::On
                                     : a[0].text == "off" ? InterfaceAccess::Off
                                                          : InterfaceAccess::Silent);
         });
       }},
      {"set", {Arg::Variable, Arg::Value}, false, "set [VAR] VALUE", "set a host variable", nullptr,
       [](ScriptState& s, const Args& a) { s.host.SetVariable(a[0].text, ValueOf(s, a[1])); }},
      {"print", {Arg::Value}, true, "print VALUE...",
       "print the values on one line: [VAR] = \"text\" or [VAR] = (unset); texts as they are",
       nullptr,
       [](ScriptState& s, const Args& a) {
         // Values are separated by one blank: print "a" [X] writes a [X] = "1" when X holds 1.
         for (std::size_t i = 0; i < a.size(); ++i) s.out << (i ? " " : "") << Show(s, a[i]);
         s.out << '\n';
       }},
      {"expect", {Arg::Value, Arg::Value}, false, "expect VALUE VALUE",
       "fail unless both are equal (an unset variable reads as empty)", nullptr, RunExpect},
      {"expect-unset", {Arg::Variable}, false, "expect-unset [VAR]",
       "fail when the variable is set", nullptr,
       [](ScriptState& s, const Args& a) {
         // An empty value counts as set and fails here, although expect would treat it like an
         // unset one.
         if (const std::optional<std::string> value = s.host.Variable(a[0].text))
           throw Failure("expected " + a[0].text + " to be unset, got " + Quote(*value));
       }},
      {"expect-result", {Arg::Number}, false, "expect-result N",
       "fail unless the last action or edit returned N", nullptr,
       [](ScriptState& s, const Args& a) {
         // lastResult is shared by action, action-id, edit and edit-id; while none has stored a
         // value there is no result to compare.
         if (!s.lastResult) throw Failure("expect-result before any action or edit");
         ExpectNumber("as the result", *s.lastResult, Number(a[0]));
       }},
      {"expect-writes", {Arg::Number}, false, "expect-writes N",
       "fail unless the last command that called the plug-in made it set N variables", nullptr,
       [](ScriptState& s, const Args& a) {
         // Both counts come from the last CallPlugIn. Writes are counted one by one, so setting
         // the same variable twice gives 2 if the host records both; a set command in between does
         // not move either count.
         ExpectNumber("variable writes", static_cast<std::int64_t>(s.writesAfter - s.writesBefore),
                      Number(a[0]));
       }},
      {"expect-slot", {Arg::Number, Arg::Slot}, false, "expect-slot N SLOT",
       "fail unless slot N (from 1) of the last edit holds SLOT", nullptr, RunExpectSlot},
      {"expect-blocks", {Arg::Number}, false, "expect-blocks N",
       "fail unless the plug-in holds N live global blocks (all live blocks but the host's)",
       nullptr,
       [](ScriptState& s, const Args& a) {
         ExpectNumber("global blocks held by the plug-in", s.host.PlugInHeldBlocks(),
                      Number(a[0]));
       }},
      {"expect-failed-frees", {Arg::Number}, false, "expect-failed-frees N",
       "fail unless N releases of global blocks were refused", nullptr,
       [](ScriptState& s, const Args& a) {
         // The host's count is compared as it stands, with no earlier count subtracted as
         // expect-writes does.
         ExpectNumber("failed frees", static_cast<std::int64_t>(s.host.FailedFrees()),
                      Number(a[0]));
       }},
      {"expect-children", {Arg::Name, Arg::Number}, false, "expect-children NAME N",
       "fail unless the object's window has N child windows", nullptr,
       [](ScriptState& s, const Args& a) {
         // ObjectWindow raises for an unknown name, so N = 0 passes only for an object that
         // exists.
         ExpectNumber("child windows",
                      static_cast<std::int64_t>(GetChildWindows(ObjectWindow(s, a[0])).size()),
                      Number(a[1]));
       }},
      {"expect-child-size", {Arg::Name, Arg::Number, Arg::Number}, false,
       "expect-child-size NAME W H",
       "fail unless the object's window has child windows, each with a client area of width W and "
       "height H", nullptr, RunExpectChildSize},
      {"snapshot", {Arg::Name}, false, "snapshot FILE",
       "write the page as a screen shows it, objects and plug-in windows included, to FILE: a PNG "
       "file, or BMP for a name ending in .bmp", nullptr,
       [](ScriptState& s, const Args& a) { s.host.Snapshot(a[0].text); }},
      {"dblclick", {Arg::Name}, false, "dblclick NAME",
       "double-click the centre of the object (the window there receives the button messages)",
       nullptr,
       [](ScriptState& s, const Args& a) {
         // Dialog answers must be queued on earlier lines: a modal dialog opened by the
         // double-click runs before DoubleClick returns.
         CallPlugIn(s, [&] { s.host.DoubleClick(a[0].text); });
       }},
      {"editor", {Arg::Name}, true, "editor set S V|snapshot F|ok|cancel",
       "queue the user's next answer to a modal dialog (the barcode settings editor that a "
       "dblclick opens), before the dblclick: set SETTING VALUE changes a setting, snapshot FILE "
       "writes a picture of the dialog (PNG, or BMP), ok and cancel press the buttons",
       [](const Args& a) {
         // The kinds alone would allow any number of names, even none. Pairing each verb with its
         // count refuses a bare editor as well as editor set S, which lacks its value.
         return VerbIs(a, 1, {"ok", "cancel"}) || VerbIs(a, 2, {"snapshot"}) ||
                VerbIs(a, 3, {"set"});
       },
       QueueAnswer},
      {"dialog", {Arg::Name}, true, "dialog ANSWER",
       "queue the user's next answer to a modal dialog (an action's property dialog that edit "
       "opens), before the edit: ok, cancel, esc, enter, tab or close (the close box), key K "
       "(Tab, Shift+Tab, Enter, Esc, Backspace, Delete, Home, End, Left, Right, Alt+LETTER), type "
       "FIELD TEXT (focus the field as Tab does, which selects its text, and type), click NAME "
       "(a button or the picker button SpeedButton1), expect NAME TEXT (fail unless the control "
       "NAME reads TEXT: a field its text, a label or button its caption, SpeedButton1 its "
       "tooltip, Caption the dialog's caption)",
       [](const Args& a) {
         // The verbs are grouped by how many arguments they need, the verb included: type FIELD
         // TEXT has 3. A new verb must go into the group of its length.
         return VerbIs(a, 1, {"ok", "cancel", "esc", "enter", "tab", "close"}) ||
                VerbIs(a, 2, {"key", "click"}) || VerbIs(a, 3, {"type", "expect"});
       },
       QueueAnswer},
      {"snapshot-dialog", {Arg::Name}, false, "snapshot-dialog FILE",
       "queue a picture of the next modal dialog as it stands after the answers queued before "
       "this one, frame and caption included: PNG, or BMP for a name ending in .bmp", nullptr,
       [](ScriptState&, const Args& a) { QueueUserInput({"snapshot", a[0].text}); }},
      {"expect-message-box", {Arg::Text}, false, "expect-message-box TEXT",
       "fail unless the last command that called the plug-in showed a message box with TEXT",
       nullptr, RunExpectMessageBox},
      {"expect-repaints", {Arg::Name, Arg::Number}, false, "expect-repaints NAME N",
       "fail unless the windows inside the object painted N times during the last command that "
       "called the plug-in", nullptr, RunExpectRepaints},
      {"print-hint", {Arg::Name}, false, "print-hint NAME",
       "print the hint text of the control at the centre of the object", nullptr,
       [](ScriptState& s, const Args& a) {
         // An object without a control at its centre is printed as such and does not fail the
         // script.
         const std::optional<std::string> hint = s.host.Hint(a[0].text);
         s.out << "hint " << a[0].text << " = "
               << (hint ? Quote(*hint) : std::string("(no control)")) << '\n';
       }},
      {"clipboard-save", {Arg::Name}, false, "clipboard-save FILE",
       "write what the clipboard holds to FILE: a bitmap as PNG, or BMP for a name ending in "
       ".bmp; an enhanced metafile to a name ending in .emf", nullptr,
       [](ScriptState& s, const Args& a) { s.host.SaveClipboard(a[0].text); }},
      {"clipboard-hold", {}, false, "clipboard-hold",
       "another program opens the clipboard and keeps it open", nullptr,
       [](ScriptState& s, const Args&) { s.host.HoldClipboard(); }},
      {"clipboard-release", {}, false, "clipboard-release",
       "the other program closes the clipboard again", nullptr,
       [](ScriptState& s, const Args&) {
         // A release without a hold is taken as a mistake in the script and fails, rather than
         // passing without effect.
         if (!s.host.ClipboardHeld()) throw Failure("no other program holds the clipboard");
         s.host.ReleaseClipboard();
       }},
      {"expect-clipboard", {Arg::Name}, true, "expect-clipboard KIND [W H]",
       "fail unless the clipboard holds what KIND says: bitmap W H, a bitmap of W x H pixels; emf "
       "W H, an enhanced metafile whose frame is W x H pixels of the screen; empty, nothing",
       [](const Args& a) {
         // The row's kind is Name, so the sizes are checked as numbers here; RunExpectClipboard
         // relies on that when it calls Number. VerbIs stands first because it makes sure that
         // a[1] and a[2] exist.
         const bool sized = VerbIs(a, 3, {"bitmap", "emf"}) && FitsArg(Arg::Number, a[1]) &&
                            FitsArg(Arg::Number, a[2]);
         return sized || VerbIs(a, 1, {"empty"});
       },
       RunExpectClipboard},
      {"expect-windows", {Arg::Number}, false, "expect-windows N",
       "fail unless N windows exist besides the host's own (the page, its objects, the program "
       "holding the clipboard)", nullptr,
       [](ScriptState& s, const Args& a) {
         // The same difference that expect-no-leaks wants to be 0, for moments when the plug-in
         // rightly has windows open.
         ExpectNumber("windows besides the host's",
                      static_cast<std::int64_t>(WindowCount() - s.host.HostWindowCount()),
                      Number(a[0]));
       }},
      {"expect-graphics-objects", {Arg::Number}, false, "expect-graphics-objects N",
       "fail unless N bitmaps and enhanced metafiles of the system exist, the clipboard's "
       "included", nullptr,
       [](ScriptState&, const Args& a) {
         // Counts the clipboard's objects too, unlike expect-no-leaks, which allows for them: a
         // script that has copied one bitmap expects at least 1 here.
         ExpectNumber("graphics objects", static_cast<std::int64_t>(GraphicsObjectCount()),
                      Number(a[0]));
       }},
      {"expect-no-leaks", {}, false, "expect-no-leaks",
       "fail unless the plug-in holds nothing of the system: no window besides the host's, no "
       "bitmap or metafile but the clipboard's, no global block, no clipboard held open", nullptr,
       RunExpectNoLeaks},
      {"clipboard-empty", {}, false, "clipboard-empty",
       "another program empties the clipboard, which releases what it held", nullptr,
       [](ScriptState& s, const Args&) { s.host.EmptyClipboardAsOther(); }},
      {"mark-system-objects", {}, false, "mark-system-objects",
       "note the windows and graphics objects the whole process holds now, as the system counts "
       "them", nullptr,
       [](ScriptState& s, const Args&) { s.markedObjects = SystemObjectCounts(); }},
      {"expect-system-objects", {}, false, "expect-system-objects",
       "fail unless the process holds as many windows and graphics objects as at "
       "mark-system-objects", nullptr, RunExpectSystemObjects},
      {"print-system-objects", {}, false, "print-system-objects",
       "print the windows and graphics objects the process holds", nullptr,
       [](ScriptState& s, const Args&) {
         // Taken once, so both printed numbers belong to the same moment.
         const TSystemObjects now = SystemObjectCounts();
         s.out << "system objects: " << now.Windows << " windows, " << now.Graphics
               << " graphics objects\n";
       }},
      {"forget-answers", {}, false, "forget-answers",
       "drop the dialog answers nobody took (a dialog that could not open takes none)", nullptr,
       [](ScriptState&, const Args&) { ClearUserInputs(); }},
#ifdef LIVEQR_FAULT_INJECTION
      {"faults", {Arg::Text}, false, "faults PLAN",
       "set the system's fault plan from here on (test builds): \"*@N\" fails the Nth "
       "fallible call, \"KIND@N\" or \"SITE@N\" the Nth of a kind (Window, GlobalMemory, "
       "Clipboard, FileWrite, ...) or of a call site (CreateWindowEx), \"...@N+\" that call and "
       "every one after it; rules separated by commas, =ERROR after one sets its system error "
       "code; \"count\" only counts, \"off\" fails nothing", nullptr, RunFaults},
      {"print-faults", {}, false, "print-faults",
       "print the fallible calls made since the fault plan was set: a line \"faults: C calls, F "
       "failed\", then one a call site", nullptr, RunPrintFaults},
#endif
  };
  // clang-format on
  return commands;
}

}  // namespace liveqr::host
