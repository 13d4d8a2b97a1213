// Random symbol requests for the comparisons with other encoders and readers:
// a version, level, mask and mode with a text of that mode that the version
// holds, all drawn from a seeded generator, and our symbol for each.
#pragma once

#include <cstdint>
#include <random>
#include <sstream>
#include <string>

#include "barcode/component.h"
#include "qr/capacity.h"
#include "qr_test_support.h"
#include "support/component_setup.h"
#include "support/random_text.h"

namespace liveqr {
namespace testing_util {

struct SymbolCase {
  bool micro = false;
  std::int32_t version = 1;  // requested; 0 = automatic
  TQrEccLevel level = QrEccLevelM;
  std::int32_t mask = 0;  // requested; -1 = automatic
  TQrMode mode = QrNumeric;
  std::int32_t eci = -1;
  std::string text;
};

inline const char* LevelName(TQrEccLevel level) {
  return &"L\0M\0Q\0H"[2 * level];
}
inline const char* ModeName(TQrMode mode) {
  static const char* const kNames[] = {"auto", "numeric", "alphanumeric", "byte", "kanji"};
  return kNames[mode];
}

inline std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

// The settings of a case, for failure messages.
inline std::string Describe(const SymbolCase& c) {
  std::ostringstream s;
  s << (c.micro ? "Micro QR M" : "QR Code version ");
  if (c.version == 0) {
    s << "automatic";
  } else {
    s << c.version;
  }
  s << ", level " << LevelName(c.level) << ", mask " << c.mask << ", mode " << ModeName(c.mode);
  if (c.eci >= 0) s << ", ECI " << c.eci;
  s << ", " << c.text.size() << " characters, text " << Hex(c.text);
  return s.str();
}

// Bits of the mode indicator and the character count indicator.
inline std::int32_t HeaderBits(bool micro, std::int32_t version, TQrMode mode) {
  const std::int32_t m = mode - 1;  // numeric, alphanumeric, byte, Kanji
  if (micro) {
    static const std::int32_t kCount[4][4] = {
        {3, 0, 0, 0}, {4, 3, 0, 0}, {5, 4, 4, 3}, {6, 5, 5, 4}};
    return version - 1 + kCount[version - 1][m];
  }
  static const std::int32_t kCount[3][4] = {{10, 9, 8, 8}, {12, 11, 16, 10}, {14, 13, 16, 12}};
  return 4 + kCount[version < 10 ? 0 : version < 27 ? 1 : 2][m];
}

inline std::int32_t DataBits(TQrMode mode, std::int32_t n) {
  return ModeDataBits(mode, n);
}

// The most characters of the mode that the version and level hold (a Kanji
// character is two bytes of text).
inline std::int32_t MaxCharacters(const SymbolCase& c) {
  std::int32_t capacity = 8 * DataCodewords(c.version, c.micro, c.level);
  if (c.micro && (c.version == 1 || c.version == 3)) capacity -= 4;
  const std::int32_t eciBits = c.eci < 0 ? 0 : c.eci < 128 ? 12 : c.eci < 16384 ? 20 : 28;
  const std::int32_t room = capacity - HeaderBits(c.micro, c.version, c.mode) - eciBits;
  std::int32_t n = 0;
  while (DataBits(c.mode, n + 1) <= room) ++n;
  return n;
}

// A text for the case's version: the longest one a quarter of the time, so
// that full symbols come up often, otherwise any shorter length.
inline void FillText(SymbolCase& c, std::mt19937& rng) {
  const std::int32_t most = MaxCharacters(c);
  const std::int32_t length =
      rng() % 4 == 0 ? most
                     : 1 + static_cast<std::int32_t>(rng() % static_cast<std::uint32_t>(most));
  c.text = test::RandomText(c.mode, length, rng);
}

// Our symbol for the case, through the barcode component as the plug-in
// encodes.
inline void EncodeCase(const SymbolCase& c, TBarcodeComponent& component) {
  TQRInput input;
  input.Text = c.text;
  input.MicroQR = c.micro;
  input.Version = c.version;
  input.EccLevel = c.level;
  input.Mode = c.mode;
  input.Mask = c.mask;
  input.ECI = c.eci;
  test::ApplyQRInput(input, component);
  component.Encode(c.text);
}

}  // namespace testing_util
}  // namespace liveqr
