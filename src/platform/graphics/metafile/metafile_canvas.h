// A canvas that records what is drawn on it into a metafile, with the screen
// as reference device and no description. Every operation becomes the
// records the graphics interface writes for it: the canvas's pen and font are
// created, selected and deleted as objects whenever they differ from what the
// recording last selected; brushes are kept (up to kKeptBrushes of them) and
// selected again when their colour comes back; text colour, alignment and
// background are set before each text. A fill (FillRect, or an axis-parallel
// four-point polygon without outline) that shares a whole side with the fill
// just before it in the same brush extends it: a column of modules becomes
// one rectangle covering exactly the same pixels. Bands that follow each
// other down the same columns in one background become one rectangle of it,
// and each other colour's runs in them one set of outline polygons (what the
// runs fill, with no seam between them where a player smooths edges). Text
// is measured with the screen's font metrics, so widths and advances are
// what a Windows reader expects.
//
// Destroying the canvas ends the recording: the metafile then holds the
// enhanced metafile, its frame the metafile's size in hundredths of a
// millimetre.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/graphics/metafile/emf_writer.h"
#include "platform/graphics/metafile/metafile.h"

namespace liveqr {

class TMetafileCanvas : public TCanvas {
 public:
  // Raises Exception "Invalid metafile size W x H" for a negative size.
  explicit TMetafileCanvas(TMetafile& metafile);
  ~TMetafileCanvas() override;

 protected:
  void DoFillRect(const TRect& rect) override;
  void DoFillBand(const TRect& band, TColor colour, const std::vector<TColourRun>& runs) override;
  void DoRectangle(const TRect& rect) override;
  void DoPolygon(const std::vector<TPoint>& points) override;
  void DoMoveTo(const TPoint& to) override;
  void DoLineTo(const TPoint& to) override;
  void DoTextOut(std::int32_t x, std::int32_t y, const std::string& text,
                 const TRect* clip) override;

 private:
  // An object the recording has selected, with what it was created from.
  template <typename TLog>
  struct TSelected {
    std::uint32_t Handle = 0;  // 0: none of ours yet (the device's default)
    TLog Log;
  };

  // What the recording still owes the file: a rectangle to fill.
  struct TPendingFill {
    TRect Rect;
    TLogBrush Brush;
  };

  // What the recording owes the file for bands: their background, and the
  // runs of each other colour.
  struct TPendingRuns {
    TLogBrush Brush;
    std::vector<TRect> Rects;
  };
  struct TPendingBands {
    TRect Area;  // the bands so far, one under the other
    TLogBrush Background;
    std::vector<TPendingRuns> Runs;
  };

  // Fills rect (not empty) with the brush, joining it to the pending fill
  // when it can.
  void Fill(const TRect& rect);
  // Records the pending fill or bands, if any; every other record waits for
  // them.
  void FlushFill();
  void FlushBands(const TPendingBands& bands);
  void UseBrush();
  void UseLogBrush(const TLogBrush& brush);
  void SelectBrush(const TLogBrush& brush);
  void UsePen(const TLogPen& pen);
  void UseCanvasPen();
  void UseFont();
  void UseBkMode(std::uint32_t mode);
  void UseBkColor(TColor colour);
  void UseTextColor(TColor colour);
  void UseTextAlign(std::uint32_t flags);
  void UsePolyFillMode();

  TMetafile& FMetafile;
  TEmfWriter FWriter;
  static constexpr std::size_t kKeptBrushes = 8;
  // The brushes alive, the least recently used first: the selected one last.
  std::vector<TSelected<TLogBrush>> FBrushes;
  TSelected<TLogBrush> FBrushSelected;
  std::optional<TPendingFill> FPending;  // never both pending
  std::optional<TPendingBands> FBands;
  TSelected<TLogPen> FPenSelected;
  TSelected<TLogFont> FFontSelected;
  // What the recording last set; unset until first needed, so that every
  // setting a record relies on is in the file, not left to a player's defaults.
  std::optional<std::uint32_t> FBkMode;
  std::optional<TColor> FBkColor;
  std::optional<TColor> FTextColor;
  std::optional<std::uint32_t> FTextAlign;
  bool FPolyFillModeSet = false;
  std::optional<TPoint> FPosition;
};

}  // namespace liveqr
