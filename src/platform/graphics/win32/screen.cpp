// The display's own size in pixels and millimetres, as the system reports
// it for the screen's device context.
#include "platform/graphics/screen.h"

#include "platform/base/win32/windows_api.h"

namespace liveqr {

TScreenDevice SystemScreen() {
  ::HDC screen = ::GetDC(nullptr);
  if (screen == nullptr) return ScreenDevice;
  const TScreenDevice device{::GetDeviceCaps(screen, HORZRES),
                             ::GetDeviceCaps(screen, VERTRES),
                             ::GetDeviceCaps(screen, HORZSIZE),
                             ::GetDeviceCaps(screen, VERTSIZE),
                             ::GetDeviceCaps(screen, LOGPIXELSX),
                             ::GetDeviceCaps(screen, BITSPIXEL) * ::GetDeviceCaps(screen, PLANES)};
  ::ReleaseDC(nullptr, screen);
  // A screen without a size (none attached) leaves the virtual one.
  if (device.WidthPixels <= 0 || device.HeightPixels <= 0 || device.WidthMillimetres <= 0 ||
      device.HeightMillimetres <= 0) {
    return ScreenDevice;
  }
  return device;
}

}  // namespace liveqr
