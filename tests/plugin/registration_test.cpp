/*
 * Checks what the plug-in hands the host at start-up: its action table, sent through a callback,
 * and its identity texts, written into string slots the host supplies. Each filled slot owns one
 * global memory block, so the tests compare live block counts to see that replacing or freeing a
 * string gives the old block back.
 */
#include <gtest/gtest.h>

#include "fake_host.h"
#include "platform/os/global_memory.h"
#include "plugin/host_strings.h"
#include "plugin/plugin_entry.h"
#include "plugin/plugin_state.h"
#include "support/action_table.h"

namespace liveqr::testing {
namespace {

TEST(Registration, SendsTheThirteenEntriesInTableOrder) {
  const std::vector<test::TExpectedAction>& expected = test::ExpectedActionTable();
  FakeHost host;
  host.Connect();
  // Stops the test on a mismatch, because the loop indexes both lists with the same i.
  ASSERT_EQ(host.actions.size(), expected.size());
  for (std::size_t i = 0; i < host.actions.size(); ++i) {
    const RecordedAction& got = host.actions[i];
    SCOPED_TRACE("call " + std::to_string(i + 1));
    EXPECT_EQ(got.id, expected[i].Id);
    EXPECT_EQ(got.name, expected[i].Name);
    EXPECT_EQ(got.hint, expected[i].Hint);
    EXPECT_EQ(got.typeCodes, expected[i].TypeCodes);
    EXPECT_EQ(got.paramCount, expected[i].ParamCount);
  }
  EXPECT_TRUE(host.writes.empty());

  // A second registration sends the whole table again.
  RegisterPlugIn(PlugIn().HostAddActionCallback, nullptr, nullptr, nullptr);
  // The recorder keeps the first run, so a full resend doubles the list.
  EXPECT_EQ(host.actions.size(), 2 * expected.size());
}

TEST(Registration, IdentitySlotsAreFilledInOrderAndOldBlocksReleased) {
  const std::size_t live = GlobalLiveBlockCount();
  // The author slot is still null when it is filled, and that must not count as a failed free.
  const std::size_t failed = GlobalFailedFreeCount();
  char* title = nullptr;
  char* author = nullptr;
  char* hint = nullptr;
  SetHostString(&title, "old title");
  SetHostString(&hint, "");
  InitPlugIn(0x1234, &title, &author, &hint);
  EXPECT_STREQ(title, "LiveQR Generator [2011.02]");
  EXPECT_STREQ(author, "Orsolan - Vantorel Software");
  EXPECT_STREQ(hint, "LiveQR Generator.");
  EXPECT_EQ(PlugIn().HostWindowHandle, 0x1234u);
  EXPECT_EQ(GlobalLiveBlockCount(), live + 3);  // the two old blocks are gone
  EXPECT_EQ(GlobalFailedFreeCount(), failed);
  for (char** slot : {&title, &author, &hint}) FreeHostString(slot);
  EXPECT_EQ(GlobalLiveBlockCount(), live);
}

TEST(HostStrings, SetAndFreeManageOneBlockPerSlot) {
  const std::size_t live = GlobalLiveBlockCount();
  char* slot = nullptr;
  SetHostString(&slot, "");
  ASSERT_NE(slot, nullptr);
  // An empty string still gets a block, one byte for its terminator, so it differs from a null
  // slot.
  EXPECT_EQ(GlobalSize(slot), 1u);
  SetHostString(&slot, "abc");
  EXPECT_STREQ(slot, "abc");
  // The block of the empty string was released on replacement; otherwise this would be live + 2.
  EXPECT_EQ(GlobalLiveBlockCount(), live + 1);
  FreeHostString(&slot);
  EXPECT_EQ(slot, nullptr);
  FreeHostString(&slot);  // an empty slot stays empty
  SetHostString(nullptr, "ignored");
  EXPECT_EQ(GlobalLiveBlockCount(), live);
}

}  // namespace
}  // namespace liveqr::testing
