/*
 * Compares the bytes that TEmfWriter produces with the enhanced metafile layout, field by field.
 * Each test makes a few calls on a writer, takes the finished bytes from Close and reads fields at
 * fixed offsets; apart from the empty recording, EmfRecords first cuts the bytes into records. A
 * record starts with its type and size, four bytes each, so its own fields begin 8 bytes after its
 * offset. The header is checked last in several tests, because its bounds, handle count and record
 * count sum up everything recorded before Close.
 */
#include "platform/graphics/metafile/emf_writer.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/metafile/metafile_test_support.h"

namespace liveqr {
namespace {

using test::EmfRecords;
using test::I16At;
using test::I32At;
using test::TypesOf;
using test::U16At;
using test::U32At;

// In hundredths of a millimetre. With a device of 1920 pixels over 508 mm this is a picture of 200
// x 100 pixels: 200 * 50800 / 1920 = 5291.7, rounded to 5292.
const TRect kFrame{0, 0, 5292, 2646};

TEST(EmfWriter, EmptyRecordingIsHeaderAndEnd) {
  const auto emf = TEmfWriter(ScreenDevice, kFrame).Close();
  ASSERT_EQ(emf.size(), 108u + 20u);
  struct Field {
    const char* label;
    std::size_t offset;
    std::int32_t expected;
  };
  // With nothing drawn the inclusive bounds are 0, 0, -1, -1, so right lies below left and no
  // pixel is covered. nBytes is the whole file, 108 + 20 = 128, and nRecords counts the header and
  // the end record too.
  const Field fields[] = {
      {"iType", 0, 1},
      {"nSize", 4, 108},
      {"rclBounds.left", 8, 0},
      {"rclBounds.top", 12, 0},
      {"rclBounds.right", 16, -1},
      {"rclBounds.bottom", 20, -1},
      {"rclFrame.left", 24, 0},
      {"rclFrame.top", 28, 0},
      {"rclFrame.right", 32, 5292},
      {"rclFrame.bottom", 36, 2646},
      {"dSignature", 40, 0x464D4520},
      {"nVersion", 44, 0x10000},
      {"nBytes", 48, 128},
      {"nRecords", 52, 2},
      {"nDescription", 60, 0},
      {"offDescription", 64, 0},
      {"nPalEntries", 68, 0},
      {"szlDevice.cx", 72, 1920},
      {"szlDevice.cy", 76, 1440},
      {"szlMillimeters.cx", 80, 508},
      {"szlMillimeters.cy", 84, 381},
      {"cbPixelFormat", 88, 0},
      {"offPixelFormat", 92, 0},
      {"bOpenGL", 96, 0},
      {"szlMicrometers.cx", 100, 508000},
      {"szlMicrometers.cy", 104, 381000},
      {"EMR_EOF iType", 108, 14},
      {"EMR_EOF nSize", 112, 20},
      {"nPalEntries", 116, 0},
      {"offPalEntries", 120, 16},
      {"nSizeLast", 124, 20},
  };
  for (const Field& f : fields) EXPECT_EQ(I32At(emf, f.offset), f.expected) << f.label;
  // The two 16-bit fields share the four bytes from 56 to 59, so they can't go into the table
  // above, which reads 32 bits at a time.
  EXPECT_EQ(U16At(emf, 56), 1) << "nHandles counts the reserved index 0";
  EXPECT_EQ(U16At(emf, 58), 0) << "sReserved";
}

TEST(EmfWriter, ObjectsFillTheLowestFreeHandle) {
  TEmfWriter w(ScreenDevice, kFrame);
  EXPECT_EQ(w.CreateBrushIndirect({BS_HATCHED, RGB(1, 2, 3), HS_DIAGCROSS}), 1u);
  EXPECT_EQ(w.CreatePen({PS_SOLID, 1, RGB(4, 5, 6)}), 2u);
  w.SelectObject(2);
  EXPECT_EQ(w.ExtCreateFontIndirectW(test::TurnedBoldItalicArial()), 3u);
  w.DeleteObject(1);
  // Handle 1 was freed just before, so the new pen takes it instead of 4, although it is another
  // kind of object.
  EXPECT_EQ(w.CreatePen({PS_NULL, 1, clBlack}), 1u);
  // A stock object is named by a flag in the top bit and its number. It needs no create record and
  // uses up no handle.
  w.SelectObject(ENHMETA_STOCK_OBJECT | NULL_BRUSH);
  const auto emf = w.Close();

  const auto records = EmfRecords(emf);
  ASSERT_EQ(TypesOf(records), (std::vector<std::uint32_t>{
                                  EMR_HEADER, EMR_CREATEBRUSHINDIRECT, EMR_CREATEPEN,
                                  EMR_SELECTOBJECT, EMR_EXTCREATEFONTINDIRECTW, EMR_DELETEOBJECT,
                                  EMR_CREATEPEN, EMR_SELECTOBJECT, EMR_EOF}));
  // Four objects were created, but one reused handle 1, so the highest index is 3. With the
  // reserved index 0 that makes 4.
  EXPECT_EQ(U16At(emf, 56), 4) << "indices 0 to 3";
  EXPECT_EQ(U32At(emf, 52), records.size());

  const std::size_t brush = records[1].Offset;
  EXPECT_EQ(records[1].Size, 24u);
  EXPECT_EQ(U32At(emf, brush + 8), 1u);
  EXPECT_EQ(U32At(emf, brush + 12), BS_HATCHED);
  // A colour keeps red in its lowest byte, so RGB(1, 2, 3) is stored as 0x030201.
  EXPECT_EQ(U32At(emf, brush + 16), 0x030201u);
  EXPECT_EQ(U32At(emf, brush + 20), HS_DIAGCROSS);

  const std::size_t pen = records[2].Offset;
  EXPECT_EQ(records[2].Size, 28u);
  EXPECT_EQ(U32At(emf, pen + 8), 2u);
  EXPECT_EQ(U32At(emf, pen + 12), PS_SOLID);
  EXPECT_EQ(I32At(emf, pen + 16), 1) << "lopnWidth.x";
  // The pen's width is a point of two 32-bit values at 16 and 20, which puts the colour at 24.
  EXPECT_EQ(U32At(emf, pen + 24), 0x060504u);

  const std::size_t f = records[4].Offset;
  EXPECT_EQ(records[4].Size, 12u + 320u) << "LOGFONTW with the PANOSE tail";
  EXPECT_EQ(U32At(emf, f + 8), 3u);
  // The font follows the handle at offset 12: height, width, escapement, orientation and weight as
  // 32-bit values, then eight single bytes from 32, then the face name from 40.
  EXPECT_EQ(I32At(emf, f + 12), -14);
  EXPECT_EQ(I32At(emf, f + 16), 0);
  EXPECT_EQ(I32At(emf, f + 20), 900);
  EXPECT_EQ(I32At(emf, f + 24), 0);
  EXPECT_EQ(I32At(emf, f + 28), 700);
  const std::uint8_t flags[8] = {
      1, 0, 0, ANSI_CHARSET, OUT_TT_ONLY_PRECIS, 0, PROOF_QUALITY, VARIABLE_PITCH};
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(emf[f + 32 + i], flags[i]) << "byte " << i;
  const char16_t face[] = u"Arial";
  // Six units for five letters: the last pass checks the terminating zero.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(U16At(emf, f + 40 + 2 * i), face[i]);

  EXPECT_EQ(U32At(emf, records[5].Offset + 8), 1u) << "deleted";
  EXPECT_EQ(U32At(emf, records[7].Offset + 8), 0x80000005u) << "stock NULL_BRUSH";
}

TEST(EmfWriter, PolygonsUseSixteenBitPointsWhenTheyFit) {
  TEmfWriter w(ScreenDevice, kFrame);
  w.Polygon({{10, 20}, {30, 20}, {20, -5}});
  // One coordinate above 32767 is enough to put the whole polygon into the record with 32-bit
  // points.
  w.Polygon({{0, 0}, {40000, 0}, {0, 10}});
  const auto emf = w.Close();
  const auto records = EmfRecords(emf);
  ASSERT_EQ(records.size(), 4u);

  const std::size_t small = records[1].Offset;
  EXPECT_EQ(records[1].Type, EMR_POLYGON16);
  // The 28 fixed bytes are type and size (8), bounds (16) and point count (4). A point then takes
  // 4 bytes here and 8 in the wide form.
  EXPECT_EQ(records[1].Size, 28u + 3 * 4);
  const std::int32_t box[4] = {10, -5, 30, 20};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(I32At(emf, small + 8 + 4 * i), box[i]);
  EXPECT_EQ(U32At(emf, small + 24), 3u);
  const std::int16_t points[6] = {10, 20, 30, 20, 20, -5};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(I16At(emf, small + 28 + 2 * i), points[i]);

  const std::size_t large = records[2].Offset;
  EXPECT_EQ(records[2].Type, EMR_POLYGON);
  EXPECT_EQ(records[2].Size, 28u + 3 * 8);
  // The x of the second point, one 8-byte point past the start of the list.
  EXPECT_EQ(I32At(emf, large + 28 + 8), 40000);

  // The union of both polygons: the top -5 and bottom 20 come from the first, the left 0 and right
  // 40000 from the second.
  const std::int32_t header[4] = {0, -5, 40000, 20};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(I32At(emf, 8 + 4 * i), header[i]) << i;
}

TEST(EmfWriter, DrawingAndStateRecords) {
  TEmfWriter w(ScreenDevice, kFrame);
  w.SetBkMode(1);
  w.SetBkColor(RGB(10, 20, 30));
  w.SetTextColor(RGB(40, 50, 60));
  w.SetTextAlign(6);
  w.SetPolyFillMode(ALTERNATE);
  w.Rectangle({5, 6, 50, 60});
  w.MoveToEx({100, 7});
  w.LineTo({120, 70});
  const auto emf = w.Close();
  const auto records = EmfRecords(emf);
  struct Row {
    std::uint32_t type;
    std::size_t size;
    std::vector<std::int32_t> fields;
  };
  const Row rows[] = {
      {EMR_HEADER, 108, {}},
      {EMR_SETBKMODE, 12, {1}},
      {EMR_SETBKCOLOR, 12, {0x1E140A}},
      {EMR_SETTEXTCOLOR, 12, {0x3C3228}},
      {EMR_SETTEXTALIGN, 12, {6}},
      {EMR_SETPOLYFILLMODE, 12, {1}},
      {EMR_RECTANGLE, 24, {5, 6, 50, 60}},
      {EMR_MOVETOEX, 16, {100, 7}},
      {EMR_LINETO, 16, {120, 70}},
      {EMR_EOF, 20, {0, 16, 20}},
  };
  // Must stop the test on a mismatch, since the loop indexes rows with the record number.
  ASSERT_EQ(records.size(), std::size(rows));
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].Type, rows[i].type) << "record " << i;
    EXPECT_EQ(records[i].Size, rows[i].size) << "record " << i;
    for (std::size_t k = 0; k < rows[i].fields.size(); ++k) {
      EXPECT_EQ(I32At(emf, records[i].Offset + 8 + 4 * k), rows[i].fields[k])
          << "record " << i << " field " << k;
    }
  }
  // The rectangle covers x 5..49, y 6..59; the line 100..120, 7..70.
  const std::int32_t header[4] = {5, 6, 120, 70};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(I32At(emf, 8 + 4 * i), header[i]) << i;
}

TEST(EmfWriter, TextRecordLayout) {
  TEmfWriter w(ScreenDevice, kFrame);
  // The clipping rectangle and the bounds differ on purpose, so a writer that swapped them would
  // be noticed.
  w.ExtTextOutW({30, 40}, ETO_CLIPPED, {1, 2, 3, 4}, u"Abc", {7, 8, 9}, {30, 20, 53, 40});
  const auto emf = w.Close();
  const auto records = EmfRecords(emf);
  ASSERT_EQ(records[1].Type, EMR_EXTTEXTOUTW);
  const std::size_t t = records[1].Offset;
  // 76 fixed bytes, three characters padded to 8 bytes, three advances.
  EXPECT_EQ(records[1].Size, 76u + 8 + 12);
  const std::int32_t bounds[4] = {30, 20, 53, 40};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(I32At(emf, t + 8 + 4 * i), bounds[i]);
  EXPECT_EQ(U32At(emf, t + 24), GM_COMPATIBLE);
  // exScale, eyScale: hundredths of a millimetre per pixel, 2540 / 96.
  float scale;
  // The scale is a float, so its bits are read as an integer and copied over unchanged.
  const std::uint32_t bits = U32At(emf, t + 28);
  std::memcpy(&scale, &bits, sizeof scale);
  EXPECT_NEAR(scale, 26.4583, 1e-3);
  EXPECT_EQ(I32At(emf, t + 36), 30);
  EXPECT_EQ(I32At(emf, t + 40), 40);
  EXPECT_EQ(U32At(emf, t + 44), 3u) << "nChars";
  EXPECT_EQ(U32At(emf, t + 48), 76u) << "offString";
  EXPECT_EQ(U32At(emf, t + 52), ETO_CLIPPED);
  const std::int32_t rcl[4] = {1, 2, 3, 4};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(I32At(emf, t + 56 + 4 * i), rcl[i]);
  // The advances start after the padded string: 76 + 8 = 84. Three characters take 6 bytes, and
  // the zero unit at 82 fills up to a multiple of four.
  EXPECT_EQ(U32At(emf, t + 72), 84u) << "offDx";
  EXPECT_EQ(U16At(emf, t + 76), u'A');
  EXPECT_EQ(U16At(emf, t + 80), u'c');
  EXPECT_EQ(U16At(emf, t + 82), 0) << "padding";
  EXPECT_EQ(I32At(emf, t + 84), 7);
  EXPECT_EQ(I32At(emf, t + 92), 9);
  // The header takes over the bounds given with the text, not the clipping rectangle.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(I32At(emf, 8 + 4 * i), bounds[i]) << i;
}

}  // namespace
}  // namespace liveqr
