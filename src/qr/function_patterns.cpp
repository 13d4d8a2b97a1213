#include "qr/function_patterns.h"

namespace liveqr {
namespace {

// Row/column coordinates of the alignment pattern centres, one row per QR Code
// version 1 to 40 (ISO/IEC 18004, Annex E, Table E.1), 0 after the last one.
constexpr std::array<std::uint8_t, 7> kAlignmentCenters[kMaxQRVersion] = {
    {0, 0, 0, 0, 0, 0, 0},          {6, 18, 0, 0, 0, 0, 0},         {6, 22, 0, 0, 0, 0, 0},
    {6, 26, 0, 0, 0, 0, 0},         {6, 30, 0, 0, 0, 0, 0},         {6, 34, 0, 0, 0, 0, 0},
    {6, 22, 38, 0, 0, 0, 0},        {6, 24, 42, 0, 0, 0, 0},        {6, 26, 46, 0, 0, 0, 0},
    {6, 28, 50, 0, 0, 0, 0},        {6, 30, 54, 0, 0, 0, 0},        {6, 32, 58, 0, 0, 0, 0},
    {6, 34, 62, 0, 0, 0, 0},        {6, 26, 46, 66, 0, 0, 0},       {6, 26, 48, 70, 0, 0, 0},
    {6, 26, 50, 74, 0, 0, 0},       {6, 30, 54, 78, 0, 0, 0},       {6, 30, 56, 82, 0, 0, 0},
    {6, 30, 58, 86, 0, 0, 0},       {6, 34, 62, 90, 0, 0, 0},       {6, 28, 50, 72, 94, 0, 0},
    {6, 26, 50, 74, 98, 0, 0},      {6, 30, 54, 78, 102, 0, 0},     {6, 28, 54, 80, 106, 0, 0},
    {6, 32, 58, 84, 110, 0, 0},     {6, 30, 58, 86, 114, 0, 0},     {6, 34, 62, 90, 118, 0, 0},
    {6, 26, 50, 74, 98, 122, 0},    {6, 30, 54, 78, 102, 126, 0},   {6, 26, 52, 78, 104, 130, 0},
    {6, 30, 56, 82, 108, 134, 0},   {6, 34, 60, 86, 112, 138, 0},   {6, 30, 58, 86, 114, 142, 0},
    {6, 34, 62, 90, 118, 146, 0},   {6, 30, 54, 78, 102, 126, 150}, {6, 24, 50, 76, 102, 128, 154},
    {6, 28, 54, 80, 106, 132, 158}, {6, 32, 58, 84, 110, 136, 162}, {6, 26, 54, 82, 110, 138, 166},
    {6, 30, 58, 86, 114, 142, 170},
};

// ISO/IEC 23941, Table D.1: the columns of the rMQR alignment patterns'
// centres by symbol width (27, 43, 59, 77, 99, 139), 0 after the last one;
// R*x27 has none.
constexpr std::array<std::int32_t, 6> kRMQRWidths = {27, 43, 59, 77, 99, 139};
constexpr std::array<std::uint8_t, 4> kRMQRAlignmentColumns[kRMQRWidths.size()] = {
    {0, 0, 0, 0}, {21, 0, 0, 0}, {19, 39, 0, 0}, {25, 51, 0, 0}, {23, 49, 75, 0}, {27, 55, 83, 111},
};

constexpr char kLight = '2';
constexpr char kDark = '3';

// A finder as its rings leave it: the dark 7 x 7 ring, the light 5 x 5 ring,
// the dark 3 x 3 core, and the light separator ring one module outside.
constexpr char kFinder[9][10] = {
    "222222222", "233333332", "232222232", "232333232", "232333232",
    "232333232", "232222232", "233333332", "222222222",
};

// An alignment pattern: dark ring, light ring, dark centre. rMQR's finder
// sub-pattern has the same rings.
constexpr char kAlignment[5][6] = {"33333", "32223", "32323", "32223", "33333"};
// An rMQR alignment pattern: a dark ring around a light centre.
constexpr char kRMQRAlignment[3][4] = {"333", "323", "333"};

// Copies a square picture centred on (cx, cy) into the matrix, dropping what
// falls outside.
template <std::size_t Side>
void Stamp(TMatrix& matrix, const char (&picture)[Side][Side + 1], std::int32_t cx,
           std::int32_t cy) {
  const std::int32_t half = static_cast<std::int32_t>(Side / 2);
  for (std::int32_t dy = -half; dy <= half; ++dy) {
    const std::int32_t y = cy + dy;
    if (y < 0 || y >= matrix.Height) continue;
    for (std::int32_t dx = -half; dx <= half; ++dx) {
      const std::int32_t x = cx + dx;
      if (x < 0 || x >= matrix.Width) continue;
      matrix.Cells[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * matrix.Width] =
          picture[dy + half][dx + half];
    }
  }
}

}  // namespace

std::int32_t SymbolSize(const TQRCode& code) {
  return code.Kind().Side();
}

const std::array<std::uint8_t, 4>& RMQRAlignmentColumns(std::int32_t width) {
  std::size_t row = 0;
  while (row + 1 < kRMQRWidths.size() && kRMQRWidths[row] < width) ++row;
  return kRMQRAlignmentColumns[row];
}

const std::array<std::uint8_t, 7>& AlignmentCenters(std::int32_t version) {
  return kAlignmentCenters[TSymbolKind{false, version}.TableRow()];
}

void PlaceFinder(TMatrix& matrix, std::int32_t cx, std::int32_t cy) {
  Stamp(matrix, kFinder, cx, cy);
}

void PlaceFinderPatterns(const TQRCode& code, TMatrix& matrix) {
  if (code.RMQR) {
    // The corner patterns first: below the finder of R9 its separator row
    // takes the upper cells of the bottom-left one.
    const std::int32_t w = code.SymbolWidth;
    const std::int32_t h = code.SymbolHeight;
    matrix.SetCell(w - 2, 0, kDark);
    matrix.SetCell(w - 1, 0, kDark);
    matrix.SetCell(w - 2, 1, kLight);
    matrix.SetCell(w - 1, 1, kDark);
    matrix.SetCell(0, h - 2, kDark);
    matrix.SetCell(1, h - 2, kLight);
    matrix.SetCell(0, h - 1, kDark);
    matrix.SetCell(1, h - 1, kDark);
    Stamp(matrix, kAlignment, w - 3, h - 3);  // the finder sub-pattern
  }
  PlaceFinder(matrix, 3, 3);
  if (code.RMQR) return;
  if (code.MicroQR) return;
  PlaceFinder(matrix, 3, code.SymbolHeight - 4);
  PlaceFinder(matrix, code.SymbolWidth - 4, 3);
}

void PlaceTimingPatterns(const TQRCode& code, TMatrix& matrix) {
  if (code.RMQR) {
    // Along all four edges, between the finder with its separator, the
    // finder sub-pattern and the corner patterns.
    const std::int32_t w = code.SymbolWidth;
    const std::int32_t h = code.SymbolHeight;
    const auto run = [&](std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1) {
      for (std::int32_t y = y0; y <= y1; ++y)
        for (std::int32_t x = x0; x <= x1; ++x)
          matrix.SetCell(x, y, (x + y) % 2 == 0 ? kDark : kLight);
    };
    run(7, w - 3, 0, 0);
    run(h > 7 ? 2 : 7, w - 6, h - 1, h - 1);
    run(0, 0, 7, h - 3);
    run(w - 1, w - 1, 2, h - 6);
    return;
  }
  // Both runs start and end on separator cells, which are light anyway.
  const std::int32_t line = code.MicroQR ? 0 : 6;
  const std::int32_t margin = code.MicroQR ? 1 : 8;
  for (std::int32_t x = 7; x <= code.SymbolWidth - margin; ++x)
    matrix.SetCell(x, line, x % 2 == 0 ? kDark : kLight);
  for (std::int32_t y = 7; y <= code.SymbolHeight - margin; ++y)
    matrix.SetCell(line, y, y % 2 == 0 ? kDark : kLight);
}

void PlaceAlignment(const TQRCode& code, TMatrix& matrix, std::int32_t cx, std::int32_t cy) {
  const std::int32_t w = code.SymbolWidth;
  const std::int32_t h = code.SymbolHeight;
  if ((cx < 10 && cy < 10) || (cx < 10 && cy > w - 10) || (cx > h - 10 && cy < 10)) return;
  Stamp(matrix, kAlignment, cx, cy);
}

void PlaceAlignmentPatterns(const TQRCode& code, TMatrix& matrix) {
  if (code.RMQR) {
    // At the top and the bottom edge, joined by a timing column.
    const std::int32_t h = code.SymbolHeight;
    for (std::uint8_t x : RMQRAlignmentColumns(code.SymbolWidth)) {
      if (x == 0) break;
      Stamp(matrix, kRMQRAlignment, x, 1);
      Stamp(matrix, kRMQRAlignment, x, h - 2);
      for (std::int32_t y = 3; y <= h - 4; ++y) matrix.SetCell(x, y, y % 2 == 0 ? kDark : kLight);
    }
    return;
  }
  if (code.MicroQR || !IsValidVersion(false, code.Version)) return;
  const std::array<std::uint8_t, 7>& centers = AlignmentCenters(code.Version);
  // Alignment patterns overwrite the timing cells they cover; both agree there.
  for (std::size_t i = 0; i < centers.size() && centers[i] != 0; ++i)
    for (std::size_t j = 0; j < centers.size() && centers[j] != 0; ++j)
      if (i != 0 || j != 0) PlaceAlignment(code, matrix, centers[i], centers[j]);
}

}  // namespace liveqr
