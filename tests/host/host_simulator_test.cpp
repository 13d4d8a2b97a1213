/*
 * Runs the host simulator against the fake plug-in and checks both sides of their contract. Most
 * tests start a host, run actions and then read back what the simulator recorded: variables,
 * interface requests, block counts, protocol errors or the trace text. The fake plug-in reports
 * through host variables such as [Window] or [Fitted], so reading one shows what the plug-in saw.
 * Start has to come before an action can run, and Stop sends the shutdown message on which the
 * plug-in gives up its windows and blocks.
 */
#include "host/host_simulator.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/os/global_memory.h"
#include "platform/os/window_system.h"

namespace liveqr::host {
namespace {

using Texts = std::vector<std::string>;
using Slots = std::vector<std::optional<std::string>>;

TEST(PlugInLibrary, ResolvesTheNineExports) {
  PlugInLibrary library(FAKE_PLUGIN);
  const PlugInExports& e = library.Exports();
  // The entry points have different function types, so each is cast to a plain pointer to fit in
  // one list.
  for (const void* entry :
       {reinterpret_cast<const void*>(e.plRegisterPlugIn),
        reinterpret_cast<const void*>(e.plInitPlugIn),
        reinterpret_cast<const void*>(e.plExecAction),
        reinterpret_cast<const void*>(e.plEditAction), reinterpret_cast<const void*>(e.plMessage),
        reinterpret_cast<const void*>(e.plAbout),
        reinterpret_cast<const void*>(e.plRegisterScriptProcessor),
        reinterpret_cast<const void*>(e.plRegisterInterfaceAccess),
        reinterpret_cast<const void*>(e.plRegisterStreamAccess)}) {
    EXPECT_NE(entry, nullptr);
  }
}

TEST(PlugInLibrary, NamesEveryMissingExport) {
  try {
    PlugInLibrary library(INCOMPLETE_PLUGIN);
    FAIL() << "loaded a plug-in without plExecAction";
  } catch (const PlugInLoadError& e) {
    // Both missing names must appear in one message, so loading may not give up at the first
    // export it cannot find.
    EXPECT_EQ(std::string(e.what()),
              std::string(INCOMPLETE_PLUGIN) + ": missing exports plExecAction, plAbout");
  }
}

TEST(PlugInLibrary, ReportsAFileThatIsNoLibrary) {
  try {
    PlugInLibrary library("no-such-dir/LiveQR.plg");
    FAIL();
  } catch (const PlugInLoadError& e) {
    // Only the start of the message is compared, because the rest is the system loader's own
    // wording. rfind with position 0 matches nowhere but at the beginning.
    EXPECT_EQ(std::string(e.what()).rfind("no-such-dir/LiveQR.plg: cannot load the plug-in: ", 0),
              0u)
        << e.what();
  }
}

TEST(HostSimulator, StartRecordsTheRegistrationInOrder) {
  std::ostringstream trace;
  HostSimulator host(FAKE_PLUGIN, HostOptions{&trace});
  host.Start();
  const std::vector<ActionEntry>& actions = host.Actions();
  ASSERT_EQ(actions.size(), 9u);
  EXPECT_EQ(actions[0].id, 0);
  EXPECT_EQ(actions[0].name, "Fake ");  // trailing blank kept
  EXPECT_EQ(actions[0].typeCodes, std::vector<std::uint8_t>{0});
  EXPECT_EQ(actions[0].paramCount, 0);
  EXPECT_EQ(actions[1].id, 1);
  EXPECT_EQ(actions[1].name, "Echo");
  EXPECT_EQ(actions[1].hint, "Echo: text, variable");
  EXPECT_EQ(actions[1].typeCodes, (std::vector<std::uint8_t>{1, 6}));
  EXPECT_EQ(actions[1].paramCount, 2);
  EXPECT_EQ(actions[7].name, "Ping");

  EXPECT_EQ(host.Identity().title, "Fake Plug-In");
  EXPECT_EQ(host.Identity().author, "LiveQR tests");
  EXPECT_EQ(host.Identity().hint, "A plug-in for testing the host.");
  // The three blocks are title, author and hint. The plug-in allocated them, but they count as the
  // host's once handed over in the slots, which is why the plug-in's own count is 0.
  EXPECT_EQ(host.HostHeldBlocks(), 3u);
  EXPECT_EQ(host.PlugInHeldBlocks(), 0);

  // The order of the start sequence, seen in the trace.
  const std::string t = trace.str();
  const std::size_t order[] = {
      t.find("-> plRegisterPlugIn("),
      t.find("  <- HostAddActionCallback(0, \"Fake \", \"Fake Functions\", [0], 0) = true"),
      t.find("  <- HostAddActionCallback(1, \"Echo\", \"Echo: text, variable\", [1, 6], 2) = true"),
      t.find("-> plInitPlugIn(" + std::to_string(host.PageWindow()) +
             ", &null, &null, &null)\n= &\"Fake Plug-In\", &\"LiveQR tests\", "
             "&\"A plug-in for testing the host.\"\n"),
      t.find("-> plRegisterScriptProcessor(HostScriptProcessorCallback)"),
      t.find("-> plRegisterInterfaceAccess(HostInterfaceAccessCallback)"),
      t.find("-> plRegisterStreamAccess(HostStreamAccessCallback)")};
  for (std::size_t i = 0; i < std::size(order); ++i) {
    // A missing text has to be ruled out before the positions are compared: npos is the largest
    // value, so a missing last entry would otherwise pass as coming after the one before it.
    ASSERT_NE(order[i], std::string::npos) << i << "\n" << t;
    if (i > 0) {
      EXPECT_LT(order[i - 1], order[i]) << i;
    }
  }
}

TEST(HostSimulator, PrefilledIdentitySlotsAreReleasedByThePlugIn) {
  HostOptions options;
  // With this option the slots hold host texts before plInitPlugIn runs, so the plug-in's
  // SetHostString has to free each old block before storing its own.
  options.prefillIdentitySlots = true;
  std::ostringstream trace;
  options.trace = &trace;
  HostSimulator host(FAKE_PLUGIN, options);
  host.Start();
  EXPECT_EQ(host.Identity().title, "Fake Plug-In");
  EXPECT_EQ(host.PlugInHeldBlocks(), 0);  // the three host blocks are gone, not leaked
  EXPECT_EQ(host.FailedFrees(), 0u);
  EXPECT_NE(trace.str().find(", &\"(host title)\", &\"(host author)\", &\"(host hint)\")"),
            std::string::npos);
}

TEST(HostSimulator, SessionLeavesNoBlocksBehind) {
  // The counts cover the whole process, so they are taken as a baseline rather than expected to be
  // zero. The inner scope destroys the host before they are compared.
  const std::size_t before = GlobalLiveBlockCount();
  const std::size_t windows = WindowCount();
  {
    HostSimulator host(FAKE_PLUGIN);
    host.Start();
    host.AddRectangle("Rect1", 200, 150);
    host.RunAction("Hold", {});
    host.RunAction("Hold", {});
    EXPECT_EQ(host.PlugInHeldBlocks(), 2);
    // Id 1 rewrites both slots, "a" to "a!" and the null one to "!". That adds two blocks to the
    // three identity strings, hence five.
    host.EditAction("Echo", Slots{"a", std::nullopt});
    EXPECT_EQ(host.HostHeldBlocks(), 5u);  // identity strings and two edited slots
    host.RunAction("Window", {"Rect1"});
    // The variable was never set, so this takes the path on which the plug-in gets no value from
    // the host.
    host.RunAction("Read", {"[Nothing]"});
    host.Stop();  // plMessage(2) releases the held blocks
    EXPECT_EQ(host.PlugInHeldBlocks(), 0);
    EXPECT_EQ(host.HostHeldBlocks(), 0u);
    EXPECT_EQ(host.FailedFrees(), 0u);
    EXPECT_TRUE(host.ProtocolErrors().empty());
  }
  EXPECT_EQ(GlobalLiveBlockCount(), before);
  EXPECT_EQ(WindowCount(), windows);
}

TEST(HostSimulator, RunActionChecksNamesAndParameterCounts) {
  HostSimulator host(FAKE_PLUGIN);
  EXPECT_THROW(host.ExecAction(1, {"a", "[B]"}), HostError);  // not started
  host.Start();
  struct Case {
    const char* name;
    Texts params;
    const char* message;
  };
  // Action names are compared exactly, so "echo" is unknown although "Echo" exists. The messages
  // also differ in number: "1 parameter" but "2 parameters" and "0 parameters".
  const Case cases[] = {
      {"Nope", {}, "unknown action 'Nope'"},
      {"echo", {"a", "b"}, "unknown action 'echo'"},
      {"Fake ", {}, "'Fake ' is a category, not an action"},
      {"Echo", {"a"}, "Echo takes 2 parameters, 1 given"},
      {"Window", {"a", "b"}, "Window takes 1 parameter, 2 given"},
      {"Hold", {"a"}, "Hold takes 0 parameters, 1 given"},
  };
  for (const Case& c : cases) {
    try {
      host.RunAction(c.name, c.params);
      ADD_FAILURE() << c.name;
    } catch (const HostError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // Echo writes a variable whenever it runs, so an empty list shows that the refused calls never
  // reached the plug-in.
  EXPECT_TRUE(host.VariableWrites().empty());
}

TEST(HostSimulator, TextParametersGetVariablesReplacedVariableNamesDoNot) {
  HostSimulator host(FAKE_PLUGIN);
  host.Start();
  host.SetVariable("[Name]", "World");
  EXPECT_EQ(host.RunAction("Echo", {"Hello [Name]!", "[Out]"}), 1);
  EXPECT_EQ(host.Variable("[Out]"), "Hello World!");
  // The variable-name parameter (type code 6) is passed as written.
  host.SetVariable("[Target]", "[Elsewhere]");
  // Were the name replaced like a text, the write would land in [Elsewhere] and [Target] would
  // keep its old value.
  host.RunAction("Echo", {"x", "[Target]"});
  EXPECT_EQ(host.Variable("[Target]"), "x");
  EXPECT_EQ(host.Variable("[Elsewhere]"), std::nullopt);
  // Only writes made by the plug-in are listed. [Name] and the first value of [Target] were set by
  // the test and do not appear.
  EXPECT_EQ(host.VariableWrites(),
            (std::vector<VariableWrite>{{"[Out]", "Hello World!"}, {"[Target]", "x"}}));
}

TEST(HostSimulator, SubstituteVariables) {
  HostSimulator host(FAKE_PLUGIN);
  host.SetVariable("[A]", "1");
  host.SetVariable("[B]", "[A]");
  host.SetVariable("[]", "empty");
  host.SetVariable("[a b]", "spaced");
  struct Case {
    const char* text;
    const char* expected;
  };
  // In "[[A]]" the inner pair is the variable and the outer brackets stay as plain text, giving
  // "[1]". An opening or closing bracket without its partner is kept.
  const Case cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"[A]", "1"},
      {"x[A]y[A]z", "x1y1z"},
      {"[B]", "[A]"},  // one pass: values are not substituted again
      {"[C]", "[C]"},  // unset: kept
      {"[[A]]", "[1]"},
      {"[A", "[A"},
      {"A]", "A]"},
      {"[]", "empty"},
      {"[a b]", "spaced"},
      {"[a]", "[a]"},  // variable names are compared exactly
  };
  for (const Case& c : cases) EXPECT_EQ(host.SubstituteVariables(c.text), c.expected) << c.text;
}

TEST(HostSimulator, UnknownIdsReachThePlugInVerbatim) {
  HostSimulator host(FAKE_PLUGIN);
  host.Start();
  // ExecAction hands over the number without looking it up. 0 is the category, 11 and -1 were
  // never registered, and all three end in the plug-in's default branch, which returns 0.
  for (const std::int32_t id : {0, 11, -1}) EXPECT_EQ(host.ExecAction(id, {}), 0) << id;
  host.SetVariable("[X]", "unused");
  EXPECT_EQ(host.ExecAction(1, {"[X]", "[Y]"}), 1);  // raw: no substitution
  EXPECT_EQ(host.Variable("[Y]"), "[X]");
}

TEST(HostSimulator, AnswersInterfaceRequests) {
  HostSimulator host(FAKE_PLUGIN);
  host.Start();
  const HWND rect = host.AddRectangle("Rect1", 200, 150);
  host.RunAction("Window", {"RECT1"});  // object names ignore the case of a to z
  EXPECT_EQ(host.Variable("[Window]"), std::to_string(rect));
  host.RunAction("Window", {"Rect2"});
  // An object the host does not know is answered with "0", and the action itself still counts as
  // done.
  EXPECT_EQ(host.Variable("[Window]"), "0");

  // No picker answer has been set yet, so the request fails and the slot keeps the text the
  // plug-in put in.
  EXPECT_EQ(host.RunAction("Pick", {"typed"}), 0);
  EXPECT_EQ(host.Variable("[Picked]"), "no typed");
  host.SetPickerAnswer("Rect1");
  EXPECT_EQ(host.RunAction("Pick", {"typed"}), 1);
  EXPECT_EQ(host.Variable("[Picked]"), "yes Rect1");

  const std::vector<InterfaceRequest>& log = host.InterfaceRequests();
  // Each Window action sends two requests, code 6 to ask for access and code 7 for the handle;
  // each Pick sends one with code 8. Two of each make 2 x 2 + 2 = 6, so entries 4 and 5 are the
  // picks.
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0].code, 6);
  EXPECT_EQ(log[0].slotBefore, std::nullopt);
  EXPECT_EQ(log[0].slotAfter, std::string(kObjectAccessAnswer));
  EXPECT_EQ(log[1].code, 7);
  EXPECT_EQ(log[1].slotBefore, "RECT1");
  EXPECT_EQ(log[1].slotAfter, std::to_string(rect));
  EXPECT_EQ(log[4].code, 8);
  EXPECT_FALSE(log[4].result);
  EXPECT_EQ(log[4].slotAfter, "typed");
  EXPECT_TRUE(log[5].result);
  EXPECT_EQ(host.PlugInHeldBlocks(), 0);
  EXPECT_TRUE(host.ProtocolErrors().empty());
}

TEST(HostSimulator, PlaysOlderHostsWithoutObjectAccess) {
  std::ostringstream trace;
  HostSimulator host(FAKE_PLUGIN, HostOptions{&trace});
  host.Start();
  host.AddRectangle("Rect1", 10, 10);

  // The callback stays registered but leaves the slot null. The plug-in reads that as "(null)" and
  // stops after the first request.
  host.SetInterfaceAccess(InterfaceAccess::Silent);
  EXPECT_EQ(host.RunAction("Window", {"Rect1"}), 0);
  EXPECT_EQ(host.InterfaceRequests().back().slotAfter, std::nullopt);
  EXPECT_NE(trace.str().find("<- HostInterfaceAccessCallback(6, null) -> unchanged = false"),
            std::string::npos);

  // Here the plug-in is given a null callback, so the action returns 0 before it sends a request
  // and the log keeps its length.
  host.SetInterfaceAccess(InterfaceAccess::Off);
  const std::size_t requests = host.InterfaceRequests().size();
  EXPECT_EQ(host.RunAction("Window", {"Rect1"}), 0);
  EXPECT_EQ(host.InterfaceRequests().size(), requests);  // no callback to call
  EXPECT_NE(trace.str().find("-> plRegisterInterfaceAccess(null)"), std::string::npos);

  // Access can come back within a session: registering the callback again is enough, without a
  // restart.
  host.SetInterfaceAccess(InterfaceAccess::On);
  EXPECT_EQ(host.RunAction("Window", {"Rect1"}), 1);
}

TEST(HostSimulator, EditPassesSlotsAndKeepsWhatThePlugInLeft) {
  HostSimulator host(FAKE_PLUGIN);
  host.Start();
  const EditResult edit = host.EditAction("Echo", Slots{"Rect1", std::nullopt});
  EXPECT_EQ(edit.result, 1);
  // Both slots come back changed: "Rect1" gained the mark, and the null slot was treated as empty
  // text.
  EXPECT_EQ(edit.slots, (Slots{"Rect1!", "!"}));
  EXPECT_EQ(host.PlugInHeldBlocks(), 0);  // the plug-in released the blocks it replaced
  // The plug-in's edit function does not handle id 7 and returns 0, leaving the block as it was.
  EXPECT_EQ(host.EditAction(7, Slots{"a"}).slots, Slots{"a"});  // untouched: still the host's
  // Echo was registered with two parameters, so an edit by name with a single slot is refused.
  EXPECT_THROW(host.EditAction("Echo", Slots{"a"}), HostError);
  EXPECT_TRUE(host.ProtocolErrors().empty());
}

TEST(HostSimulator, NoticesBrokenSlotsAndCallbacksThatAreOnlyStored) {
  std::ostringstream trace;
  HostSimulator host(FAKE_PLUGIN, HostOptions{&trace});
  host.Start();
  const EditResult edit = host.EditAction(2, Slots{"freed"});  // leaves a stale pointer
  // The stale pointer is reported as an empty slot, so its text is never read.
  EXPECT_EQ(edit.slots, Slots{std::nullopt});
  // Ping calls the extra callback, which gives the second of the two errors expected below.
  host.RunAction("Ping", {});
  ASSERT_EQ(host.ProtocolErrors().size(), 2u);
  EXPECT_EQ(host.ProtocolErrors()[0],
            "plEditAction slot 1 holds a pointer that is no live global block");
  EXPECT_EQ(host.ProtocolErrors()[1],
            "the plug-in called HostExtraCallback, which it should only store");
  host.Stop();
  EXPECT_EQ(host.FailedFrees(), 0u);  // the host never freed the stale pointer
  EXPECT_EQ(host.PlugInHeldBlocks(), 0);
}

TEST(HostSimulator, NoticesAPlugInReleasingABlockItHandedOver) {
  HostSimulator host(FAKE_PLUGIN);
  host.Start();
  // Frees the title block while the host still counts it as its own. The test looks after Stop,
  // when one free has failed and one error has been recorded.
  host.RunAction("Revoke", {});
  host.Stop();
  ASSERT_EQ(host.ProtocolErrors().size(), 1u);
  EXPECT_EQ(host.ProtocolErrors()[0], "the plug-in released a block it had handed to the host");
  EXPECT_EQ(host.FailedFrees(), 1u);
}

TEST(HostSimulator, ResizeFitsEmbeddedControlsThroughTheWindowMessage) {
  HostSimulator host(FAKE_PLUGIN);
  host.Start();
  const HWND rect = host.AddRectangle("Rect1", 200, 150);
  // The plug-in asks for the rectangle's handle itself and creates its control as a child of that
  // window.
  ASSERT_EQ(host.RunAction("Embed", {"Rect1"}), 1);
  ASSERT_EQ(GetChildWindows(rect).size(), 1u);
  const HWND control = GetChildWindows(rect)[0];

  host.NotifyChildren("Rect1", 3);  // another LParam: ignored by the control
  EXPECT_EQ(host.Variable("[Ignored]"), "3");
  // The lower-case name still finds Rect1. The resize reaches the control as the fit message with
  // LParam 4, and the control answers by taking its parent's new size.
  host.ResizeRectangle("rect1", 320, 240);
  EXPECT_EQ(host.Variable("[Fitted]"), "320x240");
  TRect client;
  ASSERT_TRUE(GetClientRect(control, &client));
  EXPECT_EQ(client, Rect(0, 0, 320, 240));

  EXPECT_THROW(host.ResizeRectangle("Rect9", 1, 1), HostError);
  // Because object names ignore case, RECT1 would be a second Rect1 and is refused. The next line
  // shows that a negative width is refused as well.
  EXPECT_THROW(host.AddRectangle("RECT1", 1, 1), HostError);
  EXPECT_THROW(host.AddRectangle("Rect2", -1, 1), HostError);
  host.Stop();
  // The shutdown message makes the plug-in destroy its controls, so the rectangle has no children
  // left.
  EXPECT_TRUE(GetChildWindows(rect).empty());
}

TEST(HostSimulator, AboutAndGetVariable) {
  HostSimulator host(FAKE_PLUGIN);
  host.Start();
  host.About();
  EXPECT_EQ(host.Variable("[About]"), "shown");
  host.SetVariable("[Here]", "value");
  host.RunAction("Read", {"[Here]"});
  EXPECT_EQ(host.Variable("[Read]"), "value");
  host.RunAction("Read", {"[Missing]"});
  EXPECT_EQ(host.Variable("[Read]"), "(none)");
  // The found value arrived in a block that the plug-in had to release, and this confirms that it
  // did.
  EXPECT_EQ(host.PlugInHeldBlocks(), 0);
}

}  // namespace
}  // namespace liveqr::host
