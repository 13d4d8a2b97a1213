// The property dialogs, the object picker and the About box as an author
// meets them: the real plug-in file in the host simulator, scripted answers
// queued before the call that opens each dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "host/host_simulator.h"
#include "host/plugin_library.h"
#include "host/script.h"
#include "host/script_runner.h"
#include "platform/os/test_hooks.h"
#include "support/temp_dir.h"

namespace liveqr::host {
namespace {

// Fixture for tests that answer dialogs from a queue. The queue must be filled before the call
// that opens the dialog, because that call returns only once the dialog has closed.
class DialogsThroughThePlugIn : public test::TTempDirTest {
 protected:
  // The queue and the lists of refused inputs and unanswered dialogs lie outside the fixture, so
  // they are emptied here; otherwise one test's leftover answers could be taken by the next test's
  // dialog.
  void SetUp() override {
    ClearUserInputs();
    ClearRefusedUserInputs();
    ClearUnansweredDialogs();
  }
  // Runs the script in a fresh host; gives what it printed, or the error.
  std::string Run(const std::string& script) {
    // Each call gets its own host, so picker answers, controls and interface access set by one
    // script do not reach the next.
    HostSimulator host(DefaultPlugInPath());
    host.Start();
    std::ostringstream printed;
    try {
      ScriptRunner(host, printed).Run(ParseScript(script, "t.script"));
    } catch (const ScriptError& e) {
      // The output printed before the failure is kept in front of the error, so a test can check
      // with one string how far the script got.
      return printed.str() + "error: " + e.what();
    }
    return printed.str();
  }
};

TEST_F(DialogsThroughThePlugIn, OkWritesEverySlotAndEveryOtherWayNothing) {
  // The third slot starts as null and the fourth as empty, and both take the typed text. The
  // second dialog is confirmed without typing, so its slots must come back with the values they
  // went in with.
  EXPECT_EQ(Run("dialog expect Caption \"Plugin Properties\"\n"
                "dialog type Edit3 \"640\"\n"
                "dialog type Edit4 \"480\"\n"
                "dialog ok\n"
                "edit LiveQRSaveBMP \"Rect1\" \"out.bmp\" null \"\"\n"
                "expect-result 1\n"
                "expect-blocks 0\n"
                "expect-failed-frees 0\n"
                "dialog ok\n"
                "edit LiveQRSaveWMF \"R\" \"f.wmf\" \"1\" \"2\"\n"
                "expect-result 1\n"),
            "edit LiveQRSaveBMP = 1 [\"Rect1\", \"out.bmp\", \"640\", \"480\"]\n"
            "edit LiveQRSaveWMF = 1 [\"R\", \"f.wmf\", \"1\", \"2\"]\n");
  // Text is typed before each way out, so a write-back would show. The printed null and "" also
  // have to stay distinct: a dialog that rewrote untouched fields would turn the null into an
  // empty text.
  for (const char* way : {"cancel", "esc", "close"}) {
    EXPECT_EQ(Run(std::string("dialog type Edit1 \"Other\"\n"
                              "dialog type Edit3 \"640\"\n"
                              "dialog ") +
                  way +
                  "\n"
                  "edit LiveQRSaveJPG \"Rect1\" \"a.jpg\" null \"\"\n"
                  "expect-result 0\n"
                  "expect-blocks 0\n"),
              "edit LiveQRSaveJPG = 0 [\"Rect1\", \"a.jpg\", null, \"\"]\n")
        << way;
  }
}

TEST_F(DialogsThroughThePlugIn, EachActionShowsItsDialogWithItsTitles) {
  // The expectations stand before the edit command they belong to, since they are queued and then
  // taken while that dialog is open. The titles differ by action although several actions share a
  // form: lab1 reads VariableName for one and Value for another.
  EXPECT_EQ(Run("dialog expect lab1 \"Color\"\n"
                "dialog expect Edit2 \"255000000\"\n"
                "dialog ok\n"
                "edit LiveQRBGColor \"Rect1\" \"255000000\"\n"
                "dialog expect lab1 \"VariableName\"\n"
                "dialog cancel\n"
                "edit LiveQRCreate \"Rect1\" \"[V]\"\n"
                "dialog expect lab1 \"Value\"\n"
                "dialog cancel\n"
                "edit LiveQRValue \"Rect1\" \"x\"\n"
                "dialog expect lab3 \"Height\"\n"
                "dialog expect lab1 \"FullPathName\"\n"
                "dialog cancel\n"
                "edit LiveQRSaveEMF \"Rect1\" \"x\" \"\" \"\"\n"
                "dialog expect Edit1 \"Rect1\"\n"
                "dialog click OKBtn\n"
                "edit LiveQRCopyToClipboardEMF \"Rect1\"\n"
                "expect-blocks 0\n"),
            "edit LiveQRBGColor = 1 [\"Rect1\", \"255000000\"]\n"
            "edit LiveQRCreate = 0 [\"Rect1\", \"[V]\"]\n"
            "edit LiveQRValue = 0 [\"Rect1\", \"x\"]\n"
            "edit LiveQRSaveEMF = 0 [\"Rect1\", \"x\", \"\", \"\"]\n"
            "edit LiveQRCopyToClipboardEMF = 1 [\"Rect1\"]\n");
}

TEST_F(DialogsThroughThePlugIn, ThePickerReplacesTheWholeFieldOnlyWhenTheHostAnswersTrue) {
  // Three cases run in one host. With an answer of Rect2 the typed text is replaced as a whole,
  // not appended to. With no object picked the typed text stays. With interface access off the
  // field keeps Rect1, even though the picker has an answer ready.
  EXPECT_EQ(Run("rectangle Rect2 10 10\n"
                "picker Rect2\n"
                "dialog type Edit1 \"typed\"\n"
                "dialog click SpeedButton1\n"
                "dialog expect Edit1 \"Rect2\"\n"
                "dialog ok\n"
                "edit LiveQRCopyToClipboard \"Rect1\"\n"
                "picker none\n"
                "dialog type Edit1 \"typed\"\n"
                "dialog click SpeedButton1\n"
                "dialog ok\n"
                "edit LiveQRCopyToClipboard \"Rect1\"\n"
                "interface-access off\n"
                "picker Rect2\n"
                "dialog click SpeedButton1\n"
                "dialog ok\n"
                "edit LiveQRCopyToClipboard \"Rect1\"\n"
                "expect-blocks 0\n"
                "expect-failed-frees 0\n"),
            "edit LiveQRCopyToClipboard = 1 [\"Rect2\"]\n"
            "edit LiveQRCopyToClipboard = 1 [\"typed\"]\n"
            "edit LiveQRCopyToClipboard = 1 [\"Rect1\"]\n");
}

// The slot starts as Rect1 but the field is changed to "Re" before the click, so slotBefore tells
// whether the request carries the field's present text or the slot's old one.
TEST_F(DialogsThroughThePlugIn, ThePickerSendsRequest8WithTheFieldsText) {
  HostSimulator host(DefaultPlugInPath());
  host.Start();
  host.SetPickerAnswer("Rect9");
  QueueUserInput({"type", "Edit1", "Re"});
  QueueUserInput({"click", "SpeedButton1"});
  QueueUserInput({"ok"});
  const EditResult edit = host.EditAction("LiveQRValue", {"Rect1", "v"});
  // The picked name reaches the slot only because the dialog is then closed with ok; the picker
  // itself changes just the field.
  EXPECT_EQ(edit.slots[0], "Rect9");
  ASSERT_EQ(host.InterfaceRequests().size(), 1u);
  EXPECT_EQ(host.InterfaceRequests()[0].code, 8);
  EXPECT_EQ(host.InterfaceRequests()[0].slotBefore, "Re");
  EXPECT_EQ(host.PlugInHeldBlocks(), 0);
  EXPECT_TRUE(host.ProtocolErrors().empty());
}

TEST_F(DialogsThroughThePlugIn, TheDialogBelongsToTheActiveWindowAndShowsItsTooltip) {
  HostSimulator host(DefaultPlugInPath());
  host.Start();
  // A local struct with a static function serves as the hook, because the hook is a plain function
  // pointer with a separate data pointer and a capturing lambda would not convert to it.
  struct Owner {
    static int Take(HWND dialog, const std::vector<std::string>& words, std::string*, void* to) {
      // Returning 0 leaves the words to the normal handling, which the queued expect and cancel
      // below depend on; 1 means the input was taken here.
      if (words[0] != "owner") return 0;
      *static_cast<HWND*>(to) = GetWindowOwner(dialog);
      return 1;
    }
  };
  HWND owner = 0;
  SetUserInputHook(&Owner::Take, &owner);
  QueueUserInput({"owner"});
  QueueUserInput({"expect", "SpeedButton1", "Select an Object"});
  QueueUserInput({"cancel"});
  host.EditAction("LiveQRCopyToClipboard", {"Rect1"});
  // The hook holds the address of a local variable, so it has to be removed before the test
  // returns.
  SetUserInputHook(nullptr, nullptr);
  // The owner was read while the dialog was open and copied out, as the dialog is gone once
  // EditAction returns.
  EXPECT_EQ(owner, host.PageWindow());
  EXPECT_TRUE(RefusedUserInputs().empty());
}

TEST_F(DialogsThroughThePlugIn, ADialogWithoutAnAnswerFailsTheScript) {
  // The edit line is printed first, with result 0 and the slots unchanged: an unanswered dialog
  // ends like a cancelled one, and the script fails afterwards.
  EXPECT_EQ(Run("edit LiveQRValue \"Rect1\" \"x\"\n"),
            "edit LiveQRValue = 0 [\"Rect1\", \"x\"]\n"
            "error: t.script:1: the dialog TEditForm2 opened with no answer left to take; queue "
            "its answers (dialog ok|cancel|esc|close, about ok|close, editor ok|cancel) before the "
            "command that opens it");
  EXPECT_EQ(Run("about\n"),
            "error: t.script:1: the dialog TAboutFrm opened with no answer left to take; queue "
            "its answers (dialog ok|cancel|esc|close, about ok|close, editor ok|cancel) before the "
            "command that opens it");
  // An unknown answer is refused at the dialog command itself, with no dialog opened.
  EXPECT_EQ(Run("dialog frobnicate\n"), "error: t.script:1: usage: dialog ANSWER");
}

TEST_F(DialogsThroughThePlugIn, TheAboutBoxLeavesTheControlsAlone) {
  // The two windows counted before the About box must be the same number after it has been shown
  // twice, once closed with ok and once with close. The last action shows that the control still
  // works afterwards. The script has no edit command, so a run without errors prints nothing.
  EXPECT_EQ(Run("rectangle Rect1 120 120\n"
                "action LiveQRCreate \"Rect1\" \"[Q]\"\n"
                "action LiveQRValue \"Rect1\" \"Hello\"\n"
                "expect-windows 2\n"  // the control's form and its barcode control
                "about ok\n"
                "about\n"
                "expect-writes 0\n"
                "expect-repaints Rect1 0\n"
                "expect-children Rect1 1\n"
                "about close\n"
                "about\n"
                "expect-windows 2\n"
                "action LiveQRValue \"Rect1\" \"Again\"\n"
                "expect [Rect1.LiveQRLastError] \"000 Ok\"\n"),
            "");
}

TEST_F(DialogsThroughThePlugIn, TheAboutBoxComesBeforeAnyOtherExport) {
  const std::size_t windows = WindowCount();
  // The library is loaded directly, without a HostSimulator, so plAbout is the first export this
  // test calls and has to work with no callbacks handed over by the test.
  const PlugInLibrary library(DefaultPlugInPath());
  QueueUserInput({"ok"});
  library.Exports().plAbout();
  // An empty queue proves that the box really opened and took the ok; the window count then proves
  // that it left nothing behind.
  EXPECT_EQ(PendingUserInputs(), 0u);
  EXPECT_TRUE(RefusedUserInputs().empty());
  EXPECT_EQ(WindowCount(), windows);
}

TEST_F(DialogsThroughThePlugIn, SnapshotsOfTheDialogsArePictures) {
  // Each snapshot is queued ahead of the answer that closes its dialog, since the picture can only
  // be taken while the dialog is open. Only the existence of the files is checked here, not their
  // content.
  const std::string edit = Path("edit4.png");
  const std::string about = Path("about.png");
  EXPECT_EQ(Run("dialog type Edit3 \"640\"\n"
                "snapshot-dialog \"" +
                edit +
                "\"\n"
                "dialog cancel\n"
                "edit LiveQRSaveBMP \"Rect1\" \"out.bmp\" \"\" \"\"\n"
                "snapshot-dialog \"" +
                about +
                "\"\n"
                "about ok\n"
                "about\n"),
            "edit LiveQRSaveBMP = 0 [\"Rect1\", \"out.bmp\", \"\", \"\"]\n");
  EXPECT_TRUE(std::filesystem::exists(edit));
  EXPECT_TRUE(std::filesystem::exists(about));
}

}  // namespace
}  // namespace liveqr::host
