/*
 * Checks the heap functions' bookkeeping: live blocks, refused frees and returned pointers. The
 * counters may already be above zero, so the test compares against values taken at its start.
 */
#include "platform/os/global_memory.h"

#include <gtest/gtest.h>

namespace liveqr {
namespace {

TEST(GlobalMemory, CountsLiveBlocksAndRefusesDoubleAndForeignFrees) {
  const std::size_t live = GlobalLiveBlockCount();
  const std::size_t failed = GlobalFailedFreeCount();
  void* a = GlobalAlloc(GMEM_FIXED, 6);
  void* b = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(GlobalSize(a), 6u);
  // A request for 0 bytes still yields a block of 1.
  EXPECT_EQ(GlobalSize(b), 1u);
  EXPECT_EQ(static_cast<char*>(b)[0], '\0');
  EXPECT_EQ(GlobalLiveBlockCount(), live + 2);

  EXPECT_EQ(GlobalFree(a), nullptr);
  EXPECT_EQ(GlobalFree(a), a);  // second release refused
  int local = 0;
  EXPECT_EQ(GlobalFree(&local), &local);  // not from this heap
  // Freeing null is not counted as a failure, so only the two refusals above raise the count.
  EXPECT_EQ(GlobalFree(nullptr), nullptr);
  EXPECT_EQ(GlobalFailedFreeCount(), failed + 2);
  EXPECT_EQ(GlobalFree(b), nullptr);
  EXPECT_EQ(GlobalLiveBlockCount(), live);
}

TEST(GlobalMemory, OffersFixedMemoryOnly) {
  const std::uint32_t GMEM_MOVEABLE = 0x0002;
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 4), nullptr);
}

}  // namespace
}  // namespace liveqr
