// Mask penalty and selection read straight from their rules, one module at a
// time: the second computation the packed scoring is checked against.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "qr/mask.h"
#include "qr/matrix.h"
#include "qr/qr_code.h"

namespace liveqr {
namespace testing_util {

inline std::int32_t ReferenceQRPenalty(const TMatrix& m) {
  const std::int32_t w = m.Width, h = m.Height;
  // The colours read once, so that the rules below stay plain loops.
  std::vector<std::uint8_t> colours(static_cast<std::size_t>(w) * h);
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x) colours[x + y * w] = m.IsDark(x, y);
  const std::uint8_t* dark = colours.data();
  std::int32_t penalty = 0;
  for (bool vertical : {true, false}) {
    const std::int32_t lines = vertical ? w : h, length = vertical ? h : w;
    const std::int32_t along = vertical ? w : 1, across = vertical ? 1 : w;
    for (std::int32_t line = 0; line < lines; ++line) {
      const std::uint8_t* l = dark + line * across;
      // Rule 1: maximal runs of five or more.
      std::int32_t run = 1;
      for (std::int32_t k = 1; k <= length; ++k) {
        if (k < length && l[k * along] == l[(k - 1) * along]) {
          ++run;
        } else {
          if (run >= 5) penalty += run - 2;
          run = 1;
        }
      }
      // Rule 3: 1011101 with a light module or the edge on both sides.
      static const std::uint8_t kPattern[7] = {1, 0, 1, 1, 1, 0, 1};
      for (std::int32_t k = 0; k + 7 <= length; ++k) {
        bool match = k == 0 || !l[(k - 1) * along];
        for (std::int32_t i = 0; i < 7 && match; ++i) match = l[(k + i) * along] == kPattern[i];
        if (match && (k + 7 == length || !l[(k + 7) * along])) penalty += 40;
      }
    }
  }
  // Rule 2: 2 x 2 blocks.
  for (std::int32_t x = 0; x + 1 < w; ++x)
    for (std::int32_t y = 0; y + 1 < h; ++y) {
      const std::uint8_t* c = dark + x + y * w;
      if (c[1] == c[0] && c[w] == c[0] && c[w + 1] == c[0]) penalty += 3;
    }
  // Rule 4: balance.
  std::int32_t darkCount = 0;
  for (std::uint8_t c : colours) darkCount += c;
  // The percentage rounded half up, in floating point: a share of at most
  // 31329 modules is never close enough to a half to round the wrong way.
  const auto k = static_cast<std::int32_t>(std::floor(100.0 * darkCount / (w * h) + 0.5));
  return penalty + 10 * (std::abs(k - 50) / 5);
}

inline std::int32_t ReferenceMicroQRPenalty(const TMatrix& m) {
  std::int32_t right = 0, bottom = 0;
  for (std::int32_t y = 1; y < m.Height; ++y) right += m.IsDark(m.Width - 1, y);
  for (std::int32_t x = 1; x < m.Width; ++x) bottom += m.IsDark(x, m.Height - 1);
  const std::int32_t smaller = std::min(right, bottom), larger = std::max(right, bottom);
  return -(smaller * 16 + larger);
}

inline std::int32_t ReferencePenalty(const TQRCode& code, const TMatrix& m) {
  return code.MicroQR ? ReferenceMicroQRPenalty(m) : ReferenceQRPenalty(m);
}

// Tries every candidate on the cells themselves: save, mask, score, restore.
inline std::int32_t ReferenceSelectMask(const TQRCode& code, TMatrix& m) {
  static const std::int32_t kQR[] = {0, 1, 2, 3, 4, 5, 6, 7};
  static const std::int32_t kMicro[] = {1, 4, 6, 7};
  std::int32_t best = -1, bestPenalty = 0;
  for (std::int32_t i = 0; i < (code.MicroQR ? 4 : 8); ++i) {
    const std::int32_t mask = code.MicroQR ? kMicro[i] : kQR[i];
    m.SaveCells();
    ApplyMask(code, m, mask);
    const std::int32_t p = ReferencePenalty(code, m);
    m.RestoreCells();
    if (best < 0 || p < bestPenalty) {
      best = mask;
      bestPenalty = p;
    }
  }
  return best;
}

}  // namespace testing_util
}  // namespace liveqr
