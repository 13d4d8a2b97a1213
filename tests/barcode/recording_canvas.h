// A canvas for painter tests: a grid of pixels for the fills (rectangles and
// the axis-parallel polygons of quarter-turn painting) and a log of the
// lines and texts drawn, with the font and brush they were drawn with.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/canvas.h"

namespace liveqr {

struct TTextCall {
  TPoint At;
  std::string Text;
  TLogFont Font;
  TColor FontColour;
  TColor BrushColour;
  std::int32_t BkMode;
};

class TRecordingCanvas : public TCanvas {
 public:
  TRecordingCanvas(std::int32_t width, std::int32_t height, TColor fill = clWhite)
      : FWidth(width), FHeight(height), FPixels(static_cast<std::size_t>(width) * height, fill) {}

  TColor Pixel(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return clNone;
    return FPixels[static_cast<std::size_t>(y) * FWidth + x];
  }
  // True when every pixel of rect (clipped to the canvas) has the colour.
  bool AllOf(const TRect& rect, TColor colour) const {
    for (std::int32_t y = std::max(rect.Top, 0); y < std::min(rect.Bottom, FHeight); ++y) {
      for (std::int32_t x = std::max(rect.Left, 0); x < std::min(rect.Right, FWidth); ++x) {
        if (Pixel(x, y) != colour) return false;
      }
    }
    return true;
  }

  std::vector<TTextCall> Texts;
  std::vector<std::pair<TPoint, TPoint>> Lines;
  std::vector<std::vector<TPoint>> Polygons;
  std::vector<TRect> Rectangles;
  int Fills = 0;

 protected:
  void DoFillRect(const TRect& rect) override {
    ++Fills;
    if (GetBrush().GetStyle() == bsSolid) Paint(rect, GetBrush().GetColor());
  }
  void DoRectangle(const TRect& rect) override {
    Rectangles.push_back(rect);
    if (GetBrush().GetStyle() == bsSolid) {
      const std::int32_t inset = GetPen().GetStyle() == psClear ? 1 : 0;
      Paint(TRect{rect.Left, rect.Top, rect.Right - inset, rect.Bottom - inset},
            GetBrush().GetColor());
    }
  }
  // Only axis-parallel rectangles are filled: their pixels are those of
  // FillRect of the bounding box, whatever order the corners come in.
  void DoPolygon(const std::vector<TPoint>& points) override {
    Polygons.push_back(points);
    if (points.size() != 4 || GetBrush().GetStyle() != bsSolid) return;
    TRect box{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (const TPoint& p : points) {
      box.Left = std::min(box.Left, p.X);
      box.Top = std::min(box.Top, p.Y);
      box.Right = std::max(box.Right, p.X);
      box.Bottom = std::max(box.Bottom, p.Y);
    }
    for (const TPoint& p : points) {
      if ((p.X != box.Left && p.X != box.Right) || (p.Y != box.Top && p.Y != box.Bottom)) return;
    }
    Paint(box, GetBrush().GetColor());
  }
  void DoMoveTo(const TPoint&) override {}
  void DoLineTo(const TPoint& to) override { Lines.emplace_back(GetPenPos(), to); }
  void DoTextOut(std::int32_t x, std::int32_t y, const std::string& text, const TRect*) override {
    Texts.push_back(TTextCall{TPoint{x, y}, text, GetFont().GetHandle(), GetFont().GetColor(),
                              GetBrush().GetColor(), GetBkMode()});
  }

 private:
  void Paint(const TRect& rect, TColor colour) {
    for (std::int32_t y = std::max(rect.Top, 0); y < std::min(rect.Bottom, FHeight); ++y) {
      for (std::int32_t x = std::max(rect.Left, 0); x < std::min(rect.Right, FWidth); ++x) {
        FPixels[static_cast<std::size_t>(y) * FWidth + x] = colour;
      }
    }
  }

  std::int32_t FWidth;
  std::int32_t FHeight;
  std::vector<TColor> FPixels;
};

}  // namespace liveqr
