// Symbol kinds: QR Code versions 1 to 40, Micro QR versions M1 to M4 and
// rectangular Micro QR (rMQR) versions R7x43 to R17x139, numbered 1 to 32.
// Every fact that depends on the kind alone is answered here (its range,
// size, table rows, terminator, short final codeword and masks), so the
// tables and stages read them instead of repeating the numbers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace liveqr {

inline constexpr std::int32_t kMaxQRVersion = 40;
inline constexpr std::int32_t kMaxMicroQRVersion = 4;
inline constexpr std::int32_t kMaxRMQRVersion = 32;
// Kinds M1 to M4 are numbered 0 to 3, versions 1 to 40 then 4 to 43, rMQR
// versions 1 to 32 then 44 to 75.
inline constexpr std::size_t kSquareKindCount = kMaxMicroQRVersion + kMaxQRVersion;
inline constexpr std::size_t kSymbolKindCount = kSquareKindCount + kMaxRMQRVersion;

// ISO/IEC 23941, the table of rMQR versions: {height, width} in modules of
// versions 1 to 32 (R7x43 to R17x139), by height, then by width. The
// version's number less one is its 5-bit indicator in the format information.
struct TRMQRSize {
  std::int32_t Height;
  std::int32_t Width;
};
inline constexpr std::array<TRMQRSize, kMaxRMQRVersion> kRMQRSizes = {{
    {7, 43},  {7, 59},  {7, 77},  {7, 99},  {7, 139},              // 1 to 5
    {9, 43},  {9, 59},  {9, 77},  {9, 99},  {9, 139},              // 6 to 10
    {11, 27}, {11, 43}, {11, 59}, {11, 77}, {11, 99},  {11, 139},  // 11 to 16
    {13, 27}, {13, 43}, {13, 59}, {13, 77}, {13, 99},  {13, 139},  // 17 to 22
    {15, 43}, {15, 59}, {15, 77}, {15, 99}, {15, 139},             // 23 to 27
    {17, 43}, {17, 59}, {17, 77}, {17, 99}, {17, 139},             // 28 to 32
}};

// The rMQR version of a size; 0 for a size rMQR does not have.
constexpr std::int32_t RMQRVersionOf(std::int32_t height, std::int32_t width) {
  for (std::size_t i = 0; i < kRMQRSizes.size(); ++i)
    if (kRMQRSizes[i].Height == height && kRMQRSizes[i].Width == width)
      return static_cast<std::int32_t>(i + 1);
  return 0;
}

// True for a height (or width) that some rMQR version has: 7 to 17 odd,
// and 27, 43, 59, 77, 99 or 139.
constexpr bool IsRMQRHeight(std::int32_t height) {
  for (const TRMQRSize& size : kRMQRSizes)
    if (size.Height == height) return true;
  return false;
}
constexpr bool IsRMQRWidth(std::int32_t width) {
  for (const TRMQRSize& size : kRMQRSizes)
    if (size.Width == width) return true;
  return false;
}

// The highest version of a kind: 4 (M4) for Micro QR, 40 for QR Code.
constexpr std::int32_t MaxVersion(bool microQR) {
  return microQR ? kMaxMicroQRVersion : kMaxQRVersion;
}

// True for versions 1 to MaxVersion(microQR).
constexpr bool IsValidVersion(bool microQR, std::int32_t version) {
  return version >= 1 && version <= MaxVersion(microQR);
}

// rMQR versions 1 to 32 from the smallest area to the largest, the lower
// version first on a tie (R7x99 and R9x77 only): the order of the automatic
// choice.
constexpr std::array<std::int32_t, kMaxRMQRVersion> RMQRVersionsByArea() {
  std::array<std::int32_t, kMaxRMQRVersion> order{};
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::int32_t>(i + 1);
  const auto area = [](std::int32_t v) {
    return kRMQRSizes[static_cast<std::size_t>(v - 1)].Height *
           kRMQRSizes[static_cast<std::size_t>(v - 1)].Width;
  };
  for (std::size_t i = 1; i < order.size(); ++i)  // insertion sort, stable
    for (std::size_t j = i; j > 0 && area(order[j]) < area(order[j - 1]); --j) {
      const std::int32_t t = order[j];
      order[j] = order[j - 1];
      order[j - 1] = t;
    }
  return order;
}
inline constexpr std::array<std::int32_t, kMaxRMQRVersion> kRMQRVersionsByArea =
    RMQRVersionsByArea();
static_assert(kRMQRVersionsByArea.front() == 11 && kRMQRVersionsByArea.back() == 32,
              "R11x27 is the smallest rMQR symbol, R17x139 the largest");

// The data masks of each kind. Micro QR has four of the eight QR Code
// patterns; a mask's place in its list is its 2-bit code in the Micro QR
// format information.
inline constexpr std::array<std::int32_t, 8> kQRMasks = {0, 1, 2, 3, 4, 5, 6, 7};
inline constexpr std::array<std::int32_t, 4> kMicroQRMasks = {1, 4, 6, 7};
// rMQR has one fixed data mask, pattern 4: (i div 2 + j div 3) mod 2 = 0.
inline constexpr std::array<std::int32_t, 1> kRMQRMasks = {4};

// True for 1, 4, 6 and 7.
constexpr bool IsMicroQRMask(std::int32_t mask) {
  for (std::int32_t m : kMicroQRMasks)
    if (m == mask) return true;
  return false;
}

// True for the masks the kind has: 0 to 7, or for Micro QR 1, 4, 6 and 7.
constexpr bool IsAllowedMask(bool microQR, std::int32_t mask) {
  return microQR ? IsMicroQRMask(mask) : mask >= kQRMasks.front() && mask <= kQRMasks.back();
}

// The 2-bit code of a Micro QR mask; 0 for a mask Micro QR lacks.
constexpr std::uint32_t MicroQRMaskCode(std::int32_t mask) {
  for (std::uint32_t code = 0; code < kMicroQRMasks.size(); ++code)
    if (kMicroQRMasks[code] == mask) return code;
  return 0;
}

// A range of masks to try, in ascending order.
struct TMaskList {
  const std::int32_t* First;
  std::size_t Count;
  constexpr const std::int32_t* begin() const { return First; }
  constexpr const std::int32_t* end() const { return First + Count; }
};

struct TSymbolKind {
  bool MicroQR = false;
  std::int32_t Version = 0;  // 1 to MaxVersion() when valid
  bool RMQR = false;         // rMQR; MicroQR is then false

  static constexpr TSymbolKind RMQRVersion(std::int32_t version) { return {false, version, true}; }

  // The kind numbered index (0 to 75): M1 to M4, then 1 to 40, then rMQR 1
  // to 32.
  static constexpr TSymbolKind FromIndex(std::size_t index) {
    const auto micro = static_cast<std::size_t>(kMaxMicroQRVersion);
    if (index >= kSquareKindCount)
      return RMQRVersion(static_cast<std::int32_t>(index - kSquareKindCount + 1));
    return index < micro ? TSymbolKind{true, static_cast<std::int32_t>(index + 1)}
                         : TSymbolKind{false, static_cast<std::int32_t>(index - micro + 1)};
  }

  constexpr bool IsValid() const {
    return RMQR ? !MicroQR && Version >= 1 && Version <= kMaxRMQRVersion
                : IsValidVersion(MicroQR, Version);
  }
  constexpr std::int32_t MaxVersion() const {
    return RMQR ? kMaxRMQRVersion : liveqr::MaxVersion(MicroQR);
  }

  // For valid kinds: the row of a table that lists all kinds, M1 to M4
  // first, rMQR last.
  constexpr std::size_t Index() const {
    if (RMQR) return kSquareKindCount + TableRow();
    return MicroQR ? TableRow() : static_cast<std::size_t>(kMaxMicroQRVersion) + TableRow();
  }
  // For valid kinds: the row of a table of one kind, version 1 (or M1) first.
  constexpr std::size_t TableRow() const { return static_cast<std::size_t>(Version - 1); }

  // Modules per side, in the range [11, 17] for Micro QR (2V + 9) and
  // [21, 177] for QR Code (4V + 17); -1 when the kind is not valid and for
  // rMQR, which is not square.
  constexpr std::int32_t Side() const {
    if (RMQR || !IsValid()) return -1;
    return MicroQR ? 2 * Version + 9 : 4 * Version + 17;
  }
  // Modules across and down: the side of a square kind; -1 when the kind is
  // not valid.
  constexpr std::int32_t Width() const {
    if (!RMQR) return Side();
    return IsValid() ? kRMQRSizes[TableRow()].Width : -1;
  }
  constexpr std::int32_t Height() const {
    if (!RMQR) return Side();
    return IsValid() ? kRMQRSizes[TableRow()].Height : -1;
  }

  // Zero bits that end the message: 3, 5, 7 and 9 for M1 to M4, 4 for QR
  // Code, 3 for rMQR.
  constexpr std::size_t TerminatorLength() const {
    if (RMQR) return 3;
    return MicroQR ? static_cast<std::size_t>(2 * Version + 1) : 4;
  }

  // M1 and M3 end their data in a codeword of 4 bits.
  constexpr bool HasShortLastCodeword() const { return MicroQR && (Version == 1 || Version == 3); }
  // The bits of the final data codeword: 4 for M1 and M3, 8 otherwise.
  constexpr std::int32_t LastCodewordBits() const { return HasShortLastCodeword() ? 4 : 8; }

  // The masks the kind can use, and whether it has one.
  constexpr TMaskList Masks() const {
    if (RMQR) return TMaskList{kRMQRMasks.data(), kRMQRMasks.size()};
    return MicroQR ? TMaskList{kMicroQRMasks.data(), kMicroQRMasks.size()}
                   : TMaskList{kQRMasks.data(), kQRMasks.size()};
  }
  constexpr bool AllowsMask(std::int32_t mask) const {
    return RMQR ? mask == kRMQRMasks.front() : IsAllowedMask(MicroQR, mask);
  }
};

static_assert(TSymbolKind::FromIndex(0).MicroQR && TSymbolKind::FromIndex(0).Version == 1 &&
                  TSymbolKind::FromIndex(kSquareKindCount - 1).Version == kMaxQRVersion,
              "kind numbers run M1 to M4, then 1 to 40");
static_assert(TSymbolKind::FromIndex(kSymbolKindCount - 1).RMQR &&
                  TSymbolKind::FromIndex(kSymbolKindCount - 1).Index() == kSymbolKindCount - 1 &&
                  TSymbolKind::FromIndex(kSquareKindCount).Width() == 43,
              "rMQR kinds follow, R7x43 first");
// Heights and widths rise through each row of the table, and no size repeats.
constexpr bool RMQRSizesAscend() {
  for (std::size_t i = 1; i < kRMQRSizes.size(); ++i) {
    const TRMQRSize& a = kRMQRSizes[i - 1];
    const TRMQRSize& b = kRMQRSizes[i];
    if (b.Height < a.Height || (b.Height == a.Height && b.Width <= a.Width)) return false;
    if (b.Height % 2 == 0 || b.Height < 7 || b.Height > 17) return false;
  }
  return true;
}
static_assert(RMQRSizesAscend(), "rMQR versions run by height, then width");

}  // namespace liveqr
