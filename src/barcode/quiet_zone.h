// The quiet zone of a barcode component: light margins on the four sides and
// a band with corner indicators inside them. Hidden by default; when
// visible, painting draws the indicators and shrinks the layout rectangle to
// what lies inside the band.
#pragma once

#include <cstdint>

#include "platform/base/geometry.h"
#include "platform/graphics/graphics.h"

namespace liveqr {

class TBarcodeComponent;
class TCanvas;

enum TQuietZoneIndicatorStyle : std::uint8_t { qzNone, qzLines, qzTriangel, qzRectangle };

enum TQuietZoneSide : std::uint8_t { qzLeft, qzTop, qzRight, qzBottom };

class TQuietZone {
 public:
  // component may be null; nothing is then notified.
  explicit TQuietZone(TBarcodeComponent* component);
  TQuietZone(const TQuietZone&) = delete;
  TQuietZone& operator=(const TQuietZone&) = delete;

  // Copies the pen, then writes every setting through its accessor, so each
  // value that differs notifies.
  void Assign(const TQuietZone& source);

  // Draws the corner indicators (never rotated) and shrinks rect by the
  // margins and the indicator band. Nothing when hidden.
  void Paint(TCanvas& canvas, TRect& rect) const;

  // Pen of the corner indicators; copying one in always notifies, and so
  // does every later change of it.
  TPen& GetPen() { return FPen; }
  const TPen& GetPen() const { return FPen; }
  void SetPen(const TPen& value);
  TQuietZoneIndicatorStyle GetStyle() const { return FStyle; }
  void SetStyle(TQuietZoneIndicatorStyle value);
  // Width of the indicator band in percent of the rectangle's width (left and
  // right) or height (top and bottom); not range-checked.
  std::int32_t GetIndicatorSize() const { return FIndicatorSize; }
  void SetIndicatorSize(std::int32_t value);
  // Margins in percent of the rectangle's width (left, right) or height (top,
  // bottom), in [0, 100]; other values are ignored.
  std::int32_t GetMargin(TQuietZoneSide side) const { return FMargins[side]; }
  void SetMargin(TQuietZoneSide side, std::int32_t value);
  std::int32_t GetLeft() const { return GetMargin(qzLeft); }
  void SetLeft(std::int32_t value) { SetMargin(qzLeft, value); }
  std::int32_t GetTop() const { return GetMargin(qzTop); }
  void SetTop(std::int32_t value) { SetMargin(qzTop, value); }
  std::int32_t GetRight() const { return GetMargin(qzRight); }
  void SetRight(std::int32_t value) { SetMargin(qzRight, value); }
  std::int32_t GetBottom() const { return GetMargin(qzBottom); }
  void SetBottom(std::int32_t value) { SetMargin(qzBottom, value); }
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool value);

 private:
  void Changed();
  template <typename T>
  void Update(T& field, const T& value);

  TBarcodeComponent* FBarcodeComponent;
  TPen FPen;
  TQuietZoneIndicatorStyle FStyle = qzLines;
  std::int32_t FIndicatorSize = 5;
  std::int32_t FMargins[4] = {0, 0, 0, 0};
  bool FVisible = false;
};

}  // namespace liveqr
