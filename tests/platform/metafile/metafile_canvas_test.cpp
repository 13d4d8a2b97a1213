/*
 * Draws through the TCanvas interface of a TMetafileCanvas and checks the enhanced metafile that
 * comes out, from the order of its records down to single coordinates. The tests of drawing pass a
 * function to Record, which plays it on a canvas and returns the bytes; Drawing then keeps the
 * records the function caused, and ObjectLifetimeFaults replays the object records to find handles
 * that are misused or left over. The canvas must be gone before the bytes are read, which is why
 * canvases live in blocks of their own. The last tests save to a temporary folder and compare
 * whole files and error messages.
 */
#include "platform/graphics/metafile/metafile_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <map>

#include "platform/base/exceptions.h"
#include "platform/graphics/image/image_files.h"
#include "platform/graphics/metafile/placeable_header.h"
#include "platform/graphics/text/font_engine.h"
#include "platform/metafile/metafile_test_support.h"
#include "support/temp_dir.h"

namespace liveqr {
namespace {

using test::EmfRecords;
using test::I16At;
using test::I32At;
using test::TBytes;
using test::TRecordView;
using test::U32At;

// Sets the size before the canvas is opened, since the frame is derived from it, and ends the
// canvas in the inner block before fetching the bytes. The result is a copy, because the metafile
// itself dies on return.
template <typename Draw>
TBytes Record(Draw draw, std::int32_t width = 200, std::int32_t height = 100) {
  TMetafile metafile;
  metafile.SetWidth(width);
  metafile.SetHeight(height);
  {
    TMetafileCanvas canvas(metafile);
    draw(canvas);
  }
  return metafile.GetEnhancedBits();
}

// The records between the header and the end of the recording, where the
// canvas goes back to the stock objects.
std::vector<TRecordView> Drawing(const TBytes& emf) {
  auto records = EmfRecords(emf);
  // The first selection of a stock object marks the cut. Header, create, select, polygon, select
  // stock, delete, end becomes create, select, polygon. Without such a selection everything after
  // the header is kept, the end record included.
  const auto end = std::find_if(records.begin(), records.end(), [&](const TRecordView& r) {
    return r.Type == EMR_SELECTOBJECT && (U32At(emf, r.Offset + 8) & ENHMETA_STOCK_OBJECT) != 0;
  });
  return std::vector<TRecordView>(records.begin() + 1, end);
}

std::vector<std::uint32_t> Types(const std::vector<TRecordView>& records) {
  return test::TypesOf(records);
}

// Plays the object records: every created object is deleted once, never
// while selected, and only existing objects are selected. Gives the
// violations, empty when there are none.
std::string ObjectLifetimeFaults(const TBytes& emf) {
  std::map<std::uint32_t, std::uint32_t> kindOf;    // live handle -> creating record type
  std::map<std::uint32_t, std::uint32_t> selected;  // kind -> handle
  std::string faults;
  for (const TRecordView& r : EmfRecords(emf)) {
    // Records shorter than 12 bytes have no field at offset 8, so reading one could run past the
    // end of the data. The 0 they get isn't used, as the object records are all longer.
    const std::uint32_t handle = r.Size >= 12 ? U32At(emf, r.Offset + 8) : 0;
    switch (r.Type) {
      case EMR_CREATEBRUSHINDIRECT:
      case EMR_CREATEPEN:
      case EMR_EXTCREATEFONTINDIRECTW:
        // The insertion fails when the handle is already in the map, that is, when it was created
        // again without being deleted first.
        if (!kindOf.emplace(handle, r.Type).second)
          faults += "recreated live " + std::to_string(handle) + "; ";
        break;
      case EMR_SELECTOBJECT:
        if ((handle & ENHMETA_STOCK_OBJECT) != 0) {
          // Stock objects are numbered by kind: brushes up to NULL_BRUSH, pens up to NULL_PEN,
          // then fonts. The number alone therefore tells which selection is replaced. Storing 0
          // means that no created object of that kind is selected, since index 0 is reserved.
          const std::uint32_t stock = handle & ~ENHMETA_STOCK_OBJECT;
          selected[stock <= NULL_BRUSH ? EMR_CREATEBRUSHINDIRECT
                   : stock <= NULL_PEN ? EMR_CREATEPEN
                                       : EMR_EXTCREATEFONTINDIRECTW] = 0;
        } else if (kindOf.count(handle) == 0) {
          faults += "selected unknown " + std::to_string(handle) + "; ";
        } else {
          // One slot for each kind: selecting a second pen releases the first but leaves the brush
          // and the font alone.
          selected[kindOf[handle]] = handle;
        }
        break;
      case EMR_DELETEOBJECT:
        if (kindOf.count(handle) == 0) {
          faults += "deleted unknown " + std::to_string(handle) + "; ";
        } else {
          // If nothing of this kind was selected yet, the lookup adds an entry of 0, which matches
          // no created handle.
          if (selected[kindOf[handle]] == handle)
            faults += "deleted selected " + std::to_string(handle) + "; ";
          // Once erased, the number may be created again without counting as a fault, which the
          // reuse of freed handles needs.
          kindOf.erase(handle);
        }
        break;
      default:
        break;
    }
  }
  // Whatever is still in the map at the end of the recording was created but not deleted.
  for (const auto& live : kindOf) faults += "never deleted " + std::to_string(live.first) + "; ";
  return faults;
}

TEST(MetafileCanvas, FrameFollowsTheSizeAtTheScreenResolution) {
  TMetafile metafile;
  EXPECT_TRUE(metafile.Empty());
  metafile.SetWidth(300);
  metafile.SetHeight(200);
  // The size in hundredths of a millimetre is known before anything is recorded. The exact half
  // rounds up here; for the height, 200 * 38100 / 1440 = 5291.7 gives 5292.
  EXPECT_EQ(metafile.GetMMWidth(), 7938);  // 300 * 50800 / 1920 = 7937.5
  EXPECT_EQ(metafile.GetMMHeight(), 5292);
  { TMetafileCanvas canvas(metafile); }
  // Opening and closing a canvas is enough to make the metafile hold a picture, even with nothing
  // drawn.
  ASSERT_FALSE(metafile.Empty());
  const TBytes& emf = metafile.GetEnhancedBits();
  const std::int32_t frame[4] = {0, 0, 7938, 5292};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(I32At(emf, 24 + 4 * i), frame[i]);
  EXPECT_EQ(I32At(emf, 72), 1920) << "the screen is the reference device";
  EXPECT_EQ(U32At(emf, 60), 0u) << "no description";

  TMetafile negative;
  // The setters stand outside the try block, so they have to accept the negative width; the
  // refusal comes when a canvas is opened on it.
  negative.SetWidth(-1);
  negative.SetHeight(5);
  try {
    TMetafileCanvas canvas(negative);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Invalid metafile size -1 x 5");
  }
}

TEST(MetafileCanvas, FillRectIsAPolygonWithoutOutline) {
  const TBytes emf = Record([](TCanvas& c) {
    c.GetBrush().SetColor(RGB(200, 10, 20));
    c.FillRect(Rect(10, 20, 30, 25));
    // Left equals right, so the rectangle covers nothing and must leave no trace in the record
    // list below.
    c.FillRect(Rect(5, 5, 5, 9));  // empty: nothing
  });
  const auto drawing = Drawing(emf);
  // The fill is a polygon drawn with a null pen, so nothing but the brush paints. Both objects are
  // created and selected when the fill needs them.
  ASSERT_EQ(Types(drawing),
            (std::vector<std::uint32_t>{EMR_CREATEBRUSHINDIRECT, EMR_SELECTOBJECT, EMR_CREATEPEN,
                                        EMR_SELECTOBJECT, EMR_SETPOLYFILLMODE, EMR_POLYGON16}));
  EXPECT_EQ(U32At(emf, drawing[0].Offset + 12), BS_SOLID);
  EXPECT_EQ(U32At(emf, drawing[0].Offset + 16), 0x140AC8u);
  EXPECT_EQ(U32At(emf, drawing[2].Offset + 12), PS_NULL);
  EXPECT_EQ(U32At(emf, drawing[4].Offset + 8), ALTERNATE);
  // The corners run from the top left through the top right, with the right and bottom edges as
  // passed in: 30 and 25, not 29 and 24.
  const std::int16_t corners[8] = {10, 20, 30, 20, 30, 25, 10, 25};
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_EQ(I16At(emf, drawing[5].Offset + 28 + 2 * i), corners[i]);
  // The bounds of a polygon are the extremes of its points, so they reach 30 and 25, unlike those
  // of a Rectangle record, which end one pixel earlier.
  const std::int32_t bounds[4] = {10, 20, 30, 25};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(I32At(emf, 8 + 4 * i), bounds[i]);
  EXPECT_EQ(ObjectLifetimeFaults(emf), "");
}

TEST(MetafileCanvas, ObjectsChangeOnlyWithTheSettingsAndBrushesAreKept) {
  const TBytes emf = Record([](TCanvas& c) {
    // Setting a colour records nothing by itself. The brush is created at the next drawing call
    // that finds the settings changed.
    c.GetBrush().SetColor(clRed);
    c.Rectangle(0, 0, 10, 10);
    c.Rectangle(10, 0, 20, 10);  // same brush and pen
    c.GetBrush().SetColor(clYellow);
    c.Rectangle(20, 0, 30, 10);
    // Must lead to a selection without a creation: the red brush was kept alive while yellow was
    // in use.
    c.GetBrush().SetColor(clRed);  // the red brush again, not a new one
    c.Rectangle(30, 0, 40, 10);
  });
  const auto drawing = Drawing(emf);
  ASSERT_EQ(Types(drawing),
            (std::vector<std::uint32_t>{EMR_CREATEBRUSHINDIRECT, EMR_SELECTOBJECT, EMR_CREATEPEN,
                                        EMR_SELECTOBJECT, EMR_RECTANGLE, EMR_RECTANGLE,
                                        EMR_CREATEBRUSHINDIRECT, EMR_SELECTOBJECT, EMR_RECTANGLE,
                                        EMR_SELECTOBJECT, EMR_RECTANGLE}));
  // Red has handle 1 and the pen 2, so yellow gets 3. A 1 here would mean that the red brush had
  // been deleted first.
  EXPECT_EQ(U32At(emf, drawing[6].Offset + 8), 3u) << "new brush while the old one lives";
  EXPECT_EQ(U32At(emf, drawing[6].Offset + 16), static_cast<std::uint32_t>(clYellow));
  EXPECT_EQ(U32At(emf, drawing[9].Offset + 8), 1u) << "the red brush selected again";
  EXPECT_EQ(ObjectLifetimeFaults(emf), "");
  EXPECT_EQ(test::U16At(emf, 56), 4) << "handles 1 to 3";
}

TEST(MetafileCanvas, AtMostEightBrushesLive) {
  const TBytes emf = Record([](TCanvas& c) {
    // The first colour comes back as the eighth, so the one to go is the second.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 0, 7, 8, 0, 9, 10, 11}) {
      c.GetBrush().SetColor(RGB(i, 0, 0));
      c.Rectangle(i * 10, 0, i * 10 + 10, 10);
    }
  });
  EXPECT_EQ(ObjectLifetimeFaults(emf), "");
  // Twelve different colours are used, yet the count stays at 8 + 1 + 1 = 10. Creating the ninth
  // brush before deleting an old one would push it to 11.
  EXPECT_EQ(test::U16At(emf, 56), 10) << "eight brushes, a pen and the metafile";
}

// Fills in one brush that share a whole side become one rectangle, whatever
// the order and quarter turn of a polygon's corners; anything between them,
// another brush or a side not shared keeps them apart.
TEST(MetafileCanvas, NeighbouringFillsInOneBrushBecomeOneRectangle) {
  // Each row paints with a red brush, set by the loop below, and lists the polygons that must
  // remain in order of recording.
  struct Row {
    const char* label;
    std::function<void(TCanvas&)> paint;
    std::vector<std::vector<std::int16_t>> polygons;  // the corners of each EMR_POLYGON16
  };
  // A polygon can be joined only when it has no outline, so the rows that use Polygon for this
  // switch the pen off first. FillRect needs no such step.
  const auto clear = [](TCanvas& c) { c.GetPen().SetStyle(psClear); };
  const Row rows[] = {
      {"a column downwards and upwards",
       [&](TCanvas& c) {
         // The second fill extends the first downwards to 23, and the third extends the result
         // upwards to 4, which gives y from 4 to 23 at an unchanged width.
         c.FillRect(Rect(0, 10, 5, 20));
         c.FillRect(Rect(0, 20, 5, 23));
         c.FillRect(Rect(0, 4, 5, 10));
       },
       {{0, 4, 5, 4, 5, 23, 0, 23}}},
      {"a row of turned polygons",
       [&](TCanvas& c) {
         clear(c);
         // The first polygon starts at its top right corner and the next at its bottom left. They
         // share the side x = 5 from y 0 to 8, and the joined rectangle is written from its top
         // left corner again.
         c.Polygon({{5, 0}, {5, 8}, {0, 8}, {0, 0}});
         c.Polygon({{5, 8}, {9, 8}, {9, 0}, {5, 0}});
       },
       {{0, 0, 9, 0, 9, 8, 0, 8}}},
      {"another brush between",
       [&](TCanvas& c) {
         c.FillRect(Rect(0, 0, 5, 5));
         // The yellow fill shares a whole side with the red one, so the brush is the sole reason
         // to keep them apart.
         c.GetBrush().SetColor(clYellow);
         c.FillRect(Rect(0, 5, 5, 10));
         c.GetBrush().SetColor(clRed);
         c.FillRect(Rect(0, 10, 5, 15));
       },
       {{0, 0, 5, 0, 5, 5, 0, 5}, {0, 5, 5, 5, 5, 10, 0, 10}, {0, 10, 5, 10, 5, 15, 0, 15}}},
      {"sides not shared whole, a corner only",
       [&](TCanvas& c) {
         c.FillRect(Rect(0, 0, 5, 5));
         // Starts at x 1 instead of 0 and so covers only a part of the side at y = 5. The next
         // fill touches this one in the single point (5, 9).
         c.FillRect(Rect(1, 5, 5, 9));
         c.FillRect(Rect(5, 9, 8, 12));
       },
       {{0, 0, 5, 0, 5, 5, 0, 5}, {1, 5, 5, 5, 5, 9, 1, 9}, {5, 9, 8, 9, 8, 12, 5, 12}}},
      {"a line between",
       [&](TCanvas& c) {
         c.FillRect(Rect(0, 0, 5, 5));
         // The two fills would join if they followed each other directly. The line lies over the
         // first, so the order of painting has to be kept.
         c.MoveTo(0, 0);
         c.LineTo(3, 3);
         c.FillRect(Rect(0, 5, 5, 9));
       },
       {{0, 0, 5, 0, 5, 5, 0, 5}, {0, 5, 5, 5, 5, 9, 0, 9}}},
      {"a polygon with an outline or not a rectangle stays itself",
       [&](TCanvas& c) {
         c.FillRect(Rect(0, 0, 5, 5));
         c.Polygon({{0, 5}, {5, 5}, {5, 9}, {0, 9}});  // the default pen outlines it
         clear(c);
         // The corners go top left, top right, bottom left, bottom right, which is no walk around
         // a rectangle. Its box would fit the polygon above, so a test of the box alone would join
         // them wrongly.
         c.Polygon({{0, 9}, {5, 9}, {0, 12}, {5, 12}});  // crossed
       },
       {{0, 0, 5, 0, 5, 5, 0, 5}, {0, 5, 5, 5, 5, 9, 0, 9}, {0, 9, 5, 9, 0, 12, 5, 12}}},
  };
  for (const Row& row : rows) {
    const TBytes emf = Record([&](TCanvas& c) {
      c.GetBrush().SetColor(clRed);
      row.paint(c);
    });
    std::vector<std::vector<std::int16_t>> polygons;
    for (const TRecordView& r : Drawing(emf)) {
      if (r.Type != EMR_POLYGON16) continue;
      std::vector<std::int16_t> corners;
      // The point count stands at offset 24 and the points follow at 28 as pairs of 16-bit values,
      // so four corners give eight numbers.
      for (std::size_t i = 0; i < 2 * U32At(emf, r.Offset + 24); ++i)
        corners.push_back(I16At(emf, r.Offset + 28 + 2 * i));
      polygons.push_back(corners);
    }
    EXPECT_EQ(polygons, row.polygons) << row.label;
    EXPECT_EQ(ObjectLifetimeFaults(emf), "") << row.label;
  }
}

TEST(MetafileCanvas, BrushAndPenStyles) {
  struct Row {
    const char* label;
    TBrushStyle brushStyle;
    TColor brushColour;
    TPenStyle penStyle;
    TColor penColour;
    // The brush fields expected at 12, 16 and 20 of its record, and the pen style at 12 of the
    // pen's.
    std::uint32_t lbStyle, lbColor, lbHatch, lopnStyle;
  };
  // A clear style and a missing colour both end as a null brush with colour and hatch 0, so the
  // red that was set for the hollow brush doesn't show up in the record.
  const Row rows[] = {
      {"solid", bsSolid, clRed, psSolid, clBlack, BS_SOLID, 0xFF, 0, PS_SOLID},
      {"hollow", bsClear, clRed, psSolid, clBlack, BS_NULL, 0, 0, PS_SOLID},
      {"cross-hatch", bsDiagCross, clRed, psSolid, clBlack, BS_HATCHED, 0xFF, HS_DIAGCROSS,
       PS_SOLID},
      {"no colour", bsSolid, clNone, psSolid, clNone, BS_NULL, 0, 0, PS_NULL},
      {"clear pen", bsSolid, clRed, psClear, clBlack, BS_SOLID, 0xFF, 0, PS_NULL},
  };
  for (const Row& row : rows) {
    const TBytes emf = Record([&](TCanvas& c) {
      c.GetBrush().SetColor(row.brushColour);
      c.GetBrush().SetStyle(row.brushStyle);
      c.GetPen().SetColor(row.penColour);
      c.GetPen().SetStyle(row.penStyle);
      c.Polygon({{0, 0}, {10, 0}, {5, 8}});
    });
    const auto drawing = Drawing(emf);
    // The checks below index up to the fourth record, so a shorter list has to end the test here.
    ASSERT_GE(drawing.size(), 5u) << row.label;
    EXPECT_EQ(U32At(emf, drawing[0].Offset + 12), row.lbStyle) << row.label;
    EXPECT_EQ(U32At(emf, drawing[0].Offset + 16), row.lbColor) << row.label;
    EXPECT_EQ(U32At(emf, drawing[0].Offset + 20), row.lbHatch) << row.label;
    // A hatch keeps its gaps only over a transparent background.
    const bool hatched = row.lbStyle == BS_HATCHED;
    EXPECT_EQ(drawing[2].Type, hatched ? EMR_SETBKMODE : EMR_CREATEPEN) << row.label;
    if (hatched) {
      EXPECT_EQ(U32At(emf, drawing[2].Offset + 8), 1u) << row.label;
    }
    // The pen record comes third, or fourth when the background mode for a hatch is recorded ahead
    // of it.
    EXPECT_EQ(U32At(emf, drawing[hatched ? 3 : 2].Offset + 12), row.lopnStyle) << row.label;
    EXPECT_EQ(drawing.back().Type, EMR_POLYGON16) << row.label;
  }
}

TEST(MetafileCanvas, LinesStartAtThePenPosition) {
  const TBytes emf = Record([](TCanvas& c) {
    // No MoveTo came before, so the canvas has to record the start point (0, 0) itself; a player
    // can't be relied on to begin there.
    c.LineTo(5, 0);  // from the initial pen position (0, 0)
    c.MoveTo(10, 10);
    c.LineTo(20, 10);
    c.LineTo(20, 30);
  });
  const auto drawing = Drawing(emf);
  // The last line continues from the end of the one before and needs no move of its own. No brush
  // is created, because lines use only the pen.
  ASSERT_EQ(Types(drawing),
            (std::vector<std::uint32_t>{EMR_CREATEPEN, EMR_SELECTOBJECT, EMR_MOVETOEX, EMR_LINETO,
                                        EMR_MOVETOEX, EMR_LINETO, EMR_LINETO}));
  // One point for each record after the two pen records. Moves and lines both keep their point at
  // offset 8, so one loop serves both.
  const std::int32_t points[5][2] = {{0, 0}, {5, 0}, {10, 10}, {20, 10}, {20, 30}};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(I32At(emf, drawing[2 + i].Offset + 8), points[i][0]) << i;
    EXPECT_EQ(I32At(emf, drawing[2 + i].Offset + 12), points[i][1]) << i;
  }
}

// The escapement is in tenths of a degree, counterclockwise. The negative height asks for a
// character height of 20 rather than a cell height.
TLogFont Arial(std::int32_t escapement) {
  TLogFont font;
  font.lfHeight = -20;
  font.lfEscapement = escapement;
  font.lfFaceName = "Arial";
  return font;
}

TEST(MetafileCanvas, TextCarriesItsSettingsAdvancesAndTurnedBounds) {
  const std::string text = "LiveQR";
  std::int32_t width = 0;
  const TBytes emf = Record([&](TCanvas& c) {
    c.GetFont().SetHandle(Arial(900));
    c.GetFont().SetColor(RGB(1, 2, 3));
    c.SetBkMode(TRANSPARENT);
    c.TextOut(50, 90, text);
    // Measured while the font is still set on the canvas, to be compared with the sum of the
    // recorded advances.
    width = c.TextWidth(text);
  });
  const auto drawing = Drawing(emf);
  // With a transparent background no background colour is recorded. Font, colour, alignment and
  // mode all come before the text, which is drawn with whatever is current.
  ASSERT_EQ(Types(drawing), (std::vector<std::uint32_t>{
                                EMR_EXTCREATEFONTINDIRECTW, EMR_SELECTOBJECT, EMR_SETTEXTCOLOR,
                                EMR_SETTEXTALIGN, EMR_SETBKMODE, EMR_EXTTEXTOUTW}));
  EXPECT_EQ(I32At(emf, drawing[0].Offset + 12), -20);
  EXPECT_EQ(I32At(emf, drawing[0].Offset + 20), 900);
  EXPECT_EQ(U32At(emf, drawing[2].Offset + 8), 0x030201u);
  EXPECT_EQ(U32At(emf, drawing[3].Offset + 8), TA_LEFT | TA_TOP);
  EXPECT_EQ(U32At(emf, drawing[4].Offset + 8), 1u) << "transparent";

  const std::size_t t = drawing[5].Offset;
  EXPECT_EQ(I32At(emf, t + 36), 50);
  EXPECT_EQ(I32At(emf, t + 40), 90);
  ASSERT_EQ(U32At(emf, t + 44), text.size());
  EXPECT_EQ(U32At(emf, t + 52), 0u) << "no options";
  const std::vector<std::int32_t> advances = GetCharacterAdvances(Arial(900), text);
  std::int32_t sum = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    EXPECT_EQ(test::U16At(emf, t + 76 + 2 * i), static_cast<std::uint16_t>(text[i]));
    // The start of the advances is read from the record, as it moves with the length of the text:
    // six characters put it at 76 + 12 = 88.
    EXPECT_EQ(I32At(emf, t + U32At(emf, t + 72) + 4 * i), advances[i]) << i;
    sum += advances[i];
  }
  EXPECT_EQ(sum, width);
  // Turned by 90 degrees the text runs upwards from (50, 90), its cell to the
  // right of the reference point.
  const std::int32_t cell = GetFontMetrics(Arial(900)).tmHeight;
  // Inclusive on all sides. The text ends at y 89, just above the reference point, and goes up
  // over as many pixels as it is wide.
  const std::int32_t bounds[4] = {50, 90 - width, 50 + cell - 1, 89};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(I32At(emf, t + 8 + 4 * i), bounds[i]) << i;
}

TEST(MetafileCanvas, TextBoundsAreTheTurnedCellAtEveryQuarterTurn) {
  const std::string text = "LiveQR";
  // Measured once without a turn and used for all four rows, so the bounds must come from turning
  // the same cell and not from measuring again.
  const std::int32_t w = GetTextSize(Arial(0), text).Width;
  const std::int32_t h = GetFontMetrics(Arial(0)).tmHeight;
  // Left-top alignment at (50, 90): the cell turns about that point.
  const struct {
    std::int32_t escapement;
    TRect bounds;  // inclusive
  } rows[] = {
      {0, {50, 90, 50 + w - 1, 90 + h - 1}},
      {900, {50, 90 - w, 50 + h - 1, 89}},
      {1800, {50 - w, 90 - h, 49, 89}},
      {2700, {50 - h, 90, 49, 90 + w - 1}},
  };
  // Taking w = 60 and h = 20 as an example, the four rows give 50..109 x 90..109, 50..69 x 30..89,
  // -10..49 x 70..89 and 30..49 x 90..149. Width and height change places at 900 and 2700, and a
  // side that extends to the left or upwards ends one pixel before the reference point.
  for (const auto& row : rows) {
    const TBytes emf = Record([&](TCanvas& c) {
      c.GetFont().SetHandle(Arial(row.escapement));
      c.SetBkMode(TRANSPARENT);
      c.TextOut(50, 90, text);
    });
    const auto drawing = Drawing(emf);
    ASSERT_EQ(drawing.back().Type, EMR_EXTTEXTOUTW) << row.escapement;
    const std::size_t t = drawing.back().Offset;
    const TRect recorded{I32At(emf, t + 8), I32At(emf, t + 12), I32At(emf, t + 16),
                         I32At(emf, t + 20)};
    // The text is the only thing drawn, so the header's bounds must equal those of the record.
    const TRect header{I32At(emf, 8), I32At(emf, 12), I32At(emf, 16), I32At(emf, 20)};
    EXPECT_EQ(recorded, row.bounds) << row.escapement;
    EXPECT_EQ(header, row.bounds) << row.escapement;
  }
}

// Inclusive bounds need steps such as right - 1 and x + width, which leave the 32-bit range at its
// ends. Signed overflow is undefined in C++, so these calls sit exactly where a careless sum would
// go wrong.
TEST(MetafileCanvas, BoundsAtTheEndsOfTheCoordinateRangeStayInside) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const TBytes emf = Record([&](TCanvas& c) {
    c.Rectangle(kMax, 0, kMax, 10);  // empty rectangles
    c.Rectangle(kMin, kMin, kMin, kMin);
    c.GetFont().SetHandle(Arial(0));
    c.TextRect(TRect{kMin, kMin, kMin, kMin}, 0, 0, "LiveQR");  // clipped away
    c.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    // Aligned right and bottom, the cell lies wholly to the left of and above the reference point,
    // which is outside the range.
    c.TextOut(kMin, kMin, "LiveQR");  // the cell ends before the first coordinate
    c.SetTextAlign(TA_LEFT | TA_TOP);
    c.TextOut(kMax, kMax, "LiveQR");  // the cell begins at the last one
  });
  const std::vector<std::uint32_t> types = Types(Drawing(emf));
  // Being empty or out of range affects the bounds only; both rectangles and all three texts are
  // still recorded.
  EXPECT_EQ(std::count(types.begin(), types.end(), EMR_RECTANGLE), 2);
  EXPECT_EQ(std::count(types.begin(), types.end(), EMR_EXTTEXTOUTW), 3);
  // What remains is the single pixel where the last text begins. If one of the empty shapes had
  // counted, kMin would appear as left or top.
  EXPECT_EQ((TRect{I32At(emf, 8), I32At(emf, 12), I32At(emf, 16), I32At(emf, 20)}),
            (TRect{kMax, kMax, kMax, kMax}));
}

TEST(MetafileCanvas, TextBackgroundAndClipping) {
  struct Row {
    const char* label;
    const char* text;
    bool clipped;
    std::int32_t bkMode;
    TBrushStyle brush;
    TColor fontColour;
    // What the recording must contain: a polygon that fills the clipping rectangle before the
    // text, and a text record at all.
    bool fillsClip, hasText;
    std::uint32_t recordedMode;
  };
  // A request for OPAQUE survives only over a solid brush; a hollow one has no colour for the
  // background, so TRANSPARENT is recorded. An empty text or a font without colour leaves out the
  // text record, but a clipping rectangle is still filled. The mode 0 stands in rows without text,
  // where it isn't compared.
  const Row rows[] = {
      {"opaque text", "Clip", false, OPAQUE, bsSolid, clBlack, false, true, OPAQUE},
      {"transparent text", "Clip", false, TRANSPARENT, bsSolid, clBlack, false, true, TRANSPARENT},
      {"opaque over hollow brush", "Clip", false, OPAQUE, bsClear, clBlack, false, true,
       TRANSPARENT},
      {"clipped over solid brush", "Clip", true, TRANSPARENT, bsSolid, clBlack, true, true,
       TRANSPARENT},
      {"clipped over hollow brush", "Clip", true, OPAQUE, bsClear, clBlack, false, true,
       TRANSPARENT},
      {"clipped, no text", "", true, OPAQUE, bsSolid, clBlack, true, false, 0},
      {"clipped, no font colour", "Clip", true, OPAQUE, bsSolid, clNone, true, false, 0},
      {"unclipped, no text", "", false, OPAQUE, bsSolid, clBlack, false, false, 0},
  };
  const TRect clip{10, 10, 60, 30};
  for (const Row& row : rows) {
    const TBytes emf = Record([&](TCanvas& c) {
      c.GetBrush().SetColor(clYellow);
      c.GetBrush().SetStyle(row.brush);
      c.GetFont().SetColor(row.fontColour);
      c.SetBkMode(row.bkMode);
      c.SetTextAlign(TA_CENTER);
      if (row.clipped) {
        c.TextRect(clip, 35, 12, row.text);
      } else {
        c.TextOut(35, 12, row.text);
      }
    });
    // Later records overwrite earlier ones, so the map ends with the last value set for each kind
    // of state.
    std::map<std::uint32_t, std::uint32_t> last;  // state record -> value
    // Offset 0 can mean "not found" because the header is there, so no text or polygon can start
    // at it.
    std::size_t text = 0, polygon = 0;
    for (const TRecordView& r : EmfRecords(emf)) {
      if (r.Type == EMR_EXTTEXTOUTW) text = r.Offset;
      // A polygon counts only while no text has been seen, since a fill recorded after the text
      // would cover it.
      if (r.Type == EMR_POLYGON16 && text == 0) polygon = r.Offset;
      if (r.Type == EMR_SETBKMODE || r.Type == EMR_SETBKCOLOR || r.Type == EMR_SETTEXTALIGN ||
          r.Type == EMR_CREATEBRUSHINDIRECT) {
        // A brush record keeps its colour at 16, behind handle and style; the other three have
        // their single value at 8.
        last[r.Type] = U32At(emf, r.Offset + (r.Type == EMR_CREATEBRUSHINDIRECT ? 16 : 8));
      }
    }
    // The clipping rectangle is filled with the brush by a polygon of its
    // corners before the text.
    ASSERT_EQ(polygon != 0, row.fillsClip) << row.label;
    if (row.fillsClip) {
      EXPECT_EQ(last[EMR_CREATEBRUSHINDIRECT], static_cast<std::uint32_t>(clYellow)) << row.label;
      const std::int16_t corners[8] = {10, 10, 60, 10, 60, 30, 10, 30};
      for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(I16At(emf, polygon + 28 + 2 * i), corners[i]) << row.label;
      }
    }
    ASSERT_EQ(text != 0, row.hasText) << row.label;
    if (!row.hasText) continue;
    EXPECT_EQ(last[EMR_SETBKMODE], row.recordedMode) << row.label;
    EXPECT_EQ(last[EMR_SETTEXTALIGN], TA_CENTER) << row.label;
    // The background colour matters only in opaque mode, and then it is the colour of the brush.
    if (row.recordedMode == static_cast<std::uint32_t>(OPAQUE)) {
      EXPECT_EQ(last[EMR_SETBKCOLOR], static_cast<std::uint32_t>(clYellow)) << row.label;
    }
    EXPECT_EQ(U32At(emf, text + 52), row.clipped ? ETO_CLIPPED : 0u) << row.label;
    if (row.clipped) {
      const std::int32_t rect[4] = {10, 10, 60, 30};
      for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(I32At(emf, text + 56 + 4 * i), rect[i]) << row.label;
      }
      // The record's bounds stay inside the clipping rectangle.
      EXPECT_GE(I32At(emf, text + 8), 10) << row.label;
      // The right edge 60 is exclusive, so 59 is the last column that the inclusive bounds may
      // reach.
      EXPECT_LE(I32At(emf, text + 16), 59) << row.label;
    }
  }
}

using MetafileFile = test::TTempDirTest;

TEST_F(MetafileFile, EnhancedBytesUnchangedOrPlaceableHeaderAndWindowsBits) {
  TMetafile metafile;
  metafile.SetWidth(120);
  metafile.SetHeight(80);
  {
    TMetafileCanvas canvas(metafile);
    canvas.GetBrush().SetColor(clRed);
    canvas.FillRect(Rect(0, 0, 60, 40));
  }
  const std::string emfPath = Path("picture.emf");
  const std::string wmfPath = Path("picture.wmf");
  { std::ofstream(emfPath) << "an older and much longer file that is replaced entirely"; }
  metafile.SaveToFile(emfPath);
  // An enhanced metafile is saved as it is, so nothing of the former content may remain in the
  // file.
  EXPECT_EQ(test::ReadFileBytes(emfPath), metafile.GetEnhancedBits());

  // From here on saving writes the Windows format: a placeable header made from the size in
  // millimetre units, followed directly by the Windows bits.
  metafile.SetEnhanced(false);
  metafile.SaveToFile(wmfPath);
  const auto header = PlaceableHeader(metafile.GetMMWidth(), metafile.GetMMHeight());
  TBytes expected(header.begin(), header.end());
  const TBytes bits = metafile.GetWindowsBits();
  expected.insert(expected.end(), bits.begin(), bits.end());
  EXPECT_EQ(test::ReadFileBytes(wmfPath), expected);
  // The box follows a 4-byte key and a 2-byte handle, so left, top, right and bottom stand at 6,
  // 8, 10 and 12. The values equal the size in pixels set above.
  EXPECT_EQ(test::U16At(expected, 10), 120) << "box right";
  EXPECT_EQ(test::U16At(expected, 12), 80) << "box bottom";
}

TEST_F(MetafileFile, FailuresNameTheFileAndTheReason) {
  TMetafile metafile;
  try {
    // No canvas has been opened on this metafile yet, so the saving must fail for want of a
    // picture, although the folder exists.
    metafile.SaveToFile(Path("picture.emf"));
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "The metafile holds no picture: nothing was recorded into it");
  }
  { TMetafileCanvas canvas(metafile); }
  // The metafile now holds a picture, so the missing folder is the only reason left to fail.
  const std::string missing = Path("no such folder/picture.emf");
  try {
    metafile.SaveToFile(missing);
    FAIL() << "no exception";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot create file \"" + missing + "\". No such file or directory");
  }
}

}  // namespace
}  // namespace liveqr
