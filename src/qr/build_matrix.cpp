#include "qr/build_matrix.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

#include "qr/format_info.h"
#include "qr/function_patterns.h"
#include "qr/mask.h"
#include "qr/placement.h"

namespace liveqr {
namespace {

// A mask of 8 or more read as unsigned, every negative one included, asks for
// automatic selection. So does a fixed mask that Micro QR does not have (0, 2,
// 3 or 5): its format information could not name it.
bool SelectsMaskAutomatically(const TQRCode& code) {
  if (static_cast<std::uint32_t>(code.Mask) >= 8) return true;
  return code.MicroQR && !IsMicroQRMask(code.Mask);
}

// The part of a symbol that depends on its kind and version alone: the cells
// once the function patterns are drawn and the format and version areas
// reserved, and the free cells in the order the data fills them.
struct TSymbolLayout {
  std::vector<char> Cells;
  std::vector<std::uint16_t> DataOrder;
};

void PlaceFunctionPatterns(const TQRCode& code, TMatrix& matrix) {
  PlaceFinderPatterns(code, matrix);
  PlaceTimingPatterns(code, matrix);
  PlaceAlignmentPatterns(code, matrix);
  PlaceFormatAndVersion(code, matrix, false);
}

// Layouts are numbered M1 to M4 as 0 to 3, then versions 1 to 40 as 4 to 43.
constexpr std::size_t kLayoutCount = 44;

TSymbolLayout MakeLayout(std::size_t kind) {
  TQRCode code;
  code.MicroQR = kind < 4;
  code.Version = static_cast<std::int32_t>(code.MicroQR ? kind + 1 : kind - 3);
  code.SymbolWidth = code.SymbolHeight = SymbolSize(code);
  TMatrix matrix;
  matrix.SetSize(code.SymbolWidth, code.SymbolHeight);
  PlaceFunctionPatterns(code, matrix);
  return {matrix.Cells, DataCellOrder(code, matrix)};
}

// Each layout is made the first time a symbol of its kind is built and kept
// for the life of the process; static initialisation makes that safe from any
// thread.
template <std::size_t Kind>
const TSymbolLayout& CachedLayout() {
  static const TSymbolLayout layout = MakeLayout(Kind);
  return layout;
}

template <std::size_t... Kinds>
constexpr std::array<const TSymbolLayout& (*)(), sizeof...(Kinds)> LayoutTable(
    std::index_sequence<Kinds...>) {
  return {&CachedLayout<Kinds>...};
}

const TSymbolLayout& Layout(const TQRCode& code) {
  static constexpr auto kLayouts = LayoutTable(std::make_index_sequence<kLayoutCount>{});
  return kLayouts[code.MicroQR ? code.Version - 1 : code.Version + 3]();
}

}  // namespace

void BuildMatrix(TQRCode& code, TMatrix& matrix) {
  const std::int32_t size = SymbolSize(code);
  assert(size > 0);
  code.SymbolWidth = size;
  code.SymbolHeight = size;
  matrix.SetSize(size, size);
  if (size <= 0) return;  // never from the driver, which encodes valid versions only

  // Finder, timing and alignment patterns, reserved format and version areas
  // and the dark module, as PlaceFunctionPatterns lays them; then the data
  // along the zigzag, as PlaceData places it.
  const TSymbolLayout& layout = Layout(code);
  std::copy(layout.Cells.begin(), layout.Cells.end(), matrix.Cells.begin());
  PlaceDataInOrder(code, layout.DataOrder, matrix);

  if (SelectsMaskAutomatically(code)) code.Mask = SelectMask(code, matrix);
  ApplyMask(code, matrix, code.Mask);
  PlaceFormatAndVersion(code, matrix, true);
}

}  // namespace liveqr
