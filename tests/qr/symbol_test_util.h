// Helpers shared by the symbol construction tests: encoder objects with a
// given bit string, the matrix before data placement, and text views of
// matrices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qr/format_info.h"
#include "qr/function_patterns.h"
#include "qr/matrix.h"
#include "qr/qr_code.h"

namespace liveqr {
namespace testing_util {

inline TQRCode MakeCode(bool microQR, std::int32_t version, TQrEccLevel level = QrEccLevelM,
                        std::int32_t mask = 0, std::string bits = {}) {
  TQRCode code;
  code.MicroQR = microQR;
  code.Version = version;
  code.EccLevel = level;
  code.Mask = mask;
  code.BitString = std::move(bits);
  code.SymbolWidth = code.SymbolHeight = SymbolSize(code);
  return code;
}

// The matrix as BuildMatrix has it just before the data are placed.
inline void BuildReserved(const TQRCode& code, TMatrix& matrix) {
  matrix.SetSize(code.SymbolWidth, code.SymbolHeight);
  PlaceFinderPatterns(code, matrix);
  PlaceTimingPatterns(code, matrix);
  PlaceAlignmentPatterns(code, matrix);
  PlaceFormatAndVersion(code, matrix, false);
}

// The cells of (x0, y) to (x1, y), or of (x, y0) to (x, y1), as stored.
inline std::string CellsOfRow(const TMatrix& m, std::int32_t y, std::int32_t x0, std::int32_t x1) {
  std::string s;
  for (std::int32_t x = x0; x <= x1; ++x) s += m.GetCell(x, y);
  return s;
}
inline std::string CellsOfColumn(const TMatrix& m, std::int32_t x, std::int32_t y0,
                                 std::int32_t y1) {
  std::string s;
  for (std::int32_t y = y0; y <= y1; ++y) s += m.GetCell(x, y);
  return s;
}

// One text row per matrix row: "1" dark, "0" light.
inline std::vector<std::string> DarkRows(const TMatrix& m) {
  std::vector<std::string> rows;
  for (std::int32_t y = 0; y < m.Height; ++y) {
    std::string row;
    for (std::int32_t x = 0; x < m.Width; ++x) row += m.IsDark(x, y) ? '1' : '0';
    rows.push_back(row);
  }
  return rows;
}

// One text row per matrix row, the cells as stored.
inline std::vector<std::string> CellRows(const TMatrix& m) {
  std::vector<std::string> rows;
  for (std::int32_t y = 0; y < m.Height; ++y) rows.push_back(CellsOfRow(m, y, 0, m.Width - 1));
  return rows;
}

}  // namespace testing_util
}  // namespace liveqr
