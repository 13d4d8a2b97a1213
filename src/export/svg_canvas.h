// A canvas that writes what is drawn on it as an SVG document, one element
// per drawing operation, in the canvas's device units. Edges are drawn crisp,
// so neighbouring module rectangles show no seams.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/canvas.h"

namespace liveqr {

class TSvgCanvas : public TCanvas {
 public:
  TSvgCanvas(std::int32_t width, std::int32_t height);

  // The finished document.
  std::string Document() const;

 protected:
  void DoFillRect(const TRect& rect) override;
  void DoRectangle(const TRect& rect) override;
  void DoPolygon(const std::vector<TPoint>& points) override;
  void DoMoveTo(const TPoint& to) override;
  void DoLineTo(const TPoint& to) override;
  void DoTextOut(std::int32_t x, std::int32_t y, const std::string& text,
                 const TRect* clip) override;

 private:
  bool Filled() const;  // a solid brush of a colour
  // ' fill="#rrggbb"' for a solid brush, ' fill="none"' otherwise.
  std::string Fill() const;
  // ' stroke="#rrggbb" stroke-width="w"' for a visible pen, empty otherwise.
  std::string Stroke() const;
  void FillBox(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);

  std::int32_t FWidth;
  std::int32_t FHeight;
  std::string FBody;
  int FClipCount = 0;
};

}  // namespace liveqr
