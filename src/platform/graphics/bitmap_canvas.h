// The canvas of a device-compatible bitmap: draws straight into its pixels.
#pragma once

#include "platform/graphics/canvas.h"
#include "platform/graphics/pixel_buffer.h"

namespace liveqr {

class TBitmapCanvas : public TCanvas {
 public:
  // The pixels must outlive the canvas.
  explicit TBitmapCanvas(TPixelBuffer& pixels) : FPixels(&pixels) {}

 protected:
  // Draws into other pixels from now on (a window canvas between paints).
  void SetPixels(TPixelBuffer& pixels) { FPixels = &pixels; }

  void DoFillRect(const TRect& rect) override;
  void DoFillBand(const TRect& band, TColor colour, const std::vector<TColourRun>& runs) override;
  void DoRectangle(const TRect& rect) override;
  void DoPolygon(const std::vector<TPoint>& points) override;
  void DoMoveTo(const TPoint& to) override;
  void DoLineTo(const TPoint& to) override;
  void DoTextOut(std::int32_t x, std::int32_t y, const std::string& text,
                 const TRect* clip) override;

 private:
  TRect Bounds() const { return TRect{0, 0, FPixels->Width, FPixels->Height}; }
  // Row y from left to right (exclusive) with the brush's colour and pattern.
  void BrushSpan(std::int32_t y, std::int32_t left, std::int32_t right);
  void BrushRect(const TRect& rect);
  // Calls draw with a plotter for the pen's pixels, unless the pen draws nothing.
  template <typename Draw>
  void WithPen(Draw draw);

  TPixelBuffer* FPixels;
};

}  // namespace liveqr
