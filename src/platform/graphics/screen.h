// Screens. The stand-in's virtual screen is the display every
// device-compatible bitmap matches; its size is chosen so that pixels and
// millimetres agree at exactly 96 dpi both ways (1920 px = 508 mm, 1440 px =
// 381 mm), so frames in hundredths of a millimetre convert back to the same
// pixels. Metafiles take the system's screen as their reference device and
// the frame of their size: on Linux that virtual screen, on Windows the
// display's own (GetDeviceCaps): on a 527 mm wide 1920 px panel a 400 px
// picture is 10979 hundredths of a millimetre wide, not the virtual
// screen's 10583.
#pragma once

#include <cstdint>

namespace liveqr {

struct TScreenDevice {
  std::int32_t WidthPixels;        // HORZRES
  std::int32_t HeightPixels;       // VERTRES
  std::int32_t WidthMillimetres;   // HORZSIZE
  std::int32_t HeightMillimetres;  // VERTSIZE
  std::int32_t PixelsPerInch;      // LOGPIXELSX and LOGPIXELSY
  std::int32_t BitsPerPixel;       // BITSPIXEL with one plane
};

constexpr TScreenDevice ScreenDevice{1920, 1440, 508, 381, 96, 24};

// The system's screen now: ScreenDevice on the stand-in, the display's
// device capabilities on Windows.
TScreenDevice SystemScreen();

// The screen new metafiles refer to: the system's, unless a program fixed
// one (programs that compare the files of two builds byte for byte fix
// ScreenDevice); SetReferenceScreen(nullptr) goes back to the system's.
TScreenDevice ReferenceScreen();
void SetReferenceScreen(const TScreenDevice* screen);

}  // namespace liveqr
