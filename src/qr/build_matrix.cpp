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

// A mask the kind does not have asks for automatic selection: -1, every other
// value outside 0 to 7, and for Micro QR also 0, 2, 3 and 5, which its format
// information could not name.
bool SelectsMaskAutomatically(const TQRCode& code) {
  return !code.Kind().AllowsMask(code.Mask);
}

// The part of a symbol that depends on its kind and version alone: the cells
// once the function patterns are drawn and the format and version areas
// reserved, and the free cells in the order the data fills them.
struct TSymbolLayout {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool MasksWhilePlacing = false;  // see kMaxMaskWhilePlacingCells
  std::int32_t FixedMask = -1;     // the kind's one mask (rMQR's); -1 where it has several
  std::vector<char> Cells;
  std::vector<std::uint16_t> DataOrder;
  std::vector<char> MaskFlips;   // for ApplyMaskToCells: 0x09 at each data cell
  std::vector<char> OrderFlips;  // MaskFlipsInOrder of DataOrder where MasksWhilePlacing
  std::vector<TInfoCell> InfoCells;
  std::vector<char> InfoValues;  // InfoCellValues of InfoCells
};

void PlaceFunctionPatterns(const TQRCode& code, TMatrix& matrix) {
  PlaceFinderPatterns(code, matrix);
  PlaceTimingPatterns(code, matrix);
  PlaceAlignmentPatterns(code, matrix);
  PlaceFormatAndVersion(code, matrix, false);
}

// The mask is applied while the data is placed up to the cells of version 10,
// once a fixed one or after the automatic choice; larger symbols mask their
// rows afterwards, a word at a time, which measured faster there
// (qr_symbol_bench, BM_LiveQR_EncodeSymbol at versions 25 and 40). Every
// rMQR symbol has fewer cells.
constexpr std::int32_t kMaxMaskWhilePlacingCells =
    TSymbolKind{false, 10}.Side() * TSymbolKind{false, 10}.Side();
static_assert(TSymbolKind::RMQRVersion(kMaxRMQRVersion).Width() *
                      TSymbolKind::RMQRVersion(kMaxRMQRVersion).Height() <=
                  kMaxMaskWhilePlacingCells,
              "rMQR masks while placing");

// Layouts are numbered as their kinds.
TSymbolLayout MakeLayout(std::size_t index) {
  const TSymbolKind kind = TSymbolKind::FromIndex(index);
  TQRCode code;
  code.MicroQR = kind.MicroQR;
  code.RMQR = kind.RMQR;
  code.Version = kind.Version;
  code.SymbolWidth = kind.Width();
  code.SymbolHeight = kind.Height();
  TMatrix matrix;
  matrix.SetSize(code.SymbolWidth, code.SymbolHeight);
  PlaceFunctionPatterns(code, matrix);
  std::vector<char> flips(matrix.Cells.size(), 0);
  for (std::size_t i = 0; i < flips.size(); ++i)
    if (!TMatrix::IsFunctionValue(matrix.Cells[i])) flips[i] = 0x09;
  std::vector<std::uint16_t> order = DataCellOrder(code, matrix);
  std::vector<std::uint8_t> phases(order.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    phases[i] = MaskPhase(order[i] % code.SymbolWidth, order[i] / code.SymbolWidth);
  std::vector<TInfoCell> infoCells = InfoCells(code);
  std::vector<char> infoValues = InfoCellValues(code, infoCells);
  const TMaskList masks = kind.Masks();
  const bool masksWhilePlacing = code.SymbolWidth * code.SymbolHeight <= kMaxMaskWhilePlacingCells;
  return {code.SymbolWidth,     code.SymbolHeight,
          masksWhilePlacing,    masks.Count == 1 ? *masks.begin() : -1,
          matrix.Cells,         std::move(order),
          std::move(flips),     masksWhilePlacing ? MaskFlipsInOrder(phases) : std::vector<char>{},
          std::move(infoCells), std::move(infoValues)};
}

// Fast path: each layout is made the first time a symbol of its kind is built
// and kept for the life of the process, where every symbol would otherwise
// draw its function patterns and walk the zigzag again. Measured by
// qr_symbol_bench, BM_LiveQR_BuildMatrix with mask 0. Static initialisation
// makes the cache safe from any thread.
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
  static constexpr auto kLayouts = LayoutTable(std::make_index_sequence<kSymbolKindCount>{});
  return kLayouts[code.Kind().Index()]();
}

}  // namespace

void BuildMatrix(TQRCode& code, TMatrix& matrix) {
  assert(code.Kind().IsValid());
  // Never from EncodeSymbol, which encodes valid versions only.
  if (!code.Kind().IsValid()) {
    code.SymbolWidth = code.SymbolHeight = -1;
    matrix.SetSize(-1, -1);
    return;
  }
  const TSymbolLayout& layout = Layout(code);
  code.SymbolWidth = layout.Width;
  code.SymbolHeight = layout.Height;
  matrix.SetSize(layout.Width, layout.Height);

  // Finder, timing and alignment patterns, reserved format and version areas
  // and the dark module, as PlaceFunctionPatterns lays them; then the data
  // along the zigzag, as PlaceData places it.
  std::copy(layout.Cells.begin(), layout.Cells.end(), matrix.Cells.begin());
  // Only the layout's free cells are maskable, as ApplyMask would find. A
  // kind with one mask (rMQR) always takes it.
  if (layout.FixedMask >= 0) code.Mask = layout.FixedMask;
  const bool automatic = SelectsMaskAutomatically(code);
  if (automatic) {
    PlaceDataInOrder(code, layout.DataOrder, matrix);
    code.Mask = SelectMask(code, matrix);
  }
  assert(IsAllowedMask(false, code.Mask));
  if (layout.MasksWhilePlacing) {
    // Placing the data again, masked, overwrites every data cell.
    PlaceMaskedDataInOrder(
        code, layout.DataOrder,
        layout.OrderFlips.data() + static_cast<std::size_t>(code.Mask) * layout.DataOrder.size(),
        matrix);
  } else {
    if (!automatic) PlaceDataInOrder(code, layout.DataOrder, matrix);
    ApplyMaskToCells(code, layout.MaskFlips.data(), matrix, code.Mask);
  }
  PlaceInfoCells(code, layout.InfoCells, layout.InfoValues, matrix);
}

}  // namespace liveqr
