/*
 * Keeps the margins and corner indicators around a barcode and takes their space out of the layout
 * rectangle. The setters and the pen's change handler end in Changed, which tells the component if
 * there is one. Paint works in two steps, margins first and then a band inside them whose corners
 * hold the indicators, and the caller's rectangle comes back as what lies inside the band.
 */
#include "barcode/quiet_zone.h"

#include "barcode/component.h"
#include "barcode/paint_helpers.h"
#include "barcode/settings.h"
#include "platform/base/muldiv.h"
#include "platform/graphics/canvas.h"

namespace liveqr {

TQuietZone::TQuietZone(TBarcodeComponent* component) : FBarcodeComponent(component) {
  // The handler captures this, so the object must stay at its address; the class deletes copying.
  FPen.SetOnChange([this] { Changed(); });
}

void TQuietZone::Assign(const TQuietZone& source) {
  FPen.Assign(source.FPen);
  SetStyle(source.FStyle);
  SetIndicatorSize(source.FIndicatorSize);
  for (TQuietZoneSide side : {qzLeft, qzTop, qzRight, qzBottom}) {
    SetMargin(side, source.GetMargin(side));
  }
  SetVisible(source.FVisible);
}

void TQuietZone::SetPen(const TPen& value) {
  FPen.Assign(value);
  Changed();
}

void TQuietZone::SetStyle(TQuietZoneIndicatorStyle value) {
  Update(FStyle, value);
}
void TQuietZone::SetIndicatorSize(std::int32_t value) {
  Update(FIndicatorSize, value);
}
void TQuietZone::SetVisible(bool value) {
  Update(FVisible, value);
}

void TQuietZone::SetMargin(TQuietZoneSide side, std::int32_t value) {
  if (value < 0 || value > 100) return;
  Update(FMargins[side], value);
}

void TQuietZone::Changed() {
  if (FBarcodeComponent != nullptr) FBarcodeComponent->Changed();
}

template <typename T>
void TQuietZone::Update(T& field, const T& value) {
  if (ChangeSetting(field, value)) Changed();
}

void TQuietZone::Paint(TCanvas& canvas, TRect& rect) const {
  if (!FVisible) return;
  // Both measures are taken before the margins move the edges, so margins and band are percentages
  // of the original rectangle: at width 200 a 5 percent band is 10 units, even if the margins
  // leave only 160.
  const std::int32_t width = RectWidth(rect);
  const std::int32_t height = RectHeight(rect);
  if (GetLeft() > 0) rect.Left += MulDiv(width, GetLeft(), 100);
  if (GetRight() > 0) rect.Right -= MulDiv(width, GetRight(), 100);
  if (GetTop() > 0) rect.Top += MulDiv(height, GetTop(), 100);
  if (GetBottom() > 0) rect.Bottom -= MulDiv(height, GetBottom(), 100);

  // The band inside the margins: a and b are its inner left and right edges,
  // y2 and y1 its inner top and bottom edges.
  const std::int32_t bandX = MulDiv(FIndicatorSize, width, 100);
  const std::int32_t bandY = MulDiv(FIndicatorSize, height, 100);
  const std::int32_t a = rect.Left + bandX;
  const std::int32_t b = rect.Right - bandX;
  const std::int32_t y2 = rect.Top + bandY;
  const std::int32_t y1 = rect.Bottom - bandY;

  // Only the drawing is skipped for qzNone; the band still narrows the rectangle below.
  if (FIndicatorSize > 0 && FStyle != qzNone) {
    canvas.SetPen(FPen);
    canvas.GetBrush().SetColor(clBlack);
    canvas.GetBrush().SetStyle(bsSolid);
    // Corners top-left, bottom-left, bottom-right, top-right: the point on the
    // outer horizontal edge, the inner corner, the point on the outer vertical edge.
    const TPoint corners[4][3] = {
        {{a, rect.Top}, {a, y2}, {rect.Left, y2}},
        {{a, rect.Bottom}, {a, y1}, {rect.Left, y1}},
        {{b, rect.Bottom}, {b, y1}, {rect.Right, y1}},
        {{b, rect.Top}, {b, y2}, {rect.Right, y2}},
    };
    switch (FStyle) {
      case qzLines:
        canvas.GetBrush().SetStyle(bsClear);
        for (const auto& mark : corners) {
          // Two joined lines along the inner edges of the corner box, forming an L.
          canvas.MoveTo(mark[0].X, mark[0].Y);
          canvas.LineTo(mark[1].X, mark[1].Y);
          canvas.LineTo(mark[2].X, mark[2].Y);
        }
        break;
      case qzTriangel:
        for (const auto& mark : corners) canvas.Polygon({mark[0], mark[1], mark[2]});
        break;
      case qzRectangle:
        canvas.Rectangle(rect.Left, rect.Top, a, y2);
        canvas.Rectangle(rect.Left, y1, a, rect.Bottom);
        canvas.Rectangle(b, y1, rect.Right, rect.Bottom);
        canvas.Rectangle(b, rect.Top, rect.Right, y2);
        break;
      case qzNone:
        break;
    }
  }
  // A rectangle of 0, 0, 200, 100 with 10 percent margins and a 5 percent band becomes 20, 10,
  // 180, 90 after the margins and 30, 15, 170, 85 here.
  rect = TRect{a, y2, b, y1};
}

}  // namespace liveqr
