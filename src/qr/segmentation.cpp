#include "qr/segmentation.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "qr/bit_string.h"
#include "qr/capacity.h"
#include "qr/segment.h"
#include "qr/sjis.h"
#include "qr/version.h"

namespace liveqr {

namespace {

// The open segment after a character: its mode and, for numeric and
// alphanumeric, its count modulo the group size, which decides what the next
// character costs (numeric groups of three digits take 10 bits, written 4 +
// 3 + 3; alphanumeric pairs 11 bits, written 6 + 5).
enum TState : std::uint8_t { sN0, sN1, sN2, sA0, sA1, sB, sK, kStates };
constexpr std::uint8_t kStart = kStates;  // no segment open yet

constexpr std::array<TQrMode, kStates> kStateMode = {
    QrNumeric, QrNumeric, QrNumeric, QrAlphanumeric, QrAlphanumeric, QrBytes, QrKanji};

constexpr std::uint32_t kInfinite = std::numeric_limits<std::uint32_t>::max() / 2;

struct TModeCosts {
  std::array<std::uint32_t, 5> Header{};  // indicator and count bits by mode; kInfinite when absent
};

TModeCosts HeaderCosts(const TSymbolKind& kind) {
  TModeCosts costs;
  costs.Header[QrAutomatic] = kInfinite;
  for (TQrMode mode : {QrNumeric, QrAlphanumeric, QrBytes, QrKanji}) {
    const int count = CountIndicatorBits(mode, kind);
    costs.Header[mode] = count == 0 ? kInfinite
                                    : static_cast<std::uint32_t>(ModeIndicator(mode, kind).size()) +
                                          static_cast<std::uint32_t>(count);
  }
  return costs;
}

std::uint32_t LargestCapacity(const TSymbolKind& kind) {
  // Level L holds the most, and M where a kind lacks L (rMQR).
  const std::int32_t codewords = DataCodewords(kind, kind.RMQR ? QrEccLevelM : QrEccLevelL);
  return static_cast<std::uint32_t>(codewords * 8 - 8 + kind.LastCodewordBits());
}

// The data bits of every character in its cheapest mode, headers left out,
// counted in sixths of a bit: 20 a digit, 33 an alphanumeric character, 48 a
// byte, 78 a Kanji character.
std::uint32_t LeastDataBits(const TSegmentText& form) {
  std::uint64_t sixths = 0;
  for (std::size_t i = 0; i + 1 < form.Chars.size(); ++i) {
    const TSegmentChar& ch = form.Chars[i];
    std::uint64_t least = std::numeric_limits<std::uint64_t>::max();
    if (ch.Digit) least = 20;
    if (ch.Alnum > 0) least = std::min<std::uint64_t>(least, 33u * ch.Alnum);
    if (ch.InBytes)
      least = std::min<std::uint64_t>(least, 48u * (form.Chars[i + 1].Begin - ch.Begin));
    if (ch.Kanji >= 0) least = std::min<std::uint64_t>(least, 78);
    if (least != std::numeric_limits<std::uint64_t>::max()) sixths += least;
  }
  return static_cast<std::uint32_t>(std::min<std::uint64_t>((sixths + 5) / 6, kInfinite));
}

}  // namespace

std::int32_t SegmentCount(const TSegmentText& form, const TSegment& segment) {
  switch (segment.Mode) {
    case QrBytes:
      return static_cast<std::int32_t>(form.Chars[segment.End].Begin -
                                       form.Chars[segment.Begin].Begin);
    case QrAlphanumeric: {
      std::int32_t count = 0;
      for (std::uint32_t i = segment.Begin; i < segment.End; ++i) count += form.Chars[i].Alnum;
      return count;
    }
    default:
      return static_cast<std::int32_t>(segment.End - segment.Begin);
  }
}

namespace {

// The shortest segmentation and its bits, kNoFit when longer than limit.
TSegmentList ShortestSegments(const TSegmentText& form, const TSymbolKind& kind,
                              std::uint32_t limit, std::size_t& bits) {
  const TModeCosts costs = HeaderCosts(kind);
  const std::size_t n = form.Size();
  TSegmentList segments;
  if (n == 0) {
    segments.push_back(TSegment{});
    bits = SegmentsLength(form, segments, kind);
    return segments;
  }
  // A text whose characters are all cheapest in one mode is one segment of
  // it: every other mode costs each character more than its header saves
  // (a byte header is 2 bits shorter than a numeric one before version 10,
  // a byte 4 bits longer than a digit), and a second segment adds a header
  // without saving a bit, as a mode's data bits never grow by splitting.
  // It is the only shortest one, so the search would find it too.
  const TQrMode only = form.Only;
  if (only != QrAutomatic && costs.Header[only] < kInfinite) {
    segments.push_back(TSegment{only, 0, static_cast<std::uint32_t>(n)});
    std::size_t data = 0;
    switch (only) {
      case QrNumeric:
        data = (10 * n + 2) / 3;
        break;
      case QrAlphanumeric:
        data = (11 * n + 1) / 2;
        break;
      default:
        data = 8 * std::size_t{form.Chars[n].Begin};
        break;
    }
    const std::size_t shortest = costs.Header[only] + data;
    bits = shortest > limit ? kNoFit : shortest;
    return segments;
  }
  // Each character takes at least the data bits of its cheapest mode; a
  // text longer than the capacity by that count needs no search.
  if (LeastDataBits(form) > limit) {
    bits = kNoFit;
    return segments;
  }

  // cost[s]: the fewest bits for the characters so far ending in state s;
  // from[i][s]: the state before character i on that road.
  std::array<std::uint32_t, kStates> cost;
  cost.fill(kInfinite);
  std::vector<std::array<std::uint8_t, kStates>> from(n);
  for (std::size_t i = 0; i < n; ++i) {
    const TSegmentChar& ch = form.Chars[i];
    std::array<std::uint32_t, kStates> next;
    next.fill(kInfinite);
    std::array<std::uint8_t, kStates>& back = from[i];
    back.fill(kStart);
    auto relax = [&](TState to, std::uint32_t value, std::uint8_t prev) {
      if (value < next[to]) next[to] = value, back[to] = prev;
    };
    // A new segment of a mode starts from the cheapest state of another
    // mode, or from the start before the first character: the cheapest
    // state of each mode, then the cheapest and the second cheapest mode.
    std::array<std::uint32_t, 5> best;
    std::array<std::uint8_t, 5> bestState;
    best.fill(kInfinite);
    bestState.fill(kStart);
    for (std::uint8_t s = 0; s < kStates; ++s) {
      const TQrMode mode = kStateMode[s];
      if (cost[s] < best[mode]) best[mode] = cost[s], bestState[mode] = s;
    }
    TQrMode first = QrNumeric, second = QrAlphanumeric;
    if (best[second] < best[first]) std::swap(first, second);
    for (TQrMode mode : {QrBytes, QrKanji}) {
      if (best[mode] < best[first]) {
        second = first, first = mode;
      } else if (best[mode] < best[second]) {
        second = mode;
      }
    }
    std::array<std::uint32_t, 5> enter;
    std::array<std::uint8_t, 5> enterFrom;
    for (TQrMode mode : {QrNumeric, QrAlphanumeric, QrBytes, QrKanji}) {
      const TQrMode from = mode == first ? second : first;
      enter[mode] = (i == 0 ? 0 : best[from]) + costs.Header[mode];
      enterFrom[mode] = i == 0 ? kStart : bestState[from];
    }
    if (ch.Digit && costs.Header[QrNumeric] < kInfinite) {
      relax(sN1, enter[QrNumeric] + 4, enterFrom[QrNumeric]);
      relax(sN1, cost[sN0] + 4, sN0);
      relax(sN2, cost[sN1] + 3, sN1);
      relax(sN0, cost[sN2] + 3, sN2);
    }
    if (ch.Alnum > 0 && costs.Header[QrAlphanumeric] < kInfinite) {
      if (ch.Alnum == 1) {
        relax(sA1, enter[QrAlphanumeric] + 6, enterFrom[QrAlphanumeric]);
        relax(sA1, cost[sA0] + 6, sA0);
        relax(sA0, cost[sA1] + 5, sA1);
      } else {  // two characters: a whole pair
        relax(sA0, enter[QrAlphanumeric] + 11, enterFrom[QrAlphanumeric]);
        relax(sA0, cost[sA0] + 11, sA0);
        relax(sA1, cost[sA1] + 11, sA1);
      }
    }
    if (ch.InBytes && costs.Header[QrBytes] < kInfinite) {
      const std::uint32_t data = 8 * (form.Chars[i + 1].Begin - ch.Begin);
      relax(sB, enter[QrBytes] + data, enterFrom[QrBytes]);
      relax(sB, cost[sB] + data, sB);
    }
    if (ch.Kanji >= 0 && costs.Header[QrKanji] < kInfinite) {
      relax(sK, enter[QrKanji] + 13, enterFrom[QrKanji]);
      relax(sK, cost[sK] + 13, sK);
    }
    cost = next;
  }

  std::uint8_t state = 0;
  for (std::uint8_t s = 1; s < kStates; ++s) {
    if (cost[s] < cost[state]) state = s;
  }
  const std::uint32_t shortest = cost[state];
  if (shortest >= kInfinite) {
    bits = kNoFit;
    return segments;
  }
  // Walk back; a run of states of one mode is one segment, since a mode's
  // states are entered anew only from another mode's or from the start.
  for (std::size_t i = n; i-- > 0;) {
    assert(state < kStates);
    const auto at = static_cast<std::uint32_t>(i);
    if (segments.empty() || segments.back().Mode != kStateMode[state]) {
      segments.push_back(TSegment{kStateMode[state], at, at + 1});
    } else {
      segments.back().Begin = at;
    }
    state = from[i][state];
  }
  std::reverse(segments.begin(), segments.end());
  bits = shortest > limit ? kNoFit : shortest;
  return segments;
}

}  // namespace

TSegmentList OptimalSegments(const TSegmentText& form, const TSymbolKind& kind, std::size_t& bits) {
  TSegmentList segments = ShortestSegments(form, kind, LargestCapacity(kind), bits);
  // Within the capacity no count outgrows its indicator: a count that does
  // stands for more data than the version holds at level L.
  assert(bits == kNoFit || bits == SegmentsLength(form, segments, kind));
  return segments;
}

TSegmentList UnlimitedSegments(const TSegmentText& form, const TSymbolKind& kind,
                               std::size_t& bits) {
  return ShortestSegments(form, kind, kInfinite - 1, bits);
}

TSegmentList OptimalSegments(const TSegmentText& form, bool microQR, std::int32_t version,
                             std::size_t& bits) {
  return OptimalSegments(form, TSymbolKind{microQR, version}, bits);
}

TSegmentList UnlimitedSegments(const TSegmentText& form, bool microQR, std::int32_t version,
                               std::size_t& bits) {
  return UnlimitedSegments(form, TSymbolKind{microQR, version}, bits);
}

std::size_t SegmentsLength(const TSegmentText& form, const TSegmentList& segments,
                           const TSymbolKind& kind) {
  std::size_t bits = 0;
  for (const TSegment& segment : segments) {
    const int width = CountIndicatorBits(segment.Mode, kind);
    const std::int32_t count = SegmentCount(form, segment);
    if (width == 0 || count >= (std::int32_t{1} << width)) return kNoFit;
    const std::size_t n = static_cast<std::size_t>(count);
    std::size_t data = 0;
    switch (segment.Mode) {
      case QrNumeric:
        data = (10 * n + 2) / 3;
        break;
      case QrAlphanumeric:
        data = (11 * n + 1) / 2;
        break;
      case QrBytes:
        data = 8 * n;
        break;
      default:
        data = 13 * n;
        break;
    }
    bits += ModeIndicator(segment.Mode, kind).size() + static_cast<std::size_t>(width) + data;
  }
  return bits;
}

std::size_t SegmentsLength(const TSegmentText& form, const TSegmentList& segments, bool microQR,
                           std::int32_t version) {
  return SegmentsLength(form, segments, TSymbolKind{microQR, version});
}

void AppendSegments(const TSegmentText& form, const TSegmentList& segments, const TSymbolKind& kind,
                    std::string& bits) {
  std::string kanji;
  for (const TSegment& segment : segments) {
    bits += ModeIndicator(segment.Mode, kind);
    AppendBits(bits, SegmentCount(form, segment), CountIndicatorBits(segment.Mode, kind));
    if (segment.Mode != QrKanji) {
      AppendSegmentData(form.CharBytes(segment.Begin, segment.End), segment.Mode, form.FNC1, bits);
      continue;
    }
    kanji.clear();
    for (std::uint32_t i = segment.Begin; i < segment.End; ++i) {
      const std::uint16_t pair = ShiftJisOfKanji(form.Chars[i].Kanji);
      kanji += static_cast<char>(pair >> 8);
      kanji += static_cast<char>(pair & 0xFF);
    }
    AppendSegmentData(kanji, QrKanji, false, bits);
  }
}

void AppendSegments(const TSegmentText& form, const TSegmentList& segments, bool microQR,
                    std::int32_t version, std::string& bits) {
  AppendSegments(form, segments, TSymbolKind{microQR, version}, bits);
}

}  // namespace liveqr
