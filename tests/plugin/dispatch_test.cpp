/*
 * Calls the plug-in's dispatch functions directly against a fake host and checks what they return
 * and write back. No control is ever created, so these are the paths where an action finds no
 * target, no valid id or no callback. Connect comes first in each test, and the fake host then
 * records the variable writes and requests that the checks read.
 */
#include "plugin/dispatch.h"

#include <gtest/gtest.h>

#include "fake_host.h"
#include "platform/os/global_memory.h"
#include "plugin/plugin_state.h"

namespace liveqr::testing {
namespace {

TEST(Dispatch, IdsOutsideTheTableGiveZeroAndWriteNothing) {
  FakeHost host;
  host.Connect();
  const char* params[] = {"Rect1", "x", "y", "z"};
  // Besides ids below and above the table, 2 is tried because it is a gap between action 1 and the
  // control actions 3 to 10.
  for (std::int32_t id : {0, 2, 11, -1, 1000}) {
    EXPECT_EQ(ExecAction(id, params), 0) << id;
    EXPECT_EQ(EditAction(id, nullptr), 0) << id;
  }
  EXPECT_TRUE(host.writes.empty());
  EXPECT_TRUE(host.requests.empty());
}

TEST(Dispatch, ControlActionsWithoutControlReportInTheNameAsTyped) {
  FakeHost host;
  host.Connect();
  for (std::int32_t id = 3; id <= 10; ++id) {
    host.writes.clear();
    // Odd case and a space show that the name is echoed unchanged, not normalised.
    const char* params[] = {"rEcT 1", "a", "b", "c"};
    EXPECT_EQ(ExecAction(id, params), 0) << id;
    ASSERT_EQ(host.writes.size(), 1u) << id;
    EXPECT_EQ(host.writes[0].first, "[rEcT 1.LiveQRLastError]");
    EXPECT_EQ(host.writes[0].second, "There is no control attached to an object named rEcT 1.");
  }
}

TEST(Dispatch, NullParametersReadAsEmptyText) {
  FakeHost host;
  host.Connect();
  const char* params[] = {nullptr, nullptr};
  EXPECT_EQ(ExecAction(3, params), 0);
  // The whole array may be null too, not just its entries.
  EXPECT_EQ(ExecAction(5, nullptr), 0);
  ASSERT_EQ(host.writes.size(), 2u);
  for (const auto& write : host.writes) {
    EXPECT_EQ(write.first, "[.LiveQRLastError]");
    EXPECT_EQ(write.second, "There is no control attached to an object named .");
  }
}

TEST(Dispatch, ActionsBeforeTheHostGaveItsSetVariableCallbackDoNothing) {
  FakeHost host;
  host.Connect();
  // This must follow Connect, to take away the callback of an otherwise connected plug-in.
  PlugIn().HostSetVariableCallback = nullptr;
  const char* params[] = {"Rect1", "Hello"};
  EXPECT_EQ(ExecAction(3, params), 0);
  EXPECT_EQ(ExecAction(1, params), 0);
  EXPECT_TRUE(host.writes.empty());
}

TEST(Dispatch, ShutdownMessageOnlyForCodeTwo) {
  FakeHost host;
  host.Connect();
  HandleMessage(1);
  HandleMessage(2);  // no controls: nothing happens
  HandleMessage(2);
  EXPECT_TRUE(host.writes.empty());
}

}  // namespace
}  // namespace liveqr::testing
