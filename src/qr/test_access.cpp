// The stages of qr/test_access.h, built into the tests only: each is the
// road's steps put together in one call, or the plain form of a fast path.
#include "qr/test_access.h"

#include <cassert>
#include <cstdint>
#include <vector>

#include "qr/bit_string.h"
#include "qr/message.h"
#include "qr/padding.h"
#include "qr/placement.h"
#include "qr/reed_solomon.h"
#include "qr/segment.h"

namespace liveqr {

std::string EncodeSegment(const TQRCode& code, const std::string& text, TQrMode mode) {
  const bool fnc1 = FNC1Active(code);
  // Indicator and count width both come from Kind(), so the version must be settled first. Numeric
  // "123" in QR Code version 1 gives 0001, the count 0000000011 and the data 0001111011, 24 bits
  // in all.
  std::string bits(ModeIndicator(mode, code.Kind()));
  AppendBits(bits, SegmentCharCount(text, mode, fnc1), CountIndicatorBits(mode, code.Kind()));
  AppendSegmentData(text, mode, fnc1, bits);
  return bits;
}

std::string BuildMessageBits(TQRCode& code, const std::string& text) {
  const TMessagePlan plan = PlanMessage(code, text);
  std::string bits;
  // The empty string doubles as the sign that the version lacks the mode, which BuildDataBits
  // tests for.
  if (!CheckVersionHasMode(code, text, plan)) return bits;
  bits.reserve(MessageLength(code, plan));
  AppendMessage(code, plan, text, bits);
  return bits;
}

std::string BuildDataBits(TQRCode& code, const std::string& text) {
  std::string bits = BuildMessageBits(code, text);
  // Emptiness is tested first, so that a message that was not built is never completed with
  // padding.
  if (bits.empty() || !CompleteDataBits(code, bits)) return "";
  return bits;
}

std::string ComputeECCodewords(const std::string& bits, int n) {
  // The error correction works on bytes, so the bit characters are packed first and each result is
  // spread out again as eight characters: n = 7 returns 56.
  const std::vector<std::uint8_t> data = PackCodewords(bits, 0, bits.size());
  std::vector<std::uint8_t> ecc(static_cast<std::size_t>(n));
  ComputeECBytes(data.data(), data.size(), n, ecc.data());
  std::string out;
  out.reserve(static_cast<std::size_t>(n) * 8);
  for (std::uint8_t codeword : ecc) AppendByte(out, codeword);
  return out;
}

void PlaceData(const TQRCode& code, TMatrix& matrix) {
  assert(matrix.Width == code.SymbolWidth && matrix.Height == code.SymbolHeight);
  const std::string& bits = code.BitString;
  std::size_t next = 0;
  char* const cells = matrix.Cells.data();
  WalkDataPath(code, [&](std::int32_t x, std::int32_t y) {
    if (next == bits.size()) return false;
    char& cell =
        cells[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * code.SymbolWidth];
    // The index next moves only when a free cell takes a bit, so occupied cells use up no data. A
    // placed '0' still looks free, so a second visit to that cell would take another bit.
    if (cell == '0') cell = bits[next++];
    return true;
  });
}

}  // namespace liveqr
