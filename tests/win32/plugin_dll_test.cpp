// LiveQR.plg as a Windows DLL, loaded by the Windows test host and called
// through its assembly stubs: the thirteen registrations with every argument
// in its place, the identity strings, the global blocks of both sides, and a
// live symbol on the host's page.
#include <gtest/gtest.h>

#include <sstream>

#include "host/host_simulator.h"
#include "host/win32/register_calls.h"
#include "platform/os/global_memory.h"
#include "support/action_table.h"

namespace liveqr::host {
namespace {

const std::vector<test::TExpectedAction>& kTable = test::ExpectedActionTable();

class PlugInDll : public testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(liveqr_register_stack_faults, 0u); }
};

TEST_F(PlugInDll, RegistersThirteenEntriesWithEveryArgumentInPlace) {
  HostSimulator host(DefaultPlugInPath());
  host.Start();
  const std::vector<ActionEntry>& actions = host.Actions();
  ASSERT_EQ(actions.size(), kTable.size());
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    SCOPED_TRACE("registration " + std::to_string(i + 1));
    EXPECT_EQ(actions[i].id, kTable[i].Id);
    EXPECT_EQ(actions[i].name, kTable[i].Name);
    EXPECT_EQ(actions[i].hint, kTable[i].Hint);
    EXPECT_EQ(actions[i].typeCodes, kTable[i].TypeCodes);
    EXPECT_EQ(actions[i].paramCount, kTable[i].ParamCount);
  }
  EXPECT_TRUE(host.ProtocolErrors().empty());
}

TEST_F(PlugInDll, HandsOverItsIdentityInGlobalBlocks) {
  for (const bool prefill : {false, true}) {
    SCOPED_TRACE(prefill ? "slots holding host blocks" : "null slots");
    HostOptions options;
    options.prefillIdentitySlots = prefill;
    HostSimulator host(DefaultPlugInPath(), options);
    host.Start();
    EXPECT_EQ(host.Identity().title, "LiveQR Generator [2011.02]");
    EXPECT_EQ(host.Identity().author, "Orsolan - Vantorel Software");
    EXPECT_EQ(host.Identity().hint, "LiveQR Generator.");
    EXPECT_EQ(host.HostHeldBlocks(), 3u);
    host.Stop();
    EXPECT_EQ(host.PlugInHeldBlocks(), 0);
    EXPECT_EQ(host.FailedFrees(), 0u);
    EXPECT_TRUE(host.ProtocolErrors().empty());
  }
}

// Twice, each time with the DLL loaded afresh: its window classes go with it
// and come back with it.
TEST_F(PlugInDll, ShowsALiveSymbolAndHoldsNoBlocksAfterShutdown) {
  for (int session = 1; session <= 2; ++session) {
    SCOPED_TRACE("session " + std::to_string(session));
    HostSimulator host(DefaultPlugInPath());
    host.Start();
    host.AddRectangle("Rect1", 120, 120);
    EXPECT_EQ(host.RunAction("LiveQRCreate", {"Rect1", "[QRChanged]"}), 1);
    EXPECT_EQ(host.RunAction("LiveQRValue", {"Rect1", "Hello"}), 1);
    EXPECT_EQ(host.Variable("[Rect1.LiveQRLastError]"), "000 Ok");
    EXPECT_EQ(host.RunAction("LiveQRBGColor", {"Rect1", "255000000"}), 1);
    EXPECT_EQ(host.Variable("[Rect1.LiveQRLastError]"), "000 Ok");
    EXPECT_EQ(host.ExecAction(5, {"Rect2"}), 0);
    EXPECT_EQ(host.Variable("[Rect2.LiveQRLastError]"),
              "There is no control attached to an object named Rect2.");

    const TPixelBuffer page = host.PagePicture();
    ASSERT_GT(page.Width, 0);
    std::size_t black = 0, red = 0;
    for (std::size_t i = 0; i + 2 < page.Bytes.size(); i += 3) {
      const auto b = page.Bytes[i], g = page.Bytes[i + 1], r = page.Bytes[i + 2];
      black += r == 0 && g == 0 && b == 0;
      red += r == 255 && g == 0 && b == 0;
    }
    EXPECT_GT(black, 1000u) << "the symbol's dark modules are on the screen";
    EXPECT_GT(red, 1000u) << "and so is the red background";

    host.Stop();
    EXPECT_EQ(host.PlugInHeldBlocks(), 0);
    EXPECT_EQ(host.FailedFrees(), 0u);
    EXPECT_TRUE(host.ProtocolErrors().empty());
  }
}

// The trace sees the messages of the plug-in's windows through the system's
// hooks of the host's thread: the DLL is the one a real host loads, with no
// hook of its own for the test host.
TEST_F(PlugInDll, TracesThePlugInsWindowMessagesFromOutside) {
  std::ostringstream trace;
  HostOptions options;
  options.trace = &trace;
  HostSimulator host(DefaultPlugInPath(), options);
  host.Start();
  host.AddRectangle("Rect1", 120, 120);
  ASSERT_EQ(host.RunAction("LiveQRCreate", {"Rect1", "[QRChanged]"}), 1);
  host.Idle();
  EXPECT_NE(trace.str().find("WM_SIZE to "), std::string::npos) << trace.str();
  EXPECT_NE(trace.str().find("WM_PAINT to "), std::string::npos) << trace.str();
  EXPECT_NE(trace.str().find("(TBarcode)"), std::string::npos) << trace.str();
  host.Stop();
  EXPECT_TRUE(host.ProtocolErrors().empty());
}

}  // namespace
}  // namespace liveqr::host
