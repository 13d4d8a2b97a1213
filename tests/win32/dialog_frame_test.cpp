// The property dialogs and the About box as the system's windows: each
// window's outer size is the one its layout asks (the layout's client area
// with the stand-in's frame of 3 px each side and a 23 px caption), whatever
// frame metrics the system has; the client area takes what is left.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/host_simulator.h"
#include "platform/os/test_hooks.h"

#include "platform/base/win32/windows_api.h"

namespace liveqr::host {
namespace {

struct TDialogCase {
  const char* name;
  const char* action;  // null: the About box
  std::size_t slots;
  LONG width, height;  // the layout's outer size
};

const TDialogCase kDialogs[] = {
    {"TEditForm1 (copy)", "LiveQRCopyToClipboard", 1, 439, 180},
    {"TEditForm2 (create)", "LiveQRCreate", 2, 439, 204},
    {"TEditForm4 (save)", "LiveQRSaveBMP", 4, 439, 271},
    {"TAboutFrm", nullptr, 0, 304, 216},
};

// The outer and client sizes of the dialog the input "measure" faces.
struct TMeasured {
  SIZE outer{0, 0};
  SIZE client{0, 0};
};

int Measure(HWND dialog, const std::vector<std::string>& words, std::string*, void* data) {
  if (words.size() != 1 || words[0] != "measure") return 0;
  const auto window = reinterpret_cast<::HWND>(static_cast<std::uintptr_t>(dialog));
  RECT outer{}, client{};
  ::GetWindowRect(window, &outer);
  ::GetClientRect(window, &client);
  *static_cast<TMeasured*>(data) = TMeasured{{outer.right - outer.left, outer.bottom - outer.top},
                                             {client.right, client.bottom}};
  return 1;
}

TMeasured Open(const TDialogCase& dialog) {
  HostSimulator host(DefaultPlugInPath());
  host.Start();
  TMeasured measured;
  SetUserInputHook(&Measure, &measured);
  QueueUserInput({"measure"});
  QueueUserInput({"close"});
  if (dialog.action == nullptr) {
    host.About();
  } else {
    host.EditAction(dialog.action, std::vector<std::optional<std::string>>(dialog.slots, ""));
  }
  ClearUserInputs();
  ClearUnansweredDialogs();
  host.Stop();
  return measured;
}

// The system's non-client metrics with the caption and the padded border
// changed, for the time of a scope.
class TFrameMetrics {
 public:
  TFrameMetrics(int captionGrowth, int paddingGrowth) {
    FSaved.cbSize = sizeof FSaved;
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof FSaved, &FSaved, 0);
    NONCLIENTMETRICSA changed = FSaved;
    changed.iCaptionHeight += captionGrowth;
    changed.iPaddedBorderWidth += paddingGrowth;
    ::SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof changed, &changed, 0);
  }
  TFrameMetrics(const TFrameMetrics&) = delete;
  TFrameMetrics& operator=(const TFrameMetrics&) = delete;
  ~TFrameMetrics() { ::SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, sizeof FSaved, &FSaved, 0); }

 private:
  NONCLIENTMETRICSA FSaved{};
};

TEST(WindowsDialogFrames, EveryDialogIsAsLargeAsItsLayoutAtTwoFrameMetrics) {
  std::vector<SIZE> clients;
  for (const int growth : {0, 9}) {
    SCOPED_TRACE("caption and border grown by " + std::to_string(growth));
    const TFrameMetrics metrics(growth, growth / 3);
    for (const TDialogCase& dialog : kDialogs) {
      SCOPED_TRACE(dialog.name);
      const TMeasured measured = Open(dialog);
      EXPECT_EQ(measured.outer.cx, dialog.width);
      EXPECT_EQ(measured.outer.cy, dialog.height);
      clients.push_back(measured.client);
    }
  }
  // The larger frame leaves a smaller client area: the metrics took effect.
  for (std::size_t i = 0; i < std::size(kDialogs); ++i) {
    EXPECT_GT(clients[i].cy, clients[i + std::size(kDialogs)].cy) << kDialogs[i].name;
  }
}

}  // namespace
}  // namespace liveqr::host
