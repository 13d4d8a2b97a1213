/*
 * Records small enhanced metafiles with TEmfWriter, converts them with GetWinMetaFileBits and
 * compares the outcome with literal values. Good input is checked word by word: WmfRecords splits
 * the bits into records, Params extracts the words of one, and ExpectRecords compares the whole
 * sequence. Bad input is made by overwriting or cutting the bytes of a valid file, and there the
 * exact text of the exception counts. Wherever records are listed, they begin with three that set
 * up the mapping, before anything that was drawn.
 */
#include "platform/graphics/metafile/wmf_converter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/exceptions.h"
#include "platform/graphics/metafile/emf_writer.h"
#include "platform/metafile/metafile_test_support.h"

namespace liveqr {
namespace {

using test::I16At;
using test::TBytes;
using test::TRecordView;
using test::U16At;
using test::U32At;
using test::WmfRecords;

// In hundredths of a millimetre: 5292 * 96 / 2540 is about 200 and 2646 * 96 / 2540 about 100.
// These pixel sizes return as the window extent.
const TRect kFrame{0, 0, 5292, 2646};  // 200 x 100 pixels

// Skips the six bytes of size and function. The record's size is even, being counted in words, so
// the loop ends exactly at the next record.
std::vector<std::uint16_t> Params(const TBytes& wmf, const TRecordView& r) {
  std::vector<std::uint16_t> words;
  for (std::size_t at = r.Offset + 6; at < r.Offset + r.Size; at += 2) {
    words.push_back(U16At(wmf, at));
  }
  return words;
}

// Takes two digits at a time and drops an odd last one; stoi throws on a pair that does not start
// with a hex digit.
TBytes FromHex(const std::string& hex) {
  TBytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

struct Expected {
  std::uint16_t function;
  std::vector<std::uint16_t> params;
};

void ExpectRecords(const TBytes& wmf, const std::vector<Expected>& expected) {
  const auto records = WmfRecords(wmf);
  // Has to be fatal, because the loop indexes both lists by the same number.
  ASSERT_EQ(records.size(), expected.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].Type, expected[i].function) << "record " << i;
    EXPECT_EQ(Params(wmf, records[i]), expected[i].params) << "record " << i;
  }
}

TEST(WmfConverter, HeaderAndWindow) {
  TEmfWriter w(ScreenDevice, kFrame);
  w.SelectObject(w.CreatePen({PS_SOLID, 1, clBlack}));
  w.Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}});
  const TBytes wmf = GetWinMetaFileBits(w.Close(), ScreenDevice);

  const auto records = WmfRecords(wmf);
  std::size_t largest = 0;
  // The header counts a record in words with its size and function included, hence the halved byte
  // size.
  for (const auto& r : records) largest = std::max(largest, r.Size / 2);
  EXPECT_EQ(U16At(wmf, 0), 1) << "mtType: on disk";
  EXPECT_EQ(U16At(wmf, 2), 9) << "mtHeaderSize in words";
  EXPECT_EQ(U16At(wmf, 4), 0x0300) << "mtVersion";
  EXPECT_EQ(U32At(wmf, 6), wmf.size() / 2) << "mtSize in words";
  EXPECT_EQ(U16At(wmf, 10), 1) << "mtNoObjects";
  EXPECT_EQ(U32At(wmf, 12), largest) << "mtMaxRecord";
  // Three words of size and function, one for the point count and ten for five points of two
  // coordinates: 14.
  EXPECT_EQ(largest, 3u + 1 + 10) << "the polygon";
  EXPECT_EQ(U16At(wmf, 16), 0) << "mtNoParameters";

  // Plain parameters are stored last first, so y comes before x and the height before the width.
  // The points of a polygon keep the order x, y.
  ExpectRecords(wmf, {
                         {META_SETMAPMODE, {8}},
                         {META_SETWINDOWORG, {0, 0}},
                         {META_SETWINDOWEXT, {100, 200}},  // y first
                         {META_CREATEPENINDIRECT, {0, 1, 0, 0, 0}},
                         {META_SELECTOBJECT, {0}},
                         {META_POLYGON, {5, 0, 0, 10, 0, 10, 10, 0, 10, 5, 5}},
                         {META_EOF, {}},
                     });
}

TEST(WmfConverter, TranslatesEveryRecordAndAllocatesSlots) {
  // Handles in the enhanced metafile count from 1, slots in the Windows metafile from 0, so brush
  // 1 becomes slot 0 and pen 2 slot 1.
  TEmfWriter w(ScreenDevice, kFrame);
  w.SelectObject(w.CreateBrushIndirect({BS_SOLID, RGB(1, 2, 3), 0}));  // 1
  w.SelectObject(w.CreatePen({PS_NULL, 1, RGB(4, 5, 6)}));             // 2
  w.SetBkMode(1);
  w.SetBkColor(RGB(10, 20, 30));
  w.SetTextColor(RGB(40, 50, 60));
  w.SetTextAlign(6);
  w.SetPolyFillMode(ALTERNATE);
  w.Polygon({{10, 20}, {30, 20}, {20, 5}});
  w.Rectangle({5, 6, 50, 60});
  w.MoveToEx({100, 7});
  w.LineTo({120, 70});
  w.SelectObject(w.ExtCreateFontIndirectW(test::TurnedBoldItalicArial()));  // 3
  // The euro sign and e-acute are in the ANSI code page, the CJK one is not.
  w.ExtTextOutW({30, 40}, ETO_CLIPPED | ETO_OPAQUE, {1, 2, 3, 4}, u"\u20AC\u00E9\u4E2D", {7, 8, 9},
                {0, 0, 1, 1});
  // Takes the place of brush 1, which is thus no longer selected when it is deleted. The Windows
  // metafile has no stock objects, so the converter creates this brush in slot 3.
  w.SelectObject(ENHMETA_STOCK_OBJECT | WHITE_BRUSH);
  w.DeleteObject(1);
  // The deletion freed both the handle and slot 0, and the new pen gets them.
  w.SelectObject(w.CreatePen({PS_SOLID, 2, clBlack}));  // 1 again
  w.SelectObject(ENHMETA_STOCK_OBJECT | WHITE_BRUSH);
  const TBytes wmf = GetWinMetaFileBits(w.Close(), ScreenDevice);

  EXPECT_EQ(U16At(wmf, 10), 4) << "mtNoObjects: slots 0 to 3";
  // The face name takes 32 bytes, two characters to a word with the first in the low byte: "A"
  // (0x41) and "r" (0x72) make 0x7241.
  const std::vector<std::uint16_t> face = {0x7241, 0x6169, 0x006C, 0, 0, 0, 0, 0,
                                           0,      0,      0,      0, 0, 0, 0, 0};
  // The height -14 is 0xFFF2 as a 16-bit word. From the sixth word on, two byte fields share a
  // word, low byte first: 0x0202 is proof quality below and variable pitch above.
  std::vector<std::uint16_t> fontParams = {0xFFF2, 0, 900, 0, 700, 0x0001, 0x0000, 0x0007, 0x0202};
  fontParams.insert(fontParams.end(), face.begin(), face.end());
  // In the text record, y and x come first, then the length 3 and the options 6 (opaque 2 plus
  // clipped 4), then the rectangle. The characters become the bytes 0x80, 0xE9 and 0x3F, a
  // question mark for the one outside the code page; a zero byte fills the second word before the
  // advances 7, 8, 9.
  ExpectRecords(wmf, {
                         {META_SETMAPMODE, {8}},
                         {META_SETWINDOWORG, {0, 0}},
                         {META_SETWINDOWEXT, {100, 200}},
                         {META_CREATEBRUSHINDIRECT, {0, 0x0201, 0x0003, 0}},
                         {META_SELECTOBJECT, {0}},
                         {META_CREATEPENINDIRECT, {5, 1, 0, 0x0504, 0x0006}},
                         {META_SELECTOBJECT, {1}},
                         {META_SETBKMODE, {1}},
                         {META_SETBKCOLOR, {0x140A, 0x001E}},
                         {META_SETTEXTCOLOR, {0x3228, 0x003C}},
                         {META_SETTEXTALIGN, {6}},
                         {META_SETPOLYFILLMODE, {1}},
                         {META_POLYGON, {3, 10, 20, 30, 20, 20, 5}},
                         {META_RECTANGLE, {60, 50, 6, 5}},
                         {META_MOVETO, {7, 100}},
                         {META_LINETO, {70, 120}},
                         {META_CREATEFONTINDIRECT, fontParams},
                         {META_SELECTOBJECT, {2}},
                         {META_EXTTEXTOUT, {40, 30, 3, 6, 1, 2, 3, 4, 0xE980, 0x003F, 7, 8, 9}},
                         {META_CREATEBRUSHINDIRECT, {0, 0xFFFF, 0x00FF, 0}},  // stock white
                         {META_SELECTOBJECT, {3}},
                         {META_DELETEOBJECT, {0}},
                         {META_CREATEPENINDIRECT, {0, 2, 0, 0, 0}},
                         {META_SELECTOBJECT, {0}},
                         {META_SELECTOBJECT, {3}},  // the stock brush made once
                         {META_EOF, {}},
                     });
}

// A set of polygons keeps its polygons apart (so its holes); points beyond
// 16 bits are refused by value.
TEST(WmfConverter, PolygonSetsKeepTheirPolygons) {
  TEmfWriter w(ScreenDevice, kFrame);
  w.PolyPolygon({{{0, 0}, {9, 0}, {9, 9}, {0, 9}},
                 {{3, 3}, {3, 6}, {6, 6}, {6, 3}},
                 {{12, 1}, {15, 1}, {15, 4}}});
  const TBytes wmf = GetWinMetaFileBits(w.Close(), ScreenDevice);
  const auto records = WmfRecords(wmf);
  // Record 3 is the first after the three mapping records; the check keeps the index valid.
  ASSERT_GE(records.size(), 4u);
  EXPECT_EQ(records[3].Type, META_POLYPOLYGON);
  // The number of polygons, then the point count of each (4, 4, 3), then all points in one run.
  EXPECT_EQ(Params(wmf, records[3]),
            (std::vector<std::uint16_t>{3, 4, 4, 3, 0, 0, 9, 0,  9, 9,  0, 9,  3,
                                        3, 3, 6, 6, 6, 6, 3, 12, 1, 15, 1, 15, 4}));

  TEmfWriter wide(ScreenDevice, kFrame);
  wide.PolyPolygon({{{0, 0}, {70000, 0}, {0, 5}}});
  try {
    GetWinMetaFileBits(wide.Close(), ScreenDevice);
    ADD_FAILURE() << "converted";
  } catch (const Exception& e) {
    EXPECT_STREQ(
        e.what(),
        "The value 70000 is beyond the 16-bit range of a Windows metafile (-32768 to 32767)");
  }
}

TEST(WmfConverter, ReportsWhatItCannotConvert) {
  // The file is 140 bytes long: a header of 108, the mode record of 12 and the end record of 20,
  // which starts at byte 120.
  const auto withMode = [] {
    TEmfWriter w(ScreenDevice, kFrame);
    w.SetBkMode(1);  // the record at byte 108
    return w.Close();
  };
  // Overwrites four bytes, lowest first, in a fresh copy, so the rows do not affect one another.
  const auto patched = [&](std::size_t at, std::uint32_t value) {
    TBytes emf = withMode();
    for (int i = 0; i < 4; ++i) emf[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return emf;
  };
  TEmfWriter wide(ScreenDevice, kFrame);
  wide.Polygon({{0, 0}, {40000, 0}, {0, 5}});
  TBytes shortened = withMode();
  // The header still declares 140 bytes while 136 are left.
  shortened.resize(shortened.size() - 4);

  // A header whose frame spans more than the 32-bit range.
  const TBytes hugeFrame = FromHex(
      "010000006c00000001000000e6010003e8010000e20091000070000020600000021f0000ac140080"
      "20454d46002001004a000000110600000500000024000000000000000000eb000000000000000000"
      "00000000000000009600");

  struct Row {
    const char* label;
    TBytes emf;
    const char* message;
  };
  // Byte 108 holds the type of the mode record and byte 112 its size. Retyped as a selection, the
  // record's mode 1 is read as object handle 1, which does not exist. A size of 6 cannot even hold
  // type and size, which take 8 bytes. Byte 120 is the type of the end record, so changing it
  // leaves the file without an end.
  const Row rows[] = {
      {"no header", TBytes(100, 0), "The data is no enhanced metafile"},
      {"record type", patched(108, 76),
       "Cannot convert enhanced-metafile record type 76 to a Windows metafile"},
      {"unknown object", patched(108, EMR_SELECTOBJECT),
       "Enhanced metafile uses object 1 that it did not create"},
      {"record size", patched(112, 6),
       "Enhanced-metafile record at byte 108 has an invalid size of 6 bytes"},
      {"no end", patched(120, EMR_SETBKMODE), "Enhanced metafile has no end record"},
      {"truncated", shortened, "Enhanced metafile is truncated: 140 bytes declared, 136 present"},
      {"frame range", hugeFrame,
       "The enhanced-metafile frame (28672, 24608)-(7938, -2147478356) is beyond the range of a "
       "Windows metafile"},
      {"16 bits", wide.Close(),
       "The value 40000 is beyond the 16-bit range of a Windows metafile (-32768 to 32767)"},
  };
  for (const Row& row : rows) {
    try {
      GetWinMetaFileBits(row.emf, ScreenDevice);
      ADD_FAILURE() << row.label << ": no exception";
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), row.message) << row.label;
    }
  }
}

}  // namespace
}  // namespace liveqr
