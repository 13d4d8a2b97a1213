// The stand-in's screen is its fixed virtual screen.
#include "platform/graphics/screen.h"

namespace liveqr {

TScreenDevice SystemScreen() {
  return ScreenDevice;
}

}  // namespace liveqr
