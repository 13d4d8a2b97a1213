// The plug-in's metafiles on Windows refer to the real screen: the frame of
// an EMF it saves, and its reference device, come from the display's device
// capabilities, whatever they are.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/host_simulator.h"
#include "platform/base/muldiv.h"
#include "platform/os/win32/imports.h"

#include "platform/base/win32/windows_api.h"

namespace liveqr::host {
namespace {

struct TScreen {
  int pixelsWide, pixelsHigh, millimetresWide, millimetresHigh;
};

// Joins four bytes with the lowest first, as EMF files store their numbers: 80 07 00 00
// (hexadecimal) gives 1920. The shifts are done unsigned so that a high top byte does not run into
// the sign bit. The offset is not checked here, so the caller must know that four bytes follow it.
std::int32_t ReadI32(const std::vector<std::uint8_t>& bits, std::size_t offset) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits[offset]) |
                                   static_cast<std::uint32_t>(bits[offset + 1]) << 8 |
                                   static_cast<std::uint32_t>(bits[offset + 2]) << 16 |
                                   static_cast<std::uint32_t>(bits[offset + 3]) << 24);
}

TScreen DisplayCaps() {
  ::HDC dc = ::GetDC(nullptr);
  const TScreen screen{::GetDeviceCaps(dc, HORZRES), ::GetDeviceCaps(dc, VERTRES),
                       ::GetDeviceCaps(dc, HORZSIZE), ::GetDeviceCaps(dc, VERTSIZE)};
  ::ReleaseDC(nullptr, dc);
  return screen;
}

// A 527 mm wide 1920 x 1080 panel, for the plug-in's GetDeviceCaps calls.
int WINAPI PanelCaps(::HDC dc, int index) {
  // Replaces just the four capabilities the test compares; other indices get the system's answer.
  // The redirection is applied to the imports of LiveQR.plg, so the call in the default case does
  // not come back here.
  switch (index) {
    case HORZRES:
      return 1920;
    case VERTRES:
      return 1080;
    case HORZSIZE:
      return 527;
    case VERTSIZE:
      return 296;
    default:
      return ::GetDeviceCaps(dc, index);
  }
}

// The EMF the plug-in saves for a width x height symbol, read back.
std::vector<std::uint8_t> SavedEmf(bool onThePanel, std::int32_t width, std::int32_t height) {
  const std::string path = "screen-test.emf";
  HostSimulator host(DefaultPlugInPath());
  // GetModuleHandleA finds only a module that is already loaded, so this follows the making of the
  // host. It comes before Start() so that the plug-in's calls from then on see the panel.
  if (onThePanel) {
    EXPECT_TRUE(RedirectImports(::GetModuleHandleA("LiveQR.plg"), "gdi32.dll",
                                {{"GetDeviceCaps", reinterpret_cast<void*>(&PanelCaps)}}));
  }
  host.Start();
  host.AddRectangle("Rect1", 120, 120);
  EXPECT_EQ(host.RunAction("LiveQRCreate", {"Rect1", "[QRChanged]"}), 1);
  EXPECT_EQ(host.RunAction("LiveQRSaveEMF",
                           {"Rect1", path, std::to_string(width), std::to_string(height)}),
            1);
  EXPECT_EQ(host.Variable("[Rect1.LiveQRLastError]"), "000 Ok");
  host.Stop();
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
  // Closed first, because Windows would not remove the file while this stream has it open.
  file.close();
  std::remove(path.c_str());
  return bytes;
}

TEST(WindowsScreen, AnEmfTakesItsFrameAndDeviceFromTheScreen) {
  struct TCase {
    const char* name;
    bool onThePanel;
    TScreen screen;
  };
  // The first case expects whatever the display reports; the second repeats the numbers PanelCaps
  // returns, so the result is known on every machine.
  const TCase cases[] = {{"the display", false, DisplayCaps()},
                         {"a 527 mm wide panel", true, {1920, 1080, 527, 296}}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> emf = SavedEmf(c.onThePanel, 400, 300);
    // The last field read below starts at offset 84 and ends at byte 88.
    ASSERT_GE(emf.size(), 88u);
    EXPECT_EQ(ReadI32(emf, 72), c.screen.pixelsWide);
    EXPECT_EQ(ReadI32(emf, 76), c.screen.pixelsHigh);
    EXPECT_EQ(ReadI32(emf, 80), c.screen.millimetresWide);
    EXPECT_EQ(ReadI32(emf, 84), c.screen.millimetresHigh);
    // The header's frame is left, top, right and bottom at offsets 24 to 36, in hundredths of a
    // millimetre, hence the factor 100. On the panel 300 px of height give 300 * 29600 / 1080 =
    // 8222.2, rounded to 8222.
    EXPECT_EQ(ReadI32(emf, 32) - ReadI32(emf, 24),
              MulDiv(400, c.screen.millimetresWide * 100, c.screen.pixelsWide));
    EXPECT_EQ(ReadI32(emf, 36) - ReadI32(emf, 28),
              MulDiv(300, c.screen.millimetresHigh * 100, c.screen.pixelsHigh));
  }
  // The panel's 400 px are 10979 hundredths of a millimetre wide.
  EXPECT_EQ(MulDiv(400, 52700, 1920), 10979);
}

}  // namespace
}  // namespace liveqr::host
