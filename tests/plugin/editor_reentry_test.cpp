// The host runs on while a control's settings editor is open: its timers and
// events may destroy the control under the modal editor. The editor then
// closes without touching the control, and the plug-in goes on working.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/host_simulator.h"
#include "host/plugin_library.h"
#include "platform/os/test_hooks.h"
#include "platform/os/window_system.h"

namespace liveqr::host {
namespace {

struct TReentry {
  HostSimulator* host;
  std::function<void(HostSimulator&)> trigger;
  bool ran = false;
};

// Takes the answer "reenter" in place of the user: the host's own work
// while the editor waits for the user.
int RunTrigger(HWND, const std::vector<std::string>& words, std::string*, void* data) {
  if (words.size() != 1 || words[0] != "reenter") return 0;
  auto* reentry = static_cast<TReentry*>(data);
  reentry->trigger(*reentry->host);
  reentry->ran = true;
  return 1;
}

// The control is destroyed while its editor holds an edit the user has not
// confirmed yet; the user's OK stays unused, as the editor is gone.
class EditorReentry : public testing::Test {
 protected:
  void SetUp() override {
    ClearUserInputs();
    ClearRefusedUserInputs();
    ClearUnansweredDialogs();
  }

  // sessionGoesOn: the plug-in is asked for more after the trigger.
  void DestroyUnderTheEditor(std::function<void(HostSimulator&)> trigger, bool sessionGoesOn) {
    HostSimulator host(DefaultPlugInPath());
    host.Start();
    host.AddRectangle("Rect1", 200, 150);
    ASSERT_EQ(host.RunAction("LiveQRCreate", {"Rect1", "[QRChanged]"}), 1);
    ASSERT_EQ(host.RunAction("LiveQRValue", {"Rect1", "before"}), 1);
    TReentry reentry{&host, std::move(trigger)};
    SetUserInputHook(&RunTrigger, &reentry);
    QueueUserInput({"set", "BarCode", "edited"});
    QueueUserInput({"reenter"});
    QueueUserInput({"ok"});
    host.DoubleClick("Rect1");
    SetUserInputHook(nullptr, nullptr);
    EXPECT_TRUE(reentry.ran);
    EXPECT_EQ(PendingUserInputs(), 1u);  // the OK nobody took
    ClearUserInputs();
    EXPECT_TRUE(UnansweredDialogs().empty());
    if (sessionGoesOn) {
      // The plug-in goes on working: a new control takes the rectangle.
      EXPECT_EQ(host.RunAction("LiveQRCreate", {"Rect1", "[QRChanged]"}), 1);
      EXPECT_EQ(host.RunAction("LiveQRValue", {"Rect1", "after"}), 1);
      EXPECT_EQ(host.Variable("[Rect1.LiveQRLastError]"), "000 Ok");
    }
    host.Stop();
    EXPECT_EQ(host.PlugInHeldBlocks(), 0);
    EXPECT_TRUE(host.ProtocolErrors().empty());
  }
};

TEST_F(EditorReentry, LiveQRCreateOnTheSameRectangle) {
  DestroyUnderTheEditor(
      [](HostSimulator& host) {
        EXPECT_EQ(host.RunAction("LiveQRCreate", {"Rect1", "[QRChanged]"}), 1);
      },
      true);
}

TEST_F(EditorReentry, TheSessionsEnd) {
  DestroyUnderTheEditor([](HostSimulator& host) { host.Message(2); }, true);
}

TEST_F(EditorReentry, TheHostClosing) {
  // Its page goes with the rectangle's windows, then the session ends.
  DestroyUnderTheEditor(
      [](HostSimulator& host) {
        DestroyWindow(GetParent(host.ObjectWindow("Rect1")));
        host.Stop();
      },
      false);
}

}  // namespace
}  // namespace liveqr::host
