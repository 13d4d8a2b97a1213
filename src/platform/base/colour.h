// Colours as the Windows graphics interface holds them: 0x00BBGGRR, red in the
// low byte. clNone is the framework's "no colour" (a transparent background).
#pragma once

#include <cstdint>

namespace liveqr {

using TColor = std::int32_t;

constexpr TColor clBlack = 0x00000000;
constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clRed = 0x000000FF;
constexpr TColor clYellow = 0x0000FFFF;
constexpr TColor clSilver = 0x00C0C0C0;
constexpr TColor clMoneyGreen = 0x00C0DCC0;
constexpr TColor clNone = 0x1FFFFFFF;

constexpr TColor RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<TColor>(red | (green << 8) | (blue << 16));
}
constexpr std::uint8_t GetRValue(TColor c) {
  return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t GetGValue(TColor c) {
  return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t GetBValue(TColor c) {
  return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

}  // namespace liveqr
