// The matrix painter: every module one fill (one four-point polygon when the
// symbol is turned), edges from the thousandths-based scale by MulDiv, so
// neighbouring modules share their edges exactly in bitmaps and metafiles.
#pragma once

#include "platform/base/geometry.h"
#include "qr/matrix.h"

namespace liveqr {

class TBarcodeComponent;
class TCanvas;

// Fits the matrix into rect and fills every module in the component's
// colours, flips and angle, turned about centre.
void PaintMatrix(TMatrix& matrix, TCanvas& canvas, const TRect& rect, const TPoint& centre,
                 const TBarcodeComponent& component);

}  // namespace liveqr
