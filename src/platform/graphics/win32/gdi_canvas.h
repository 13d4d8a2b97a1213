// A canvas over a device context of the system's graphics interface: every
// operation is the GDI call it stands for, with the canvas's brush, pen and
// font made into GDI objects for the call. Drawing the same painter on it and
// on our bitmap canvas shows where our drawing surface and GDI part ways.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"

namespace liveqr {

class TGdiCanvas : public TCanvas {
 public:
  // dc is an HDC; the canvas leaves the device context as it found it.
  explicit TGdiCanvas(void* dc) : FDC(dc) {}

 protected:
  void DoFillRect(const TRect& rect) override;
  void DoRectangle(const TRect& rect) override;
  void DoPolygon(const std::vector<TPoint>& points) override;
  void DoMoveTo(const TPoint& to) override;
  void DoLineTo(const TPoint& to) override;
  void DoTextOut(std::int32_t x, std::int32_t y, const std::string& text,
                 const TRect* clip) override;

 private:
  void* FDC;
};

// A white device-independent bitmap of the screen's depth, width x height,
// painted by paint on a TGdiCanvas and read back as our bitmap.
TBitmap PaintWithGdi(std::int32_t width, std::int32_t height, void (*paint)(TCanvas&, void*),
                     void* data);

// The same painted on a TGdiCanvas that records an enhanced metafile with the
// screen as reference device (frame: width x height pixels of the screen),
// then played by the system into (0, 0, width, height) of a white bitmap.
TBitmap RecordAndPlayWithGdi(std::int32_t width, std::int32_t height,
                             void (*paint)(TCanvas&, void*), void* data);

// An enhanced metafile file (.emf), or a placeable Windows metafile (any
// other name), played by the system into (0, 0, width, height) of a white
// bitmap of the screen's depth. Raises Exception when the system cannot read
// the file.
TBitmap PlayMetafileWithGdi(const std::string& path, std::int32_t width, std::int32_t height);

}  // namespace liveqr
