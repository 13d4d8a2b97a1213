// The system clipboard and its bitmap and metafile handles, and the
// framework's copies of a picture to the clipboard.
#include "platform/os/clipboard.h"

#include <gtest/gtest.h>

#include "platform/graphics/metafile/metafile_canvas.h"
#include "platform/os/test_hooks.h"
#include "platform/ui/clipboard.h"
#include "support/raised.h"

namespace liveqr {
namespace {

// Fills every byte with one value, three bytes to a pixel and no padding between rows: Pixels(3,
// 2, 0x40) holds 18 bytes. The cast comes first so that the product is computed in size_t.
TPixelBuffer Pixels(std::int32_t width, std::int32_t height, std::uint8_t value) {
  TPixelBuffer pixels;
  pixels.Width = width;
  pixels.Height = height;
  pixels.Bytes.assign(static_cast<std::size_t>(width) * height * 3, value);
  return pixels;
}

// Fills only the upper left quarter, halves rounded down: Recorded(7, 5) paints 3 by 2,
// Recorded(40, 30) paints 20 by 15.
TMetafile Recorded(std::int32_t width, std::int32_t height) {
  TMetafile metafile;
  metafile.SetWidth(width);
  metafile.SetHeight(height);
  {
    // The braces end the canvas before the return statement hands out the metafile it records
    // into.
    TMetafileCanvas canvas(metafile);
    canvas.GetBrush().SetColor(clBlack);
    canvas.FillRect(Rect(0, 0, width / 2, height / 2));
  }
  return metafile;
}

// Every test starts and ends with an empty, closed clipboard and two windows
// that use it.
class Clipboard : public ::testing::Test {
 protected:
  // Empties the clipboard before taking the baselines, so that an object left there earlier is not
  // counted as this test's own.
  void SetUp() override {
    Clear();
    objects_ = GraphicsObjectCount();
    failed_ = FailedGraphicsReleaseCount();
  }
  // The clipboard is emptied before the count is compared, since an object it still holds would
  // look like a leak, and before one_ is destroyed, since Clear opens it for that window.
  void TearDown() override {
    Clear();
    DestroyWindow(one_);
    DestroyWindow(other_);
    EXPECT_EQ(GraphicsObjectCount(), objects_) << "a bitmap or metafile leaked";
  }
  // A failed assertion leaves only Clear, not its caller. It fails while other_ still holds the
  // clipboard, so a test that opens it for other_ has to close it again.
  void Clear() {
    ASSERT_TRUE(OpenClipboard(one_));
    EmptyClipboard();
    CloseClipboard();
  }
  // The fixture never resets the global counter, so the failures are counted from the value SetUp
  // noted.
  std::size_t FailedReleases() const { return FailedGraphicsReleaseCount() - failed_; }

  // Made with the fixture object, which the framework builds anew for each test, so both windows
  // exist before SetUp opens the clipboard.
  HWND one_ = CreateWindowStandIn(HWND_DESKTOP, "One", Rect(0, 0, 10, 10), nullptr, nullptr);
  HWND other_ = CreateWindowStandIn(HWND_DESKTOP, "Other", Rect(0, 0, 10, 10), nullptr, nullptr);
  std::size_t objects_ = 0;
  std::size_t failed_ = 0;
};

TEST_F(Clipboard, OneWindowAtATimeHoldsItOpen) {
  ASSERT_TRUE(OpenClipboard(one_));
  EXPECT_EQ(GetOpenClipboardWindow(), one_);
  EXPECT_TRUE(OpenClipboard(one_));  // the holder may open it again
  EXPECT_FALSE(OpenClipboard(other_));
  EXPECT_FALSE(OpenClipboard(0));
  // One close is enough after two successful opens: opening again by the holder is not counted,
  // and the second close finds nothing open.
  EXPECT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());
  EXPECT_EQ(GetOpenClipboardWindow(), 0u);
  EXPECT_TRUE(OpenClipboard(other_));
  EXPECT_TRUE(CloseClipboard());
}

// Follows two bitmaps of different size and value through the clipboard, so that the pixels read
// back tell which one it holds, and checks the object count at each change of owner.
TEST_F(Clipboard, TakesOwnershipAndReleasesWhatItReplaces) {
  const HBITMAP first = CreateBitmapFromPixels(Pixels(3, 2, 0x40));
  const HBITMAP second = CreateBitmapFromPixels(Pixels(5, 4, 0x80));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GraphicsObjectCount(), objects_ + 2);

  ASSERT_TRUE(OpenClipboard(one_));
  // Emptying makes the window that opened the clipboard its owner, and data is taken only when
  // there is an owner.
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardOwner(), one_);
  EXPECT_EQ(SetClipboardData(CF_BITMAP, first), first);
  EXPECT_FALSE(DeleteObject(first)) << "the clipboard's bitmap is not the caller's to release";
  // The refused DeleteObject just above is counted as one failed release.
  EXPECT_EQ(FailedReleases(), 1u);
  EXPECT_EQ(SetClipboardData(CF_BITMAP, second), second);  // first is released
  EXPECT_EQ(GraphicsObjectCount(), objects_ + 1);
  EXPECT_EQ(GetClipboardData(CF_BITMAP), second);
  EXPECT_TRUE(CloseClipboard());

  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
  EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr) << "reading needs an open clipboard";
  ASSERT_TRUE(OpenClipboard(other_));
  TPixelBuffer read;
  // Reading needs the clipboard open but not owned: other_ reads here what one_ placed.
  ASSERT_TRUE(GetBitmapPixels(static_cast<HBITMAP>(GetClipboardData(CF_BITMAP)), &read));
  EXPECT_EQ(read.Width, 5);
  EXPECT_EQ(read.Height, 4);
  EXPECT_EQ(read.Bytes, Pixels(5, 4, 0x80).Bytes);
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  // Emptying releases the bitmap although another window placed it, which brings the count back to
  // the baseline.
  EXPECT_EQ(GraphicsObjectCount(), objects_);
  EXPECT_TRUE(CloseClipboard());
}

// Offers one bitmap in four ways that are refused. The handle has to stay valid through all of
// them, because the caller still has to release it.
TEST_F(Clipboard, RefusedDataStaysTheCallers) {
  const HBITMAP bitmap = CreateBitmapFromPixels(Pixels(2, 2, 0));
  EXPECT_EQ(SetClipboardData(CF_BITMAP, bitmap), nullptr) << "not open";
  ASSERT_TRUE(OpenClipboard(0));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_BITMAP, bitmap), nullptr) << "opened for nobody: no owner";
  CloseClipboard();
  ASSERT_TRUE(OpenClipboard(one_));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_ENHMETAFILE, bitmap), nullptr) << "a bitmap is no metafile";
  EXPECT_EQ(SetClipboardData(7, bitmap), nullptr) << "a format of no object";
  CloseClipboard();
  // This succeeds only if none of the refusals released the bitmap; the second call fails and is
  // the one failed release counted below.
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_FALSE(DeleteObject(bitmap)) << "released twice";
  EXPECT_EQ(FailedReleases(), 1u);
}

TEST_F(Clipboard, MetafileHandlesHoldRealEnhancedMetafiles) {
  const TMetafile metafile = Recorded(40, 30);
  // A reference into metafile, which therefore has to outlive every use of bits below.
  const std::vector<std::uint8_t>& bits = metafile.GetEnhancedBits();
  const auto size = static_cast<std::uint32_t>(bits.size());
  const HENHMETAFILE handle = SetEnhMetaFileBits(size, bits.data());
  ASSERT_NE(handle, nullptr);
  // Without a buffer the call answers the size needed; with one that is a byte short it answers 0.
  EXPECT_EQ(GetEnhMetaFileBits(handle, 0, nullptr), size);
  std::vector<std::uint8_t> copy(size);
  EXPECT_EQ(GetEnhMetaFileBits(handle, size - 1, copy.data()), 0u) << "buffer too small";
  EXPECT_EQ(GetEnhMetaFileBits(handle, size, copy.data()), size);
  EXPECT_EQ(copy, bits);
  // This handle was never given to the clipboard, so the test releases it itself; otherwise
  // TearDown would report a leak.
  EXPECT_TRUE(DeleteEnhMetaFile(handle));

  std::vector<std::uint8_t> broken = bits;
  broken[40] = 'X';  // the signature
  EXPECT_EQ(SetEnhMetaFileBits(size, broken.data()), nullptr);
  EXPECT_EQ(SetEnhMetaFileBits(size - 4, bits.data()), nullptr) << "shorter than its header says";
  EXPECT_EQ(SetEnhMetaFileBits(0, nullptr), nullptr);
  // Two by two pixels need 12 bytes, and only 3 are given.
  EXPECT_EQ(CreateBitmapFromPixels(TPixelBuffer{2, 2, {1, 2, 3}}), nullptr);
}

TEST_F(Clipboard, APictureReplacesEveryFormat) {
  TBitmap bitmap(7, 5);
  CopyBitmapToClipboard(one_, bitmap);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_EQ(GetOpenClipboardWindow(), 0u) << "closed again";
  CopyMetafileToClipboard(one_, Recorded(7, 5));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
  // One object above the baseline: the metafile on the clipboard, the bitmap before it having been
  // released.
  EXPECT_EQ(GraphicsObjectCount(), objects_ + 1);
  CopyBitmapToClipboard(other_, bitmap);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
  EXPECT_EQ(GetClipboardOwner(), other_);
  EXPECT_EQ(GraphicsObjectCount(), objects_ + 1);
  // Without a window of its own the copy opens the clipboard for a hidden
  // one, which goes again.
  const std::size_t windows = WindowCount();
  CopyMetafileToClipboard(0, Recorded(7, 5));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
  // The count is compared around the call because a hidden window left behind would show nowhere
  // else in this test.
  EXPECT_EQ(WindowCount(), windows);
  EXPECT_EQ(GraphicsObjectCount(), objects_ + 1);
}

// A copy that cannot open the clipboard has to raise, release the handle it made, and leave both
// the old picture and the holder alone.
TEST_F(Clipboard, AHeldClipboardKeepsWhatItHad) {
  CopyBitmapToClipboard(one_, TBitmap(7, 5));
  ASSERT_TRUE(OpenClipboard(other_));
  EXPECT_EQ(test::RaisedMessage([&] { CopyBitmapToClipboard(one_, TBitmap(9, 9)); }),
            "Cannot open clipboard");
  EXPECT_EQ(test::RaisedMessage([&] { CopyMetafileToClipboard(one_, Recorded(9, 9)); }),
            "Cannot open clipboard");
  EXPECT_EQ(GraphicsObjectCount(), objects_ + 1) << "the refused copies are released";
  TPixelBuffer kept;
  // Read while other_ still holds the clipboard; a width of 7, not 9, shows the first picture.
  ASSERT_TRUE(GetBitmapPixels(static_cast<HBITMAP>(GetClipboardData(CF_BITMAP)), &kept));
  EXPECT_EQ(kept.Width, 7);
  EXPECT_EQ(GetOpenClipboardWindow(), other_) << "still the holder's";
  // Closed first, so that what stops the next copy is the empty metafile and not the holder.
  CloseClipboard();
  EXPECT_EQ(test::RaisedMessage([&] { CopyMetafileToClipboard(one_, TMetafile()); }),
            "The metafile holds no picture: nothing was recorded into it");
  EXPECT_EQ(FailedReleases(), 0u);
}

}  // namespace
}  // namespace liveqr
