// Encoder objects for a request as the encoder's front door makes them, and
// the error records the stages raise.
#pragma once

#include <cstdint>
#include <string>

#include "qr/qr_code.h"

namespace liveqr {

// A request and the encoder objects made from it; the request outlives them.
struct QRRequest {
  TQRInput input;
  TQRCode Code() const { return StartQRCode(input); }
};

// The record of the QRException that f raises; Code qeOK when it raises none.
template <typename F>
TQRErrorRecord RaisedError(F&& f) {
  try {
    f();
  } catch (const QRException& e) {
    return e.Record();
  }
  return {};
}

// The data bits of n characters of a mode (a Kanji character is one).
inline std::int32_t ModeDataBits(TQrMode mode, std::int32_t n) {
  switch (mode) {
    case QrNumeric:
      return 10 * (n / 3) + (n % 3 == 0 ? 0 : n % 3 == 1 ? 4 : 7);
    case QrAlphanumeric:
      return 11 * (n / 2) + 6 * (n % 2);
    case QrKanji:
      return 13 * n;
    default:
      return 8 * n;
  }
}

// Hexadecimal bytes "10 20 0C" as a bit string.
inline std::string HexBits(const std::string& hex) {
  std::string bits;
  unsigned value = 0;
  int digits = 0;
  for (char c : hex) {
    if (c == ' ') continue;
    value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'A' + 10);
    if (++digits == 2) {
      for (int b = 7; b >= 0; --b) bits += ((value >> b) & 1) ? '1' : '0';
      value = 0;
      digits = 0;
    }
  }
  return bits;
}

}  // namespace liveqr
