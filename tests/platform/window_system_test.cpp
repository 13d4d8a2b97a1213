#include "platform/os/window_system.h"

#include <gtest/gtest.h>

#include <vector>

namespace liveqr {
namespace {

struct Log {
  std::vector<std::uint32_t> messages;
  std::intptr_t lastLParam = 0;
};

// The result 42 is arbitrary but recognisable, so a caller can tell that SendMessage hands back
// the procedure's own result.
std::intptr_t Record(HWND, std::uint32_t message, std::uintptr_t, std::intptr_t lParam,
                     void* data) {
  auto* log = static_cast<Log*>(data);
  log->messages.push_back(message);
  log->lastLParam = lParam;
  return 42;
}

TEST(WindowSystem, ChildrenFollowTheirParentAndReceiveMessages) {
  const std::size_t before = WindowCount();
  HWND page = CreateWindowStandIn(HWND_DESKTOP, "Page", Rect(0, 0, 800, 600), nullptr, nullptr);
  HWND rect = CreateWindowStandIn(page, "Rectangle", Rect(10, 20, 210, 170), nullptr, nullptr);
  Log log;
  HWND child = CreateWindowStandIn(rect, "Control", Rect(0, 0, 5, 5), Record, &log);
  ASSERT_NE(child, 0u);
  EXPECT_EQ(GetParent(child), rect);

  TRect client;
  ASSERT_TRUE(GetClientRect(rect, &client));
  EXPECT_EQ(client, Rect(0, 0, 200, 150));

  EXPECT_TRUE(SetWindowPos(child, HWND_TOP, 0, 0, client.Right, client.Bottom, SWP_SHOWWINDOW));
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0], WM_SIZE);
  // WM_SIZE packs the new width into the low word and the height into the high word.
  EXPECT_EQ(log.lastLParam, 200 | (150 << 16));
  EXPECT_FALSE(IsWindowVisible(child));  // its parents are hidden
  ShowWindow(page, SW_SHOW);
  ShowWindow(rect, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(child));

  EXPECT_EQ(SendMessage(child, WM_USER + 100, 0, 0), 42);
  InvalidateRect(child);
  InvalidateRect(child);
  EXPECT_TRUE(UpdateWindow(child));
  EXPECT_TRUE(UpdateWindow(child));  // already valid: no second paint
  EXPECT_EQ(log.messages.back(), WM_PAINT);
  // The log holds WM_SIZE, WM_USER + 100 and one WM_PAINT: two invalidations before an update
  // merge into one paint.
  EXPECT_EQ(log.messages.size(), 3u);

  EXPECT_TRUE(DestroyWindow(page));
  EXPECT_EQ(log.messages.back(), WM_DESTROY);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(rect));
  EXPECT_EQ(WindowCount(), before);
  EXPECT_FALSE(DestroyWindow(page));
  EXPECT_EQ(CreateWindowStandIn(page, "Orphan", Rect(0, 0, 1, 1), nullptr, nullptr), 0u);
}

TEST(WindowSystem, SetParentRefusesCycles) {
  HWND a = CreateWindowStandIn(HWND_DESKTOP, "A", Rect(0, 0, 1, 1), nullptr, nullptr);
  HWND b = CreateWindowStandIn(a, "B", Rect(0, 0, 1, 1), nullptr, nullptr);
  EXPECT_EQ(SetParent(a, b), 0u);
  EXPECT_EQ(GetParent(a), HWND_DESKTOP);
  HWND c = CreateWindowStandIn(HWND_DESKTOP, "C", Rect(0, 0, 1, 1), nullptr, nullptr);
  // SetParent returns the former parent on success, and 0 when it refuses.
  EXPECT_EQ(SetParent(b, c), a);
  EXPECT_EQ(GetChildWindows(c), std::vector<HWND>{b});
  EXPECT_TRUE(GetChildWindows(a).empty());
  DestroyWindow(a);
  DestroyWindow(c);
}

}  // namespace
}  // namespace liveqr
