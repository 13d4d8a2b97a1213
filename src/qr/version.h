// Symbol kinds: QR Code versions 1 to 40 and Micro QR versions M1 to M4. Every
// fact that depends on the kind alone is answered here (its range, side,
// table rows, terminator, short final codeword and masks), so the tables and
// stages read them instead of repeating the numbers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace liveqr {

inline constexpr std::int32_t kMaxQRVersion = 40;
inline constexpr std::int32_t kMaxMicroQRVersion = 4;
// Kinds M1 to M4 are numbered 0 to 3, versions 1 to 40 then 4 to 43.
inline constexpr std::size_t kSymbolKindCount = kMaxMicroQRVersion + kMaxQRVersion;

// The highest version of a kind: 4 (M4) for Micro QR, 40 for QR Code.
constexpr std::int32_t MaxVersion(bool microQR) {
  return microQR ? kMaxMicroQRVersion : kMaxQRVersion;
}

// True for versions 1 to MaxVersion(microQR).
constexpr bool IsValidVersion(bool microQR, std::int32_t version) {
  return version >= 1 && version <= MaxVersion(microQR);
}

// The data masks of each kind. Micro QR has four of the eight QR Code
// patterns; a mask's place in its list is its 2-bit code in the Micro QR
// format information.
inline constexpr std::array<std::int32_t, 8> kQRMasks = {0, 1, 2, 3, 4, 5, 6, 7};
inline constexpr std::array<std::int32_t, 4> kMicroQRMasks = {1, 4, 6, 7};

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
  std::int32_t Version = 0;  // 1 to MaxVersion(MicroQR) when valid

  // The kind numbered index (0 to 43): M1 to M4, then 1 to 40.
  static constexpr TSymbolKind FromIndex(std::size_t index) {
    const auto micro = static_cast<std::size_t>(kMaxMicroQRVersion);
    return index < micro ? TSymbolKind{true, static_cast<std::int32_t>(index + 1)}
                         : TSymbolKind{false, static_cast<std::int32_t>(index - micro + 1)};
  }

  constexpr bool IsValid() const { return IsValidVersion(MicroQR, Version); }
  constexpr std::int32_t MaxVersion() const { return liveqr::MaxVersion(MicroQR); }

  // For valid kinds: the row of a table that lists both kinds, M1 to M4 first.
  constexpr std::size_t Index() const {
    return MicroQR ? TableRow() : static_cast<std::size_t>(kMaxMicroQRVersion) + TableRow();
  }
  // For valid kinds: the row of a table of one kind, version 1 (or M1) first.
  constexpr std::size_t TableRow() const { return static_cast<std::size_t>(Version - 1); }

  // Modules per side, in the range [11, 17] for Micro QR (2V + 9) and
  // [21, 177] for QR Code (4V + 17); -1 when the kind is not valid.
  constexpr std::int32_t Side() const {
    if (!IsValid()) return -1;
    return MicroQR ? 2 * Version + 9 : 4 * Version + 17;
  }

  // Zero bits that end the message: 3, 5, 7 and 9 for M1 to M4, 4 for QR Code.
  constexpr std::size_t TerminatorLength() const {
    return MicroQR ? static_cast<std::size_t>(2 * Version + 1) : 4;
  }

  // M1 and M3 end their data in a codeword of 4 bits.
  constexpr bool HasShortLastCodeword() const { return MicroQR && (Version == 1 || Version == 3); }
  // The bits of the final data codeword: 4 for M1 and M3, 8 otherwise.
  constexpr std::int32_t LastCodewordBits() const { return HasShortLastCodeword() ? 4 : 8; }

  // The masks the kind can use, and whether it has one.
  constexpr TMaskList Masks() const {
    return MicroQR ? TMaskList{kMicroQRMasks.data(), kMicroQRMasks.size()}
                   : TMaskList{kQRMasks.data(), kQRMasks.size()};
  }
  constexpr bool AllowsMask(std::int32_t mask) const { return IsAllowedMask(MicroQR, mask); }
};

static_assert(TSymbolKind::FromIndex(0).MicroQR && TSymbolKind::FromIndex(0).Version == 1 &&
                  TSymbolKind::FromIndex(kSymbolKindCount - 1).Version == kMaxQRVersion,
              "kind numbers run M1 to M4, then 1 to 40");

}  // namespace liveqr
