#include <gtest/gtest.h>

#include "fake_host.h"
#include "platform/global_memory.h"
#include "plugin/host_strings.h"
#include "plugin/plugin_entry.h"
#include "plugin/plugin_state.h"

namespace liveqr::testing {
namespace {

TEST(Registration, SendsTheThirteenEntriesInTableOrder) {
  const RecordedAction expected[] = {
      {0, "Basic ", "Basic Functions", {0}, 0},
      {1,
       "LiveQRCreate",
       "Attach a plugin to an existing host Rectangle object. Parameters: Rectangle, Variable to "
       "receive onchange event",
       {1, 6},
       2},
      {0, "QR Code  ", "QR Code Functions", {0}, 0},
      {3, "LiveQRValue", "Set QR Code value: Rectangle, value ", {1, 1}, 2},
      {0, "QR Code Export ", "QR Code Functions", {0}, 0},
      {5, "LiveQRCopyToClipboard", "Set QR Code Copy to clipboard: Rectangle ", {1}, 1},
      {6, "LiveQRCopyToClipboardEMF", "Set QR Code Copy to clipboard EMF: Rectangle ", {1}, 1},
      {7,
       "LiveQRSaveBMP",
       "Save QR Code to BMP: Rectangle, FullPathName, Width, Height ",
       {1, 1, 1, 1},
       4},
      {8,
       "LiveQRSaveJPG",
       "Save QR Code to JPG: Rectangle, FullPathName, Width, Height ",
       {1, 1, 1, 1},
       4},
      {9,
       "LiveQRSaveEMF",
       "Save QR Code to EMF: Rectangle, FullPathName, Width, Height ",
       {1, 1, 1, 1},
       4},
      {10,
       "LiveQRSaveWMF",
       "Save QR Code to WMF: Rectangle, FullPathName, Width, Height ",
       {1, 1, 1, 1},
       4},
      {0, "QR Code Configuration ", "QR Code Configuration", {0}, 0},
      {4, "LiveQRBGColor", "Set QR Code BG Color: Rectangle, COLOR RRRBBBGGG ", {1, 1}, 2},
  };
  FakeHost host;
  host.Connect();
  ASSERT_EQ(host.actions.size(), std::size(expected));
  for (std::size_t i = 0; i < host.actions.size(); ++i) {
    const RecordedAction& got = host.actions[i];
    SCOPED_TRACE("call " + std::to_string(i + 1));
    EXPECT_EQ(got.id, expected[i].id);
    EXPECT_EQ(got.name, expected[i].name);
    EXPECT_EQ(got.hint, expected[i].hint);
    EXPECT_EQ(got.typeCodes, expected[i].typeCodes);
    EXPECT_EQ(got.paramCount, expected[i].paramCount);
  }
  EXPECT_TRUE(host.writes.empty());

  // A second registration sends the whole table again.
  RegisterPlugIn(PlugIn().HostAddActionCallback, nullptr, nullptr, nullptr);
  EXPECT_EQ(host.actions.size(), 2 * std::size(expected));
}

TEST(Registration, IdentitySlotsAreFilledInOrderAndOldBlocksReleased) {
  const std::size_t live = GlobalLiveBlockCount();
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
  EXPECT_EQ(GlobalSize(slot), 1u);
  SetHostString(&slot, "abc");
  EXPECT_STREQ(slot, "abc");
  EXPECT_EQ(GlobalLiveBlockCount(), live + 1);
  FreeHostString(&slot);
  EXPECT_EQ(slot, nullptr);
  FreeHostString(&slot);  // an empty slot stays empty
  SetHostString(nullptr, "ignored");
  EXPECT_EQ(GlobalLiveBlockCount(), live);
}

}  // namespace
}  // namespace liveqr::testing
