/*
 * Keeps the canvas state that needs no pixels, namely pen position, text alignment and background
 * mode, and builds a band fill from single fills. Drawing goes to the derived canvas's primitives,
 * which find that state as it stands at the call. Text is measured from the font's handle alone.
 */
#include "platform/graphics/canvas.h"

namespace liveqr {

void TCanvas::MoveTo(std::int32_t x, std::int32_t y) {
  const TPoint to{x, y};
  DoMoveTo(to);
  FPenPos = to;
}

void TCanvas::LineTo(std::int32_t x, std::int32_t y) {
  const TPoint to{x, y};
  // Drawn before the position is stored, so the primitive still finds the line's start in
  // GetPenPos(); if it throws, the old position stays.
  DoLineTo(to);
  FPenPos = to;
}

void TCanvas::DoFillBand(const TRect& band, TColor colour, const std::vector<TColourRun>& runs) {
  FBrush.SetColor(colour);
  DoFillRect(band);
  for (const TColourRun& run : runs) {
    FBrush.SetColor(run.Colour);
    DoFillRect(TRect{run.Left, band.Top, run.Right, band.Bottom});
  }
}

bool TCanvas::SolidBand(const TRect& band, TColor colour,
                        const std::vector<TColourRun>& runs) const {
  // A clear brush passes, since setting the band's colour makes it solid.
  if (FBrush.GetStyle() == bsDiagCross || colour == clNone) return false;
  std::int32_t free = band.Left;  // where the next run may begin
  for (const TColourRun& run : runs) {
    // Touching runs pass: after a run 0 to 3, free is 3, so 3 to 7 is accepted and 2 to 5 refused.
    if (run.Colour == clNone || run.Left < free || run.Right < run.Left || run.Right > band.Right)
      return false;
    free = run.Right;
  }
  return true;
}

TTextSize TCanvas::TextExtent(const std::string& text) const {
  return GetTextSize(FFont.GetHandle(), text);
}

std::int32_t TCanvas::TextHeight(const std::string&) const {
  return GetFontMetrics(FFont.GetHandle()).tmHeight;
}

std::uint32_t TCanvas::SetTextAlign(std::uint32_t flags) {
  const std::uint32_t previous = FTextAlign;
  FTextAlign = flags;
  return previous;
}

std::int32_t TCanvas::SetBkMode(std::int32_t mode) {
  const std::int32_t previous = FBkMode;
  FBkMode = mode;
  return previous;
}

bool TCanvas::OpaqueTextBackground(TColor* colour) const {
  if (FBkMode != OPAQUE || FBrush.GetStyle() != bsSolid || FBrush.GetColor() == clNone) {
    return false;
  }
  *colour = FBrush.GetColor();
  return true;
}

}  // namespace liveqr
