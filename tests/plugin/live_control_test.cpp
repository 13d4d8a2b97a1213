// QR controls as a person meets them: the real plug-in file in the host
// simulator, the page looked at as pictures and read back with zbar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_simulator.h"
#include "platform/base/colour.h"
#include "support/grey_image.h"
#include "support/temp_dir.h"
#include "support/zbar_reader.h"

namespace liveqr::host {
namespace {

using test::DecodeQR;
using test::ReadImage;
using test::TGreyImage;
using test::TTempDir;

constexpr char kStatus[] = "[Rect1.LiveQRLastError]";

TColor PixelAt(const TPixelBuffer& picture, std::int32_t x, std::int32_t y) {
  const std::uint8_t* p = picture.Row(y) + static_cast<std::size_t>(x) * 3;
  return RGB(p[2], p[1], p[0]);
}

// The part of the page picture inside the object, as grey levels.
TGreyImage Inside(HostSimulator& host, const std::string& name) {
  const TPixelBuffer page = host.PagePicture();
  TRect b;
  GetWindowBounds(host.ObjectWindow(name), &b);
  TGreyImage grey;
  grey.Width = b.Right - b.Left;
  grey.Height = b.Bottom - b.Top;
  for (std::int32_t y = b.Top; y < b.Bottom; ++y) {
    for (std::int32_t x = b.Left; x < b.Right; ++x) {
      const TColor c = PixelAt(page, x, y);
      grey.Pixels.push_back(static_cast<std::uint8_t>(
          (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c) + 500) / 1000));
    }
  }
  return grey;
}

// The object's pixels, a light margin of the background's own grey level
// around them, as a reader sees a symbol printed on its background colour.
std::vector<std::string> ReadObject(HostSimulator& host, const std::string& name) {
  const TGreyImage inside = Inside(host, name);
  const std::uint8_t light = *std::max_element(inside.Pixels.begin(), inside.Pixels.end());
  constexpr std::int32_t kMargin = 24;
  TGreyImage framed;
  framed.Width = inside.Width + 2 * kMargin;
  framed.Height = inside.Height + 2 * kMargin;
  framed.Pixels.assign(static_cast<std::size_t>(framed.Width) * framed.Height, light);
  for (std::int32_t y = 0; y < inside.Height; ++y) {
    for (std::int32_t x = 0; x < inside.Width; ++x) {
      framed.Pixels[static_cast<std::size_t>(y + kMargin) * framed.Width + x + kMargin] =
          inside.At(x, y);
    }
  }
  return DecodeQR(framed, 0);
}

class LiveControl : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<HostSimulator>(DefaultPlugInPath());
    host_->Start();
    windows_ = WindowCount();
    host_->AddRectangle("Rect1", 200, 150);
  }
  void Run(const std::string& action, const std::vector<std::string>& params) {
    host_->RunAction(action, params);
    host_->Idle();
  }
  HWND Control() const {
    const std::vector<HWND> children = GetChildWindows(host_->ObjectWindow("Rect1"));
    return children.empty() ? 0 : children.front();
  }

  TTempDir temp_{"live-control"};
  std::unique_ptr<HostSimulator> host_;
  std::size_t windows_ = 0;
};

TEST_F(LiveControl, TheSnapshotOfTheCreatedControlReadsAsItsValue) {
  Run("LiveQRCreate", {"Rect1", "[QRChanged]"});
  ASSERT_NE(Control(), 0u);
  EXPECT_EQ(GetClassName(Control()), "TQRCodeH");
  Run("LiveQRValue", {"Rect1", "https://www.liveqr.example/page"});
  EXPECT_EQ(host_->Variable(kStatus), "000 Ok");
  for (const char* file : {"page.png", "page.bmp"}) {
    const std::string path = (temp_.Path() / file).string();
    host_->Snapshot(path);
    EXPECT_EQ(DecodeQR(ReadImage(path), 16),
              (std::vector<std::string>{"https://www.liveqr.example/page"}))
        << file;
  }
  EXPECT_FALSE(host_->Variable("[LastError]"));
}

TEST_F(LiveControl, ARedBackgroundIsPureRedAndStillReads) {
  Run("LiveQRCreate", {"Rect1", ""});
  Run("LiveQRValue", {"Rect1", "Red"});
  Run("LiveQRBGColor", {"Rect1", "255000000"});
  EXPECT_EQ(host_->Variable(kStatus), "000 Ok");
  const TPixelBuffer page = host_->PagePicture();
  TRect b;
  GetWindowBounds(host_->ObjectWindow("Rect1"), &b);
  std::size_t red = 0, other = 0;
  for (std::int32_t y = b.Top; y < b.Bottom; ++y) {
    for (std::int32_t x = b.Left; x < b.Right; ++x) {
      const TColor c = PixelAt(page, x, y);
      if (c == RGB(255, 0, 0)) {
        ++red;
      } else if (c != clBlack) {
        ++other;
      }
    }
  }
  EXPECT_GT(red, 10000u);
  EXPECT_EQ(other, 0u);
  EXPECT_EQ(ReadObject(*host_, "Rect1"), (std::vector<std::string>{"Red"}));
}

TEST_F(LiveControl, TheControlFollowsItsRectangle) {
  Run("LiveQRCreate", {"Rect1", ""});
  Run("LiveQRValue", {"Rect1", "Resized"});
  host_->ResizeRectangle("Rect1", 320, 260);
  host_->Idle();
  TRect client;
  GetClientRect(Control(), &client);
  EXPECT_EQ(client, Rect(0, 0, 320, 260));
  // The symbol is drawn again at the new size: its bottom-left finder
  // pattern reaches the new bottom edge.
  const TPixelBuffer page = host_->PagePicture();
  TRect b;
  GetWindowBounds(host_->ObjectWindow("Rect1"), &b);
  EXPECT_EQ(PixelAt(page, b.Left + 1, b.Bottom - 2), clBlack);
  EXPECT_EQ(ReadObject(*host_, "Rect1"), (std::vector<std::string>{"Resized"}));

  // Any other LParam leaves the size alone.
  SetWindowPos(host_->ObjectWindow("Rect1"), HWND_TOP, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
  host_->NotifyChildren("Rect1", 3);
  GetClientRect(Control(), &client);
  EXPECT_EQ(client, Rect(0, 0, 320, 260));
}

// A rectangle larger than the largest picture would ask for a window surface
// beyond what memory allows: the control refuses it with a clear status and
// keeps the size it has.
TEST_F(LiveControl, ARectangleTooLargeForASymbolIsRefusedWithAClearStatus) {
  Run("LiveQRCreate", {"Rect1", "[QRChanged]"});
  Run("LiveQRValue", {"Rect1", "Kept"});
  struct Case {
    const char* name;
    std::int32_t width, height;
  };
  const Case cases[] = {{"Wide", 40000, 20}, {"Tall", 20, 32768}, {"Vast", 8001, 8000}};
  for (const Case& c : cases) {
    const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
    SCOPED_TRACE(size);
    // At creation: no control, and [LastError] says why.
    host_->AddRectangle(c.name, c.width, c.height);
    Run("LiveQRCreate", {c.name, "[QRChanged]"});
    EXPECT_EQ(host_->Variable("[LastError]"), std::string("An object named ") + c.name +
                                                  " is too large for a live symbol (" + size +
                                                  " pixels).");
    EXPECT_TRUE(GetChildWindows(host_->ObjectWindow(c.name)).empty());
    DestroyWindow(host_->ObjectWindow(c.name));  // its memory back

    // On a resize: the control's status says why, the control stays as it
    // was and follows the next size that fits.
    host_->ResizeRectangle("Rect1", c.width, c.height);
    host_->Idle();
    EXPECT_EQ(host_->Variable(kStatus),
              "An object named Rect1 is too large for a live symbol (" + size + " pixels).");
    TRect client;
    GetClientRect(Control(), &client);
    EXPECT_EQ(client, Rect(0, 0, 200, 150));
    host_->ResizeRectangle("Rect1", 200, 150);
  }
  host_->ResizeRectangle("Rect1", 320, 260);
  TRect client;
  GetClientRect(Control(), &client);
  EXPECT_EQ(client, Rect(0, 0, 320, 260));
  EXPECT_EQ(ReadObject(*host_, "Rect1"), (std::vector<std::string>{"Kept"}));
  host_->Message(2);
  EXPECT_EQ(WindowCount(), windows_ + 1);  // Rect1 alone: no control window is left
}

TEST_F(LiveControl, ASecondCreateReplacesTheControlAndEmptiesItsChangeVariable) {
  Run("LiveQRCreate", {"Rect1", "[QRChanged]"});
  host_->SetVariable("[QRChanged]", "changed");
  const HWND first = Control();
  Run("LiveQRCreate", {"RECT1", "[Other]"});
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(GetChildWindows(host_->ObjectWindow("Rect1")).size(), 1u);
  EXPECT_EQ(host_->Variable("[QRChanged]"), "");
  // The new control reports under the name its creation gave.
  Run("LiveQRValue", {"rect1", "x"});
  EXPECT_EQ(host_->Variable("[RECT1.LiveQRLastError]"), "000 Ok");
  EXPECT_FALSE(host_->Variable(kStatus));
}

TEST_F(LiveControl, ShutdownLeavesNoWindowAndNoBlock) {
  host_->AddRectangle("Rect2", 100, 100);
  Run("LiveQRCreate", {"Rect1", "[A]"});
  Run("LiveQRCreate", {"Rect2", "[B]"});
  Run("LiveQRValue", {"Rect2", "two"});
  EXPECT_EQ(WindowCount(), windows_ + 2 + 4);  // two rectangles, two forms with their barcode
  host_->Message(2);
  EXPECT_TRUE(GetChildWindows(host_->ObjectWindow("Rect1")).empty());
  EXPECT_TRUE(GetChildWindows(host_->ObjectWindow("Rect2")).empty());
  EXPECT_EQ(WindowCount(), windows_ + 2);
  EXPECT_EQ(host_->PlugInHeldBlocks(), 0);
  EXPECT_FALSE(host_->Variable("[A]"));  // shutdown clears no change variable
  Run("LiveQRValue", {"Rect1", "gone"});
  EXPECT_EQ(host_->Variable(kStatus), "There is no control attached to an object named Rect1.");
}

TEST_F(LiveControl, ValuesReportOkAndAnEqualTextPaintsNothing) {
  Run("LiveQRCreate", {"Rect1", ""});
  struct Case {
    const char* label;
    const char* value;
    const char* shown;
    std::size_t paints;
  };
  const Case cases[] = {
      {"new text", "Hello", "Hello", 2},
      {"the same text", "Hello", "Hello", 0},
      {"empty text shows 0", "", "0", 2},
      {"0 again", "0", "0", 0},
      {"too long for any version: background only", nullptr, nullptr, 2},
  };
  const std::string tooLong(8000, '9');
  for (const Case& c : cases) {
    const std::size_t before = host_->PaintsInside("Rect1");
    Run("LiveQRValue", {"Rect1", c.value ? c.value : tooLong});
    EXPECT_EQ(host_->Variable(kStatus), "000 Ok") << c.label;
    EXPECT_EQ(host_->PaintsInside("Rect1") - before, c.paints) << c.label;
    const std::vector<std::string> read = ReadObject(*host_, "Rect1");
    if (c.shown) {
      EXPECT_EQ(read, (std::vector<std::string>{c.shown})) << c.label;
    } else {
      EXPECT_TRUE(read.empty()) << c.label;
      const TGreyImage inside = Inside(*host_, "Rect1");
      EXPECT_EQ(*std::min_element(inside.Pixels.begin(), inside.Pixels.end()), 255) << c.label;
    }
  }
}

TEST_F(LiveControl, ColourDigitsAreReadAsRedGreenBlue) {
  host_->ResizeRectangle("Rect1", 200, 100);  // the background shows right of the symbol
  Run("LiveQRCreate", {"Rect1", ""});
  struct Case {
    const char* digits;
    TColor colour;
    const char* status;
  };
  const Case cases[] = {
      {"255000000", RGB(255, 0, 0), "000 Ok"},
      {"000000255", RGB(0, 0, 255), "000 Ok"},
      {"999000000", RGB(255, 0, 0), "000 Ok"},
      {"-12000000", RGB(0, 0, 0), "000 Ok"},
      {" 12000000", RGB(12, 0, 0), "000 Ok"},
      {"$FF000000", RGB(255, 0, 0), "000 Ok"},
      {"000x10000", RGB(0, 16, 0), "000 Ok"},
      {"12345", RGB(255, 255, 255), "000 Ok"},
      {"1234567890", RGB(255, 255, 255), "000 Ok"},
      {"", RGB(255, 255, 255), "000 Ok"},
      {"000000255", RGB(0, 0, 255), "000 Ok"},
      {"abc000000", RGB(0, 0, 255), "'abc' is not a valid integer value"},
      {"000abc000", RGB(0, 0, 255), "'abc' is not a valid integer value"},
      {"00000012x", RGB(0, 0, 255), "'12x' is not a valid integer value"},
  };
  TRect b;
  GetWindowBounds(host_->ObjectWindow("Rect1"), &b);
  for (const Case& c : cases) {
    Run("LiveQRBGColor", {"Rect1", c.digits});
    EXPECT_EQ(host_->Variable(kStatus), c.status) << '"' << c.digits << '"';
    EXPECT_EQ(PixelAt(host_->PagePicture(), b.Left + 150, b.Top + 50), c.colour)
        << '"' << c.digits << '"';
  }
}

TEST_F(LiveControl, TheSettingsEditorChangesTheSymbolOnlyWhenConfirmed) {
  Run("LiveQRCreate", {"Rect1", ""});
  Run("LiveQRValue", {"Rect1", "Edited"});
  const TPixelBuffer before = host_->PagePicture();

  const std::string editor = (temp_.Path() / "editor.bmp").string();
  QueueUserInput({"set", "Params.QRCode.EccLevel", "H"});
  QueueUserInput({"snapshot", editor});
  QueueUserInput({"cancel"});
  host_->DoubleClick("Rect1");
  EXPECT_EQ(host_->PagePicture().Bytes, before.Bytes);
  // The picture of the editor shows its list, the level already changed.
  const TGreyImage shown = ReadImage(editor);
  EXPECT_EQ(shown.Width, 440);
  EXPECT_GT(shown.Height, 400);

  QueueUserInput({"set", "Params.QRCode.EccLevel", "H"});
  QueueUserInput({"ok"});
  const std::size_t paints = host_->PaintsInside("Rect1");
  host_->DoubleClick("Rect1");
  host_->Idle();
  EXPECT_EQ(host_->PaintsInside("Rect1") - paints, 1u);  // one notification, one paint
  EXPECT_NE(host_->PagePicture().Bytes, before.Bytes);
  EXPECT_EQ(ReadObject(*host_, "Rect1"), (std::vector<std::string>{"Edited"}));
  EXPECT_EQ(PendingUserInputs(), 0u);
  EXPECT_TRUE(RefusedUserInputs().empty());
}

TEST_F(LiveControl, TheHintDescribesTheShownText) {
  Run("LiveQRCreate", {"Rect1", ""});
  EXPECT_EQ(host_->Hint("Rect1"),
            "Symbology  name : QR Code\r\nEnumerated name : bcQRCode\r\nSymbology type  : "
            "stMatrix\r\nCurrent value   : 0\r\nCharset         : \r\n");
  host_->AddRectangle("Empty", 50, 50);
  EXPECT_EQ(host_->Hint("Empty"), std::nullopt);
}

}  // namespace
}  // namespace liveqr::host

namespace liveqr::host {
namespace {

// How much of a square rectangle the symbol of "0" (21 modules) covers: the
// inner rectangle loses a unit at odd sizes, so a rectangle of exactly the
// module count gets a 20-pixel symbol with modules less than a pixel wide.
TEST_F(LiveControl, ARectangleOfTheModuleCountLosesAUnit) {
  struct Case {
    std::int32_t size;
    std::int32_t drawn;  // the dark modules' extent, both ways
    bool reads;
  };
  const Case cases[] = {{21, 20, false}, {42, 42, true}, {43, 42, true}, {63, 62, true}};
  for (const Case& c : cases) {
    host_->ResizeRectangle("Rect1", c.size, c.size);
    Run("LiveQRCreate", {"Rect1", ""});
    const TGreyImage inside = Inside(*host_, "Rect1");
    std::int32_t right = 0, bottom = 0;
    for (std::int32_t y = 0; y < inside.Height; ++y) {
      for (std::int32_t x = 0; x < inside.Width; ++x) {
        if (inside.At(x, y) == 0) {
          right = std::max(right, x + 1);
          bottom = std::max(bottom, y + 1);
        }
      }
    }
    EXPECT_EQ(right, c.drawn) << c.size;
    EXPECT_EQ(bottom, c.drawn) << c.size;
    EXPECT_EQ(ReadObject(*host_, "Rect1").size(), c.reads ? 1u : 0u) << c.size;
  }
}

}  // namespace
}  // namespace liveqr::host

namespace liveqr::host {
namespace {

// The host may destroy a rectangle's window (a page closes) while the
// control is still registered: the control lives on without a window, its
// actions still report, and its release finds nothing left to destroy.
TEST_F(LiveControl, AControlOutlivesTheWindowTheHostDestroyed) {
  Run("LiveQRCreate", {"Rect1", "[QRChanged]"});
  const HWND form = Control();
  DestroyWindow(host_->ObjectWindow("Rect1"));
  EXPECT_FALSE(IsWindow(form));
  Run("LiveQRValue", {"Rect1", "still here"});
  EXPECT_EQ(host_->Variable(kStatus), "000 Ok");
  Run("LiveQRBGColor", {"Rect1", "255000000"});
  EXPECT_EQ(host_->Variable(kStatus), "000 Ok");
  host_->Message(2);
  EXPECT_EQ(WindowCount(), windows_);  // the page is all that is left
  EXPECT_EQ(host_->PlugInHeldBlocks(), 0);
}

}  // namespace
}  // namespace liveqr::host
