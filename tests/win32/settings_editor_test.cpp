// The settings editor of a live symbol as a real dialog window of the
// system's own controls: the Windows test host double-clicks the symbol,
// finds the dialog that opens, types into its fields and presses its
// buttons and keys; only OK (or Enter) changes the symbol on the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_simulator.h"
#include "platform/os/test_hooks.h"

#include "platform/base/win32/windows_api.h"

namespace liveqr::host {
namespace {

// One session at the dialog: each inner list of answers is one input, queued in order, and changes
// says whether the page must look different afterwards.
struct EditorCase {
  const char* name;
  std::vector<std::vector<std::string>> answers;
  bool changes;
  const char* refused;  // the start of the refusal, or null
};

// The "enter" case writes the setting's name in lower case and the value by its full name, so both
// spellings have to work. "back to the value it had" rests on M being the level of a new symbol,
// which the test further down checks as QrEccLevelM.
const std::vector<EditorCase> kCases = {
    {"ok", {{"set", "Params.QRCode.EccLevel", "H"}, {"ok"}}, true, nullptr},
    {"enter", {{"set", "params.qrcode.ecclevel", "QrEccLevelH"}, {"enter"}}, true, nullptr},
    {"cancel", {{"set", "Params.QRCode.EccLevel", "H"}, {"cancel"}}, false, nullptr},
    {"back to the value it had",
     {{"set", "Params.QRCode.EccLevel", "H"}, {"set", "Params.QRCode.EccLevel", "M"}, {"enter"}},
     false,
     nullptr},
    {"esc", {{"set", "Params.QRCode.EccLevel", "H"}, {"esc"}}, false, nullptr},
    {"close box", {{"set", "Params.QRCode.EccLevel", "H"}, {"close"}}, false, nullptr},
    {"nothing more to say", {{"set", "Params.QRCode.EccLevel", "H"}}, false, nullptr},
    {"a value the setting refuses",
     {{"set", "Params.QRCode.EccLevel", "X"}, {"ok"}},
     false,
     "'ok': Params.QRCode.EccLevel takes QrEccLevelL"},
    {"a field the dialog lacks", {{"set", "Colour", "clRed"}}, false, "'set Colour clRed': "},
};

TEST(WindowsSettingsEditor, AnswersLikeAPersonAtTheDialog) {
  for (const EditorCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The refusals and message boxes are not tied to one host, so they are cleared for each case;
    // otherwise an earlier case's refusal would count in this one.
    ClearRefusedUserInputs();
    ClearRecordedMessageBoxes();
    HostSimulator host(DefaultPlugInPath());
    host.Start();
    host.AddRectangle("Rect1", 160, 160);
    ASSERT_EQ(host.RunAction("LiveQRCreate", {"Rect1", "[QRChanged]"}), 1);
    ASSERT_EQ(host.RunAction("LiveQRValue", {"Rect1", "Hello"}), 1);
    host.Idle();
    // Taken once the symbol holds its value, so that a difference later can only come from the
    // dialog.
    const TPixelBuffer before = host.PagePicture();

    // The answers have to be waiting before the double-click, as nothing queues them once the
    // dialog is open.
    for (const std::vector<std::string>& answer : c.answers) QueueUserInput(answer);
    host.DoubleClick("Rect1");
    host.Idle();
    EXPECT_EQ(PendingUserInputs(), 0u) << "the dialog took every answer";
    const TPixelBuffer after = host.PagePicture();
    EXPECT_EQ(after.Bytes != before.Bytes, c.changes);

    const std::vector<std::string> refused = RefusedUserInputs();
    if (c.refused == nullptr) {
      // The streamed part runs only when the expectation fails, so front() is not reached on an
      // empty list.
      EXPECT_TRUE(refused.empty()) << refused.front();
    } else {
      ASSERT_EQ(refused.size(), 1u);
      // rfind from position 0 can match only at the very start, so this checks the beginning of
      // the refusal and leaves the rest of its wording free.
      EXPECT_EQ(refused[0].rfind(c.refused, 0), 0u) << refused[0];
    }
    host.Stop();
    EXPECT_EQ(host.PlugInHeldBlocks(), 0);
    EXPECT_TRUE(host.ProtocolErrors().empty());
  }
  ClearRefusedUserInputs();
  ClearRecordedMessageBoxes();
}

// "shows NAME TEXT": taken when the field after the label NAME reads TEXT.
int CheckShown(HWND dialog, const std::vector<std::string>& words, std::string* reason, void*) {
  // 0 leaves other inputs, such as "set" and "cancel", to their usual handling.
  if (words.size() != 3 || words[0] != "shows") return 0;
  // The hook gets the window handle as a number, which must be widened to pointer size before it
  // can become the system's handle type.
  const auto window = reinterpret_cast<::HWND>(static_cast<std::uintptr_t>(dialog));
  char text[256] = "";
  bool afterLabel = false;
  for (::HWND child = ::GetWindow(window, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    char name[16] = "";
    ::GetClassNameA(child, name, sizeof name);
    ::GetWindowTextA(child, text, sizeof text);
    // Looks at afterLabel as the previous sibling left it. With a label "Angle" followed by an
    // edit field "right", the first turn sets the flag and the second compares "right" with
    // words[2], minding case.
    if (afterLabel && ::lstrcmpiA(name, "Edit") == 0) {
      if (words[2] == text) return 1;
      *reason = words[1] + " shows '" + text + "'";
      return -1;
    }
    // Set anew for each control, so the field must come directly after its label among the
    // siblings; any control between them leads to "no field".
    afterLabel = ::lstrcmpiA(name, "Static") == 0 && words[1] == text;
  }
  *reason = "no field " + words[1];
  return -1;
}

// The checks are queued between the edits, so each one sees the field as the edit before it left
// it: "h" must have become QrEccLevelH, and "kanji" QrKanji.
TEST(WindowsSettingsEditor, ALeftFieldShowsTheValueAsTheSettingReadsIt) {
  ClearRefusedUserInputs();
  ClearRecordedMessageBoxes();
  HostSimulator host(DefaultPlugInPath());
  host.Start();
  host.AddRectangle("Rect1", 160, 160);
  ASSERT_EQ(host.RunAction("LiveQRCreate", {"Rect1", "[QRChanged]"}), 1);
  SetUserInputHook(&CheckShown, nullptr);
  for (const std::vector<std::string>& answer :
       std::vector<std::vector<std::string>>{{"shows", "Params.QRCode.EccLevel", "QrEccLevelM"},
                                             {"set", "Params.QRCode.EccLevel", "h"},
                                             {"shows", "Params.QRCode.EccLevel", "QrEccLevelH"},
                                             {"set", "Params.QRCode.Mode", "kanji"},
                                             {"shows", "Params.QRCode.Mode", "QrKanji"},
                                             // A text the setting refuses stays as typed.
                                             {"set", "Angle", "right"},
                                             {"shows", "Angle", "right"},
                                             {"cancel"}}) {
    QueueUserInput(answer);
  }
  host.DoubleClick("Rect1");
  host.Idle();
  EXPECT_EQ(PendingUserInputs(), 0u);
  // CheckShown makes no expectation of its own, so a mismatch fails the test through this list,
  // with the reason it gave.
  const std::vector<std::string> refused = RefusedUserInputs();
  EXPECT_TRUE(refused.empty()) << refused.front();
  EXPECT_TRUE(RecordedMessageBoxes().empty()) << "leaving a field says nothing";
  host.Stop();
  ClearRefusedUserInputs();
  ClearRecordedMessageBoxes();
}

}  // namespace
}  // namespace liveqr::host
