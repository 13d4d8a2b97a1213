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

constexpr char kLight = '2';
constexpr char kDark = '3';

// A finder as its rings leave it: the dark 7 x 7 ring, the light 5 x 5 ring,
// the dark 3 x 3 core, and the light separator ring one module outside.
constexpr char kFinder[9][10] = {
    "222222222", "233333332", "232222232", "232333232", "232333232",
    "232333232", "232222232", "233333332", "222222222",
};

// An alignment pattern: dark ring, light ring, dark centre.
constexpr char kAlignment[5][6] = {"33333", "32223", "32323", "32223", "33333"};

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

const std::array<std::uint8_t, 7>& AlignmentCenters(std::int32_t version) {
  return kAlignmentCenters[TSymbolKind{false, version}.TableRow()];
}

void PlaceFinder(TMatrix& matrix, std::int32_t cx, std::int32_t cy) {
  Stamp(matrix, kFinder, cx, cy);
}

void PlaceFinderPatterns(const TQRCode& code, TMatrix& matrix) {
  PlaceFinder(matrix, 3, 3);
  if (code.MicroQR) return;
  PlaceFinder(matrix, 3, code.SymbolHeight - 4);
  PlaceFinder(matrix, code.SymbolWidth - 4, 3);
}

void PlaceTimingPatterns(const TQRCode& code, TMatrix& matrix) {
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
  if (code.MicroQR || !IsValidVersion(false, code.Version)) return;
  const std::array<std::uint8_t, 7>& centers = AlignmentCenters(code.Version);
  // Alignment patterns overwrite the timing cells they cover; both agree there.
  for (std::size_t i = 0; i < centers.size() && centers[i] != 0; ++i)
    for (std::size_t j = 0; j < centers.size() && centers[j] != 0; ++j)
      if (i != 0 || j != 0) PlaceAlignment(code, matrix, centers[i], centers[j]);
}

}  // namespace liveqr
